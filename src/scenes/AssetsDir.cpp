/*
 * Collects candidate folders in order of priority, the compiled-in ones only if their macros are
 * defined, and returns the first that is a directory.
 */
#include "scenes/AssetsDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace ss {

namespace fs = std::filesystem;

std::string AssetsDir() {
  std::vector<std::string> candidates;
  if (const char* env = std::getenv("SUMSPLASH_ASSETS"); env && env[0]) candidates.emplace_back(env);
#ifdef SUMSPLASH_SOURCE_ASSETS
  candidates.emplace_back(SUMSPLASH_SOURCE_ASSETS);
#endif
#ifdef SUMSPLASH_INSTALL_ASSETS
  candidates.emplace_back(SUMSPLASH_INSTALL_ASSETS);
#endif
  std::error_code ec;
  // The path is taken from the executable, not the working directory: /usr/bin/game gives
  // /usr/share/sumsplash/assets. If the link cannot be read, this candidate is left out.
  if (const fs::path exe = fs::read_symlink("/proc/self/exe", ec); !ec)
    candidates.push_back((exe.parent_path() / ".." / "share" / "sumsplash" / "assets").lexically_normal().string());
  // With the error code passed in, an unreadable path counts as no directory instead of throwing.
  for (const auto& c : candidates)
    if (fs::is_directory(c, ec)) return c;
  return {};
}

}  // namespace ss
