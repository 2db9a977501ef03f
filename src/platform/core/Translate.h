#pragma once
// The game's texts in the player's language, through gettext's message catalogues (domain
// "sumsplash"). Every text a child or a grown-up sees goes through Tr(); log lines and stored
// keys never do. The English source text comes back when no catalogue or no translation is
// there, so a missing catalogue costs nothing but the language.
#include <initializer_list>
#include <string>
#include <string_view>

namespace ss {

/// The translation of `english`; `english` itself when there is none. The pointer stays valid
/// for the life of the program.
const char* Tr(const char* english);

/// Marks `english` for the translators where it is only translated later, by Tr() on the way to
/// the screen (a table of texts, a text handed to a maker). Returns it unchanged.
constexpr const char* Mark(const char* english) { return english; }

/// `pattern` with {0}, {1}, ... replaced by `args` in order of their number (word order may
/// change between languages). A placeholder without an argument stays as it is.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace ss
