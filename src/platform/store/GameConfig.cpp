#include "platform/store/GameConfig.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Utf.h"

// The file is edited by hand: '#' starts a comment anywhere on a line (no value contains one),
// blank lines are skipped, a UTF-8 byte-order mark is allowed, and a later line for the same
// key wins. A line that cannot be used changes nothing and is reported, the first few of them
// one line each, cut to a readable length, and the rest in one count. Only the first 64 KiB of
// a regular file are read: a FIFO or a device must never hang or flood the start.

namespace ss {
namespace {

constexpr std::size_t kMaxBytes = 64 * 1024;
constexpr int kMaxReported = 5;
constexpr std::size_t kMaxShown = 60;  // UTF-16 code units of a bad line quoted in the log

// A piece of the file as it may stand in a log line: valid UTF-8, no control characters, cut.
std::string Shown(std::string_view text) {
  FittedText fitted = FitUtf16(text, kMaxShown);
  for (char& c : fitted.text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return fitted.cut ? fitted.text + "\xe2\x80\xa6" : fitted.text;
}

// Up to kMaxBytes + 1 bytes of a regular file (one more tells it is longer). False, with the
// reason in `why`, when it is not a regular file or cannot be read; `missing` for no file.
bool ReadSmallFile(const std::string& path, std::string& out, std::string& why, bool& missing) {
  missing = false;
  // Non-blocking, so that opening a FIFO with no writer returns at once.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    missing = errno == ENOENT;
    why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "not a regular file";
    ::close(fd);
    return false;
  }
  out.resize(kMaxBytes + 1);
  std::size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  out.resize(got);
  return true;
}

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
  std::string text, why;
  bool missing = false;
  if (!ReadSmallFile(path, text, why, missing)) {
    if (!missing) log.Error("config: cannot read '" + path + "' (" + why + "); using defaults");
    return config;
  }
  if (text.size() > kMaxBytes) {
    text.resize(kMaxBytes);
    text.resize(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n'));  // no half line
    log.Error("config: '" + path + "' is longer than 64 KiB; only its first 64 KiB are read");
  }
  std::string_view rest = text;
  if (rest.substr(0, 3) == "\xef\xbb\xbf") rest.remove_prefix(3);

  int number = 0, bad = 0;
  auto report = [&](const std::string& line) {
    if (++bad <= kMaxReported) log.Error("config: '" + path + "' line " + std::to_string(number) + ": " + line);
  };
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    ++number;
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) continue;

    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
      report("'" + Shown(line) + "' is not key=value; ignored");
      continue;
    }
    const std::string key(Trim(line.substr(0, eq)));
    const std::string value(Trim(line.substr(eq + 1)));
    if (key == "ad_game_id") {
      if (IsAdGameId(value))
        config.adGameId = value;
      else
        report("ad_game_id must be seven decimal digits, not '" + Shown(value) + "'; keeping " + config.adGameId);
    } else if (key == "premium_package_id") {
      if (IsPackageId(value))
        config.premiumPackageId = value;
      else
        report("premium_package_id must look like 'org.example.name', not '" + Shown(value) + "'; keeping " +
               config.premiumPackageId);
    } else {
      report("unknown key '" + Shown(key) + "'; ignored");
    }
  }
  if (bad > kMaxReported)
    log.Error("config: '" + path + "': " + std::to_string(bad - kMaxReported) + " more lines could not be used; ignored");
  return config;
}

std::string GameConfig::ConfigDir() { return XdgBase("XDG_CONFIG_HOME", "/.config"); }

std::string GameConfig::DataDir() { return XdgBase("XDG_DATA_HOME", "/.local/share"); }

std::string GameConfig::CacheDir() { return XdgBase("XDG_CACHE_HOME", "/.cache"); }

}  // namespace ss
