/*
 * Edits a field's UTF-8 text: typing refits the whole joined string through SetText, while a
 * backspace shortens it directly and leaves cut and invalid as they were.
 */
#include "platform/media/InputField.h"

#include <cmath>
#include <limits>

#include "platform/core/Utf.h"

namespace ss {

void InputField::SetText(std::string_view utf8) {
  FittedText fitted = FitUtf16(utf8, characterLimit ? characterLimit : std::numeric_limits<std::size_t>::max());
  text = std::move(fitted.text);
  cut = fitted.cut;
  invalid = fitted.invalid;
}

void InputField::Type(std::string_view utf8) { SetText(text + std::string(utf8)); }

void InputField::Backspace() { text = DropLastCharacter(text); }

bool InputField::CaretOn(double wallSeconds) { return std::fmod(wallSeconds, 1.0) < 0.6; }

}  // namespace ss
