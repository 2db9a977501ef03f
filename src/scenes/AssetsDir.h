#pragma once
// Where the game's files are, for scene builders that read one (the credits text). Looks where
// the front end looks, so both find the same folder.
#include <string>

namespace ss {

/// The first existing folder of: $SUMSPLASH_ASSETS, the source tree's assets, the installed
/// assets, ../share/sumsplash/assets beside the executable. Empty when none exists.
std::string AssetsDir();

}  // namespace ss
