#pragma once
// Chooses the language of the game's texts once, at start-up: the --lang flag, else the first
// of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that names a language the game has; else English.
// It then points gettext at the game's catalogues. Only the messages category of the locale
// changes, so numbers in files and logs keep their dots.
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class Log;

class Language {
 public:
  /// The languages with a catalogue, besides English ("en", the source): codes as in po/.
  static const std::vector<std::string>& Known();
  /// The game's code for a locale name: "de_AT.UTF-8" -> "de", "pt_BR" -> "pt_BR",
  /// "pt" -> "pt_BR", "en_GB" -> "en", "C" -> "" (none); "" for a language the game lacks.
  static std::string CodeFor(std::string_view localeName);
  /// The game's code for the system's language: the first of LANGUAGE (a list), LC_ALL,
  /// LC_MESSAGES and LANG that names a language the game has; "" for none. Choose changes
  /// LANGUAGE, so ask before it runs.
  static std::string FromSystem();
  /// Picks the language (see above) and activates its catalogue from `localeDir` (empty:
  /// LocaleDir()). An unknown --lang logs one line and falls back to the system's choice.
  /// Returns the code in use.
  static std::string Choose(std::string_view flag, const std::string& localeDir, Log& log);
  /// The BCP 47 tag a voice is chosen by: "pt_BR" -> "pt-BR", "de" -> "de"; the pseudo
  /// language (and none) -> "en".
  static std::string Tag(const std::string& code);
  /// Where the compiled catalogues are: $SUMSPLASH_LOCALE_DIR, the build tree's, the installed.
  static std::string LocaleDir();
};

}  // namespace ss
