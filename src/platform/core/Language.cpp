#include "platform/core/Language.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

// GNU gettext keeps what it looked up; this counter tells it that the language changed (the way
// gettext's manual gives for changing the language of a running program). The browser's C
// library has no such cache.
#ifdef __GLIBC__
extern "C" int _nl_msg_cat_cntr;
#endif

namespace ss {

const std::vector<std::string>& Language::Known() {
  static const std::vector<std::string> known{"de", "fr", "es", "pt_BR", "it", "nl", "pl", "uk", "el", "pseudo"};
  return known;
}

std::string Language::CodeFor(std::string_view name) {
  // "ll_CC.codeset@modifier": the codeset and modifier never change the language.
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "";
  const std::string full(name);
  const std::string lang(name.substr(0, name.find('_')));
  if (lang == "en") return "en";
  if (lang == "pt") return "pt_BR";  // the one Portuguese the game has
  for (const auto& code : Known())
    if (code == full || code == lang) return code;
  return "";
}

std::string Language::Tag(const std::string& code) {
  if (code.empty() || code == "pseudo") return "en";  // the pseudo language is English underneath
  std::string tag = code;
  if (const auto under = tag.find('_'); under != std::string::npos) tag[under] = '-';
  return tag;
}

std::string Language::LocaleDir() {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("SUMSPLASH_LOCALE_DIR"); env && env[0]) return env;
  std::error_code ec;
#ifdef SUMSPLASH_BUILD_LOCALE
  if (fs::is_directory(SUMSPLASH_BUILD_LOCALE, ec)) return SUMSPLASH_BUILD_LOCALE;
#endif
#ifdef SUMSPLASH_INSTALL_LOCALE
  return SUMSPLASH_INSTALL_LOCALE;
#else
  return "";
#endif
}

std::string Language::FromSystem() {
  std::string code;
  // LANGUAGE is a list ("de:fr"); the first the game has wins. An empty variable does not count.
  if (const char* list = std::getenv("LANGUAGE"); list && list[0]) {
    std::string_view rest(list);
    while (code.empty() && !rest.empty()) {
      const auto colon = rest.find(':');
      code = CodeFor(rest.substr(0, colon));
      rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
  }
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (!code.empty()) break;
    if (const char* v = std::getenv(var); v && v[0]) code = CodeFor(v);
  }
  return code;
}

std::string Language::Choose(std::string_view flag, const std::string& localeDir, Log& log) {
  std::string code;
  if (!flag.empty()) {
    code = CodeFor(flag);
    if (code.empty()) log.Error("--lang: no texts in '" + std::string(flag) + "'; using the system's language");
  }
  if (code.empty()) code = FromSystem();
  if (code.empty()) code = "en";
  const std::string dir = localeDir.empty() ? LocaleDir() : localeDir;
  if (code != "en" && (dir.empty() || !std::filesystem::exists(dir + "/" + code + "/LC_MESSAGES/sumsplash.mo"))) {
    log.Error("language: no catalogue for '" + code + "' in '" + dir + "'; showing English");
    code = "en";
  }
  // Only the messages category changes: every other one (numbers above all) stays as it was.
#ifdef __GLIBC__
  // GNU gettext reads LANGUAGE once the messages locale is not "C"; C.UTF-8 is always there.
  std::setlocale(LC_MESSAGES, "C.UTF-8");
#else
  // musl (the browser's C library) has no LANGUAGE: it takes the catalogue named like the
  // messages locale, which it accepts by any name; C.UTF-8 is its English.
  std::setlocale(LC_MESSAGES, code == "en" ? "C.UTF-8" : code.c_str());
#endif
  setenv("LANGUAGE", code.c_str(), 1);
  if (!dir.empty()) bindtextdomain("sumsplash", dir.c_str());
  bind_textdomain_codeset("sumsplash", "UTF-8");
#ifdef __GLIBC__
  ++_nl_msg_cat_cntr;
#endif
  return code;
}

}  // namespace ss
