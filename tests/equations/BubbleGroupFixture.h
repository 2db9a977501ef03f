#pragma once
// A headless scene with a bubble group template shaped like the round's: the group object with
// the labeller, three child bubbles each with a BubbleController, and under each bubble its
// number label. Spawning it runs the labeller's creation hook, as in a round.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "equations/EquationController.h"
#include "equations/NumberChooser.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/media/TextLabel.h"
#include "round/BubbleController.h"
#include "settings/GlobalVariables.h"
#include "support/TestEngine.h"

namespace ss::test {

/// A class no size rule produces, given to every template bubble so that any write shows.
inline constexpr auto kTemplateState = static_cast<BucketState>(9);
/// The template's label text, shown only when the labeller writes nothing.
inline constexpr const char* kTemplateText = "?";

enum class Op { Add, Sub, Mult, Div };

inline const char* OpName(Op op) {
  switch (op) {
    case Op::Add: return "Add";
    case Op::Sub: return "Sub";
    case Op::Mult: return "Mult";
    case Op::Div: return "Div";
  }
  return "?";
}

/// The right answer, as the board computes it.
inline int Apply(Op op, int a, int b) {
  switch (op) {
    case Op::Add: return a + b;
    case Op::Sub: return a - b;
    case Op::Mult: return a * b;
    case Op::Div: return a / b;
  }
  return 0;
}

/// The grade presets as the grade screen writes them, and one operation flag.
inline void UsePreset(int grade, Op op) {
  Globals::grade = grade;
  Globals::minAdd = Globals::minSub = 0;
  Globals::maxAdd = Globals::maxSub = grade == 1 ? 9 : grade == 2 ? 10 : 19;
  Globals::limit = grade == 1 ? 10 : grade == 2 ? 20 : 40;
  if (grade >= 3) {
    const int top = grade == 3 ? 10 : 12;
    Globals::minMult = 0;
    Globals::maxMult = top;
    Globals::minDiv = 1;
    Globals::maxDiv = top;
    Globals::multipliers.clear();
    Globals::divisors.clear();
    if (grade == 3) {
      Globals::multipliers = {2, 10};
      Globals::divisors = {2, 10};
    } else {
      for (int i = 1; i <= 12; ++i) {
        Globals::multipliers.push_back(i);
        Globals::divisors.push_back(i);
      }
    }
  }
  Globals::opAdd = op == Op::Add;
  Globals::opSub = op == Op::Sub;
  Globals::opMult = op == Op::Mult;
  Globals::opDiv = op == Op::Div;
}

/// The equation state as the board leaves it after one or two touches.
inline void ChoseFirst(int p) {
  EquationController::ClearEquation();
  EquationController::firstNumber = std::to_string(p);
}
inline void ChoseBoth(int first, int second, int answer) {
  ChoseFirst(first);
  EquationController::secondNumber = std::to_string(second);
  EquationController::calculateAnswer = answer;
  EquationController::answerTime = true;
}

/// Error lines of the log that mention `text`.
inline int ErrorsMentioning(const Log& log, std::string_view text) {
  int n = 0;
  for (const auto& line : log.Lines())
    if (line.level == Log::Level::Error && line.text.find(text) != std::string::npos) ++n;
  return n;
}

inline std::optional<int> ParseInt(const std::string& s) { return ReadShownNumber(s); }

/// Views into one spawned group; valid until the group is removed.
struct BubbleGroup {
  GameObject* root = nullptr;
  NumberChooser* chooser = nullptr;
  std::array<GameObject*, 3> bubbles{};
  std::array<TextLabel*, 3> labels{};
  std::array<BubbleController*, 3> controllers{};

  bool Visible(int b) const { return bubbles[static_cast<std::size_t>(b)]->ActiveSelf(); }
  const std::string& Text(int b) const { return labels[static_cast<std::size_t>(b)]->text; }
  BucketState State(int b) const { return controllers[static_cast<std::size_t>(b)]->state; }
  /// The number a visible bubble shows; fails the test when it is not a number.
  int Number(int b) const {
    const auto v = ParseInt(Text(b));
    EXPECT_TRUE(v.has_value()) << "bubble " << b << " shows '" << Text(b) << "'";
    return v.value_or(-999);
  }
  /// Numbers of the visible bubbles, left to right.
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (int b = 0; b < 3; ++b)
      if (Visible(b)) out.push_back(Number(b));
    return out;
  }
};

inline Template BubbleGroupTemplate() {
  return [](GameObject& root) {
    root.name = "group";
    root.tag = "BubblePar";
    auto& chooser = root.Add<NumberChooser>();
    const std::array<Ref<TextLabel>*, 3> fields{&chooser.leftText, &chooser.middleText, &chooser.rightText};
    for (std::size_t i = 0; i < 3; ++i) {
      GameObject& bubble = root.AddChild("bubble" + std::to_string(i));
      bubble.tag = "Bubble";
      bubble.localPosition = {static_cast<float>(i) - 1.0f, 0, 0};
      bubble.Add<BubbleController>().state = kTemplateState;
      auto& label = bubble.AddChild("label").Add<TextLabel>();
      label.text = kTemplateText;
      *fields[i] = RefOf(&label);
    }
  };
}

/// Spawns a group from the template into the engine's scene; its labeller runs before this returns.
inline BubbleGroup SpawnGroup(TestEngine& engine, Vec3 position = {}, float rotation = 0) {
  BubbleGroup g;
  g.root = &engine.scene().Spawn(BubbleGroupTemplate(), position, rotation);
  g.chooser = g.root->Get<NumberChooser>();
  for (std::size_t i = 0; i < 3; ++i) {
    g.bubbles[i] = &g.root->Child(i);
    g.controllers[i] = g.bubbles[i]->Get<BubbleController>();
    g.labels[i] = g.bubbles[i]->Child(0).Get<TextLabel>();
  }
  return g;
}

class BubbleGroupTest : public ::testing::Test {
 protected:
  explicit BubbleGroupTest(std::uint64_t seed = 1) : t(seed) {}

  void SetUp() override {
    Reset();
    t.Run([](Scene&) {});
  }
  void TearDown() override { Reset(); }

  static void Reset() {
    Globals::Reset();
    EquationController::ClearEquation();
    EquationController::calculateAnswer = 0;
  }

  /// Spawns a group from the template; its labeller runs before this returns.
  BubbleGroup Spawn(Vec3 position = {}, float rotation = 0) { return SpawnGroup(t, position, rotation); }

  TestEngine t;
};

}  // namespace ss::test
