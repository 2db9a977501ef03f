#pragma once
// Settings of the game that are not player data, read from a small key=value file in the
// per-user config folder over defaults compiled in. A missing file is normal; an unknown key or
// a value that fails its check logs one line and keeps the default.
#include <string>

namespace ss {

class Log;

struct GameConfig {
  /// The house-advert service's game identifier: seven decimal digits.
  std::string adGameId = "3741529";
  /// Package identifier of the premium edition, put into its store URI.
  std::string premiumPackageId = "org.sumsplash.premium";
  /// Where the game's files are (sprites, the credits text), as the launcher found them
  /// (AssetLocator); not read from the file. Empty: none was found, and what needs one falls back.
  std::string assetsDir;
  /// The system's language as the launcher found it, a code of the game's ("" for none it has),
  /// for going back to it after another was chosen; not read from the file.
  std::string systemLanguage;

  /// `path` is the config file itself (normally ConfigDir()/config.ini).
  static GameConfig Load(const std::string& path, Log& log);
  /// $XDG_CONFIG_HOME/sumsplash, else $HOME/.config/sumsplash.
  static std::string ConfigDir();
  /// $XDG_DATA_HOME/sumsplash, else $HOME/.local/share/sumsplash.
  static std::string DataDir();
  /// $XDG_CACHE_HOME/sumsplash, else $HOME/.cache/sumsplash: what may be lost at any time.
  static std::string CacheDir();
};

}  // namespace ss
