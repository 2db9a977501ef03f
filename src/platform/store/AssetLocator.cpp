/*
 * Resolves the assets folder and the font files by testing paths on disk in a fixed order and
 * taking the first that exists. An explicit request comes before the built-in candidates, and
 * failures go to the log, with an empty result when nothing is found. No state is kept between
 * calls. Fonts are only checked for being regular files, not opened or parsed.
 */
#include "platform/store/AssetLocator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace ss {

namespace fs = std::filesystem;

namespace {

bool IsDir(const std::string& path) {
  // With an error code passed in, a failed lookup such as a denied folder counts as absent instead
  // of throwing.
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

// The first existing file among `names` in `dir`.
std::string FirstIn(const std::string& dir, const std::vector<const char*>& names) {
  for (const char* n : names)
    if (const std::string p = dir + "/" + n; IsFile(p)) return p;
  return {};
}

}  // namespace

std::string AssetLocator::AssetsDir(const std::string& requested, Log& log) {
  if (!requested.empty()) {
    if (!IsDir(requested)) log.Error("assets: folder '" + requested + "' (from --assets) does not exist");
    return requested;
  }
  // Order is precedence: the environment variable overrides the compiled-in paths, and the folder
  // relative to the executable comes last.
  std::vector<std::string> candidates;
  if (const char* env = std::getenv("SUMSPLASH_ASSETS"); env && env[0]) candidates.emplace_back(env);
#ifdef SUMSPLASH_SOURCE_ASSETS
  candidates.emplace_back(SUMSPLASH_SOURCE_ASSETS);
#endif
#ifdef SUMSPLASH_INSTALL_ASSETS
  candidates.emplace_back(SUMSPLASH_INSTALL_ASSETS);
#endif
  std::error_code ec;
  // An executable at /usr/bin/game gives /usr/share/sumsplash/assets once the ".." is folded away.
  // Where the link cannot be read, this candidate is left out.
  if (const fs::path exe = fs::read_symlink("/proc/self/exe", ec); !ec)
    candidates.push_back((exe.parent_path() / ".." / "share" / "sumsplash" / "assets").lexically_normal().string());
  for (const auto& c : candidates)
    if (IsDir(c)) return c;
  log.Error("assets: no assets folder found (use --assets DIR); sprites will show placeholders");
  return {};
}

FontFiles AssetLocator::Fonts(const std::string& requested, Log& log) {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu";
  const std::string noto = "/usr/share/fonts/truetype/noto";
  // Collected before the main face is chosen, because the first entry also serves as the main face
  // when Andika is absent.
  std::vector<FontFace> fallbacks;
  if (std::string r = FirstIn(noto, {"NotoSans-Regular.ttf"}); !r.empty())
    fallbacks.push_back({r, FirstIn(noto, {"NotoSans-Bold.ttf"})});
  if (std::string r = FirstIn(dejavu, {"DejaVuSans.ttf"}); !r.empty())
    fallbacks.push_back({r, FirstIn(dejavu, {"DejaVuSans-Bold.ttf"})});
  // Taken by value, so that moving the paths out empties a copy and not the entry in `fallbacks`
  // that the loop below compares.
  auto with = [&fallbacks](FontFace main) {
    FontFiles files;
    files.regular = std::move(main.regular);
    files.bold = std::move(main.bold);
    for (const FontFace& f : fallbacks)
      if (f.regular != files.regular) files.fallbacks.push_back(f);
    return files;
  };
  if (!requested.empty()) {
    if (IsFile(requested)) return with({requested, {}});
    log.Error("font: cannot read '" + requested + "' (from --font); using the default font");
  }
  const std::string andika = "/usr/share/fonts/truetype/andika";
  // Current Debian names first, then the older release's.
  if (std::string r = FirstIn(andika, {"Andika-Regular.ttf", "Andika-R.ttf"}); !r.empty())
    return with({r, FirstIn(andika, {"Andika-Bold.ttf", "Andika-B.ttf"})});
  if (!fallbacks.empty()) {
    log.Info("font: SIL Andika not found (install fonts-sil-andika); using " +
             std::string(fallbacks.front().regular.find("Noto") != std::string::npos ? "Noto Sans" : "DejaVu Sans"));
    return with(fallbacks.front());
  }
  log.Error("font: neither SIL Andika, Noto Sans nor DejaVu Sans is installed; text will not be drawn");
  return {};
}

}  // namespace ss
