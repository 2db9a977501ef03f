// The game in other languages, played headless: every text on every screen is translated, and a
// round is spoken in the player's language.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "autoplay/Autoplay.h"
#include "learning/Profiles.h"
#include "menus/GrownUpsCorner.h"
#include "menus/ParentalGate.h"
#include "platform/core/Language.h"
#include "platform/media/InputField.h"
#include "platform/media/TextLabel.h"
#include "scenes/GameScenes.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"
#include "settings/GrownUpSettings.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

struct InLanguage {
  explicit InLanguage(const char* code) {
    log.SetEcho(false);
    EXPECT_EQ(Language::Choose(code, "", log), code);
  }
  ~InLanguage() { Language::Choose("en", "", log); }
  Log log;
};

// A line still in English: in the pseudo language every translated text is bracketed, so a line
// with letters outside brackets never went through Tr(). Names in the credits (the game's, the
// libraries' and their licences') stay as they are written.
bool Untranslated(const std::string& text) {
  static const std::regex letter("[A-Za-z]");
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    const bool name = line == "Sum Splash" || line.find(" - ") != std::string::npos;
    if (!name && line.rfind("[", 0) != 0 && std::regex_search(line, letter)) return true;
    start = end + 1;
  }
  return false;
}

// Every label and field placeholder of the scene, hidden ones too (the tutorial's later panels
// and the dialogs show later), is translated.
void ExpectTranslated(test::TestEngine& t, const std::string& where) {
  int texts = 0;
  for (const auto& o : t.scene().Objects()) {
    if (const auto* label = o->Get<TextLabel>(); label && !label->text.empty()) {
      ++texts;
      EXPECT_FALSE(Untranslated(label->text)) << where << ": " << o->name << " shows \"" << label->text << "\"";
    }
    if (const auto* field = o->Get<InputField>()) {
      EXPECT_FALSE(Untranslated(field->placeholder)) << where << ": " << o->name << " shows \"" << field->placeholder << "\"";
    }
  }
  EXPECT_GT(texts, 0) << where;
}

TEST(Languages, EveryTextOnEveryScreenIsMarkedForTranslation) {
  InLanguage pseudo("pseudo");
  for (const char* name :
       {"Menu", "GradeChoose", "OperationChoose", "Credits", "Tutorial", "SampleScene", "EndScoreScreen", "GrownUps"}) {
    Globals::Reset();
    ASSERT_TRUE(ChooseGradeAndOperation(3, "mul"));
    test::TestEngine t;
    RegisterGameScenes(*t.engine);
    ASSERT_TRUE(t.engine->Start(name));
    t.Step(30);
    ExpectTranslated(t, name);
    // The grown-ups' gate writes its question and hints when it opens, and again after a miss.
    for (const auto& o : t.scene().Objects()) {
      if (auto* gate = o->Get<ParentalGate>()) {
        gate->Open(nullptr);
        t.Step(1);
        ExpectTranslated(t, std::string(name) + ", the gate open");
        gate->Submit();
        t.Step(1);
        ExpectTranslated(t, std::string(name) + ", the gate after a miss");
      }
      // The corner writes its questions and what became of a reset or an export as they come.
      if (auto* corner = o->Get<GrownUpsCorner>()) {
        corner->AskReset();
        corner->AnswerYes();
        t.Step(1);
        ExpectTranslated(t, std::string(name) + ", asked twice");
        corner->AnswerYes();
        t.Step(1);
        ExpectTranslated(t, std::string(name) + ", reset");
        corner->Export();
        t.Step(1);
        ExpectTranslated(t, std::string(name) + ", exported");
      }
    }
  }
}

std::vector<std::string> Said(const Log& log) {
  std::vector<std::string> said;
  for (const auto& line : log.Lines())
    if (line.text.rfind("say: ", 0) == 0) said.push_back(line.text);
  return said;
}

