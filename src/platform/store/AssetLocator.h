#pragma once
// Finds the game's files at run time: the assets folder and the font. The launcher asks once and
// hands the folder to the engine's config, so the scenes and the front end read the same one.
#include <string>
#include <vector>

namespace ss {

class Log;

struct FontFace {
  std::string regular;  ///< empty: no usable font was found
  std::string bold;     ///< empty: the regular face is emboldened instead
};

/// The main face, and the faces a text falls back to when the main one lacks its letters (the
/// Greek of the catalogues, say), in the order they are tried.
struct FontFiles : FontFace {
  std::vector<FontFace> fallbacks;
};

class AssetLocator {
 public:
  /// The first folder that exists of: `requested` (from --assets; when given and missing it is
  /// still returned, with an error line, so that the missing sprites each say so),
  /// $SUMSPLASH_ASSETS, the source tree's assets, the installed assets, and
  /// ../share/sumsplash/assets beside the executable. Empty (with an error line) when none exists.
  static std::string AssetsDir(const std::string& requested, Log& log);

  /// `requested` (from --font) when readable; else SIL Andika under
  /// /usr/share/fonts/truetype/andika/; else DejaVu Sans with an information line. Both empty
  /// (with an error line) when no font is found. The fallbacks are Noto Sans and DejaVu Sans,
  /// those of them installed (Andika has a few Greek letters only).
  static FontFiles Fonts(const std::string& requested, Log& log);
};

}  // namespace ss
