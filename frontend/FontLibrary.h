#pragma once
// The game's font faces at the pixel sizes the labels need. A face is opened from its file per
// (bold, outline) when text is rendered, set to the size each text asks for (opening a face
// reads and parses its file: labels popping in ask for a new size each frame), and closed again
// once it has gone unused for a while: rendered text lives on in the text cache, and faces hold
// large glyph caches.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/store/AssetLocator.h"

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
  /// `outlinePx` pixels (0: none), until the next Get. Null when no font is usable.
  TTF_Font* Get(int linePx, bool bold, int outlinePx);
  /// Closes the faces not used for about ten seconds of frames; returns how many it closed.
  int EndFrame();
  /// Closes every face (the next Get opens it again); returns how many it closed. For when no
  /// new text is due for a while: a face's glyph and shaping caches are far bigger than the
  /// text it made.
  int CloseAll();

 private:
  struct Face {
    TTF_Font* font = nullptr;
    int points = 0;
    std::uint64_t lastFrame = 0;
  };

  bool ttf_ = false;
  std::string regular_, bold_;
  float pointsPerLinePixel_ = 1;
  std::map<std::pair<bool, int>, Face> faces_;  ///< by (bold, outline)
  std::uint64_t frame_ = 1;
};

}  // namespace ss