// The bot plays a round; `setting` ("KEY=VALUE", a grown-ups' setting) is stored first.
std::vector<std::string> PlayRound(const char* language, int grade, const char* op, const char* setting = nullptr) {
  InLanguage chosen(language);
  Globals::Reset();
  EXPECT_TRUE(ChooseGradeAndOperation(grade, op));
  test::TestEngine t;
  if (setting) {
    const GrownUpSettings::Assignment a = GrownUpSettings::ParseAssignment(setting);
    EXPECT_TRUE(a.setting && GrownUpSettings::Set(t.engine->Store(), a.setting->key, a.value)) << a.error;
  }
  RegisterGameScenes(*t.engine);
  t.engine->Voice().language = language;
  t.engine->Voice().logUtterances = true;
  t.engine->Start("SampleScene");
  Autoplay bot(*t.engine, {0.6f, grade, op, 1, "Test"}, 5);
  for (int frame = 0; frame < 60 * 200 && t.scene().Name() == "SampleScene"; ++frame) {
    bot.Tick();
    t.engine->Step(Engine::kFixedFrameTime);
  }
  return Said(t.log);
}

TEST(Languages, AFrenchRoundSpeaksEachEquationAndVerdictInFrench) {
  const std::vector<std::string> said = PlayRound("fr", 1, "add");
  static const std::regex first("say: fr: (\\d+) plus");
  static const std::regex both("say: fr: (\\d+) plus (\\d+) égale");
  // A miss is said, then the true equation.
  static const std::regex corrected("say: fr: Pas tout à fait\\. (\\d+) plus (\\d+) égale (\\d+)");
  int right = 0, wrong = 0;
  // Each sum: its first number, then both, then the verdict; the round may end inside one.
  for (std::size_t i = 0; i + 2 < said.size(); i += 3) {
    std::smatch a, b, c;
    ASSERT_TRUE(std::regex_match(said[i], a, first)) << said[i];
    ASSERT_TRUE(std::regex_match(said[i + 1], b, both)) << said[i + 1];
    EXPECT_EQ(a[1], b[1]);
    if (said[i + 2] == "say: fr: Juste !") {
      ++right;
    } else if (std::regex_match(said[i + 2], c, corrected)) {
      ++wrong;
      EXPECT_EQ(c[1], b[1]);
      EXPECT_EQ(c[2], b[2]);
      EXPECT_EQ(std::stoi(c[3]), std::stoi(c[1]) + std::stoi(c[2]));
    } else {
      ADD_FAILURE() << said[i + 2];
    }
  }
  EXPECT_GE(right + wrong, 5) << "a whole round";
  EXPECT_GT(wrong, 0);
}

TEST(Languages, TheButtonTheKeyboardLandsOnIsNamedAloud) {
  InLanguage german("de");
  Globals::Reset();
  test::TestEngine t;
  Profiles(*t.store, t.log).Add("Mia", 0);  // one child: Play leads to the grade
  RegisterGameScenes(*t.engine);
  t.engine->Voice().language = "de";
  t.engine->Voice().logUtterances = true;
  ASSERT_TRUE(t.engine->Start("Menu"));
  t.Step(30);
  using K = InputEvent::Kind;
  // Each key, then what it should say: a label's text, a round button's own name, an icon's name.
  const struct {
    K key;
    const char* said;
  } steps[] = {{K::Enter, "say: de: Spielen"},   {K::FocusNext, "say: de: So geht's"}, {K::FocusPrevious, "say: de: Spielen"},
               {K::Enter, nullptr},              {K::FocusNext, "say: de: Klasse 1"},  {K::FocusPrevious, "say: de: Zurück"}};
  for (const auto& step : steps) {
    const std::size_t before = Said(t.log).size();
    t.engine->GetInput().Key(step.key);
    t.Step(2);
    const std::vector<std::string> said = Said(t.log);
    if (!step.said) continue;
    ASSERT_EQ(said.size(), before + 1) << step.said;
    EXPECT_EQ(said.back(), step.said);
  }
  t.Step(30);
  EXPECT_EQ(Said(t.log).back(), "say: de: Zurück") << "a focus that stays is said once";
}

TEST(Languages, OlderGradesPlayInSilenceUnlessTheGrownUpsSayOtherwise) {
  EXPECT_TRUE(PlayRound("de", 3, "mul").empty());
  EXPECT_TRUE(PlayRound("de", 1, "add", "read_aloud_grades_1_2=off").empty());
  const std::vector<std::string> said = PlayRound("de", 3, "mul", "read_aloud_grades_3_4=on");
  ASSERT_FALSE(said.empty());
  EXPECT_TRUE(std::regex_match(said.front(), std::regex("say: de: \\d+ mal"))) << said.front();
}

}  // namespace
}  // namespace ss
