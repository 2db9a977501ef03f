/*
 * Turns card labels and the current equation into speech. ReadAloud is the gate to the voice here:
 * ReadAloudCard joins a card's labels and goes through it, while SpokenEquation only returns a
 * string and leaves the speaking to its caller. Grade, operation and the child's own choice are
 * read from Globals at each call, so a change counts from the next call on.
 */
#include "settings/ReadAloud.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Translate.h"
#include "platform/media/TextLabel.h"
#include "settings/GlobalVariables.h"
#include "settings/GrownUpSettings.h"

namespace ss {

bool ReadAloudFor(const SettingsStore& store, int grade) {
  // A negative value means no choice was made and the grown-ups' setting below decides; 1 turns
  // the voice on and 0 turns it off, whatever that setting says.
  if (Globals::profileReadAloud >= 0) return Globals::profileReadAloud == 1;  // the child's own choice
  return GrownUpSettings::On(store, grade <= 2 ? setting::kReadAloudYoung : setting::kReadAloudOlder);
}

void ReadAloud(Engine& engine, std::string_view text, bool after) {
  const SettingsStore& store = engine.Store();
  if (!ReadAloudFor(store, Globals::grade)) return;
  // The cast comes before the division, so a volume of 80 gives 0.8.
  engine.Voice().Say(text, static_cast<float>(GrownUpSettings::Get(store, setting::kVoiceVolume)) / 100, after);
}

void ReadAloudCard(Engine& engine, const GameObject& object) {
  std::string said;
  // Going by name first puts the heading before the text, whatever order the children stand in.
  for (const char* part : {"Heading", "Text"}) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      const GameObject& child = object.Child(i);
      const TextLabel* label = child.name == part ? child.Get<TextLabel>() : nullptr;
      // Skipping empty labels avoids a stray space and keeps `said.back()` below valid.
      if (!label || label->text.empty()) continue;
      if (!said.empty()) said += ' ';
      said += label->text;
      // A heading without its own full stop still ends a sentence when spoken.
      if (child.name == "Heading" && said.back() != '.' && said.back() != '!' && said.back() != '?') said += '.';
    }
  }
  ReadAloud(engine, said);
}

std::string SpokenEquation(const std::optional<std::string>& first, const std::optional<std::string>& second,
                           const std::optional<std::string>& answer) {
  if (!first) return "";
  struct Said {
    const char* started;
    const char* asked;
    const char* answered;
  };
  // Whole sentences, so each language puts the numbers where its grammar wants them.
  static constexpr Said kAdd{Mark("{0} plus"), Mark("{0} plus {1} equals"), Mark("{0} plus {1} equals {2}")};
  static constexpr Said kSub{Mark("{0} minus"), Mark("{0} minus {1} equals"), Mark("{0} minus {1} equals {2}")};
  static constexpr Said kMul{Mark("{0} times"), Mark("{0} times {1} equals"), Mark("{0} times {1} equals {2}")};
  static constexpr Said kDiv{Mark("{0} divided by"), Mark("{0} divided by {1} equals"), Mark("{0} divided by {1} equals {2}")};
  // If several flags are set, the first in this order wins.
  const Said* said = Globals::opAdd ? &kAdd : Globals::opSub ? &kSub : Globals::opMult ? &kMul : Globals::opDiv ? &kDiv : nullptr;
  if (!said) return "";
  if (!second) return Fill(Tr(said->started), {*first});
  if (!answer) return Fill(Tr(said->asked), {*first, *second});
  return Fill(Tr(said->answered), {*first, *second, *answer});
}

}  // namespace ss
