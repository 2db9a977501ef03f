#pragma once
// The page's own text input (web/pre.js), laid over the game's focused text field: tapping it
// opens a phone's or tablet's keyboard, and every keyboard and input method (accents, scripts,
// dictation) types into it as the browser does into any page. The game draws the field itself
// from what the input holds; the input is transparent. Web build only.
#include <string>

namespace ss::WebTextField {

/// Shows the input over the CSS-pixel rectangle (`x`, `y`, `w`, `h`), its accessible name
/// `label`. Cheap when nothing changed.
void Place(float x, float y, float w, float h, const std::string& label);
/// Hides the input, closing the keyboard it opened.
void Hide();
/// The input's text when it changed since the last Take or Put (typed into it); else false.
bool Take(std::string& text);
/// Sets the input's text (typed into the game some other way).
void Put(const std::string& text);

}  // namespace ss::WebTextField
