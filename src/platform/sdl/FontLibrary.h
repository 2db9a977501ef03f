#pragma once
// The game's font faces at the pixel sizes the labels need. The font files are read into memory
// once; a face is opened per (line height, bold, outline) and kept, up to a small number.
#include <map>
#include <tuple>
#include <vector>

#include "platform/sdl/AssetLocator.h"

typedef struct _TTF_Font TTF_Font;

namespace ss {

class Log;

class FontLibrary {
 public:
  /// Starts SDL_ttf. Unreadable files log one line each; then no text is drawn.
  FontLibrary(const FontFiles& files, Log& log);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool Usable() const { return !regular_.empty(); }
  /// A face whose line height (ascent plus descent) is about `linePx` pixels, with an outline of
  /// `outlinePx` pixels (0: none). Null when no font is usable.
  TTF_Font* Get(int linePx, bool bold, int outlinePx);

 private:
  TTF_Font* Open(const std::vector<char>& data, int points) const;

  Log* log_;
  bool ttf_ = false;
  std::vector<char> regular_, bold_;
  float pointsPerLinePixel_ = 1;
  std::map<std::tuple<int, bool, int>, TTF_Font*> faces_;
};

}  // namespace ss
