#include "platform/store/GameConfig.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

#include "platform/core/Log.h"

// The file is edited by hand: '#' starts a comment anywhere on a line (no value contains one),
// blank lines are skipped, and a later line for the same key wins. A line that cannot be used
// logs one line and changes nothing.

namespace ss {
namespace {

std::string_view Trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const auto first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsAdGameId(std::string_view v) {
  if (v.size() != 7) return false;
  for (char c : v)
    if (!IsDigit(c)) return false;
  return true;
}

// Two or more dot-separated segments, each a letter followed by letters, digits or '_'.
bool IsPackageId(std::string_view v) {
  int segments = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = v.find('.', start);
    const std::string_view seg = v.substr(start, dot == std::string_view::npos ? v.npos : dot - start);
    if (seg.empty() || !IsLetter(seg[0])) return false;
    for (char c : seg)
      if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
    ++segments;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return segments >= 2;
}

// An XDG base folder: used only when set to an absolute path, as the XDG rules say.
std::string XdgBase(const char* variable, const char* fallbackUnderHome) {
  const char* xdg = std::getenv(variable);
  std::string base;
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
      const passwd* pw = ::getpwuid(::getuid());
      home = pw && pw->pw_dir && pw->pw_dir[0] ? pw->pw_dir : nullptr;
    }
    if (!home) return "";  // no home anywhere: the caller falls back (in-memory settings)
    base = std::string(home) + fallbackUnderHome;
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (base == "/") base.clear();
  return base + "/sumsplash";
}

}  // namespace

GameConfig GameConfig::Load(const std::string& path, Log& log) {
  GameConfig config;
  std::ifstream in(path);
  if (!in) {
    if (errno != ENOENT) log.Error("config: cannot read '" + path + "' (" + std::strerror(errno) + "); using defaults");
    return config;
  }
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::string_view line = raw;
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) continue;

    const std::string where = "config: '" + path + "' line " + std::to_string(number) + ": ";
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
      log.Error(where + "'" + std::string(line) + "' is not key=value; ignored");
      continue;
    }
    const std::string key(Trim(line.substr(0, eq)));
    const std::string value(Trim(line.substr(eq + 1)));
    if (key == "ad_game_id") {
      if (IsAdGameId(value))
        config.adGameId = value;
      else
        log.Error(where + "ad_game_id must be seven decimal digits, not '" + value + "'; keeping " +
                  config.adGameId);
    } else if (key == "premium_package_id") {
      if (IsPackageId(value))
        config.premiumPackageId = value;
      else
        log.Error(where + "premium_package_id must look like 'org.example.name', not '" + value +
                  "'; keeping " + config.premiumPackageId);
    } else {
      log.Error(where + "unknown key '" + key + "'; ignored");
    }
  }
  if (in.bad()) log.Error("config: error while reading '" + path + "'; the rest of it is ignored");
  return config;
}

std::string GameConfig::ConfigDir() { return XdgBase("XDG_CONFIG_HOME", "/.config"); }

std::string GameConfig::DataDir() { return XdgBase("XDG_DATA_HOME", "/.local/share"); }

}  // namespace ss
