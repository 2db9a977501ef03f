#pragma once
// What the game says aloud, in the player's language, to the grade the player chose: a grown-up's
// setting for grades 1 and 2 (on unless turned off) and one for grades 3 and 4 (off unless turned
// on; before a grade is chosen the first holds), at the voice's own volume setting. Each call
// cuts off what was being said.
#include <optional>
#include <string>
#include <string_view>

namespace ss {

class Engine;
class GameObject;
class SettingsStore;

/// Says `text` (already translated) for the player of Globals::grade, if that grade hears it;
/// `after`: once what is being said has been said, instead of cutting it off.
void ReadAloud(Engine& engine, std::string_view text, bool after = false);
/// Whether the player of `grade` (0: not chosen yet) hears the voice, by the grown-ups' settings.
bool ReadAloudFor(const SettingsStore& store, int grade);
/// Says the texts of `object`'s direct children named "Heading" and "Text", one after the other.
void ReadAloudCard(Engine& engine, const GameObject& object);
/// The equation so far as spoken, in the chosen operation: "7 times" once the first number is
/// chosen, "7 times 8 equals" once the second is, "7 times 8 equals 56" with the answer too.
/// Empty without a first number or an operation.
std::string SpokenEquation(const std::optional<std::string>& first, const std::optional<std::string>& second,
                           const std::optional<std::string>& answer = std::nullopt);

}  // namespace ss
