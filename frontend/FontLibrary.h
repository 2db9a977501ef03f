#pragma once
// The game's font faces at the pixel sizes the labels need. A face is opened from its file per
// (family, bold, outline) when text is rendered, set to the size each text asks for (opening a
// face reads and parses its file: labels popping in ask for a new size each frame), and closed
// again once it has gone unused for a while: rendered text lives on in the text cache, and faces
// hold large glyph caches.
//
// A text is drawn whole in the first family that has every one of its letters and is complete in
// each script the text uses (Andika has a few Greek letters; a Greek word is drawn in the
// fallback, not with a letter or two of Andika among them), its capitals as tall as the main
// face's would be. A letter no family has is logged once.
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/store/AssetLocator.h"

typedef struct _TTF_Font TTF_Font;

namespace ss {

class Log;

class FontLibrary {
 public:
  /// Starts SDL_ttf. Unreadable files log one line each; without a readable main face no text is
  /// drawn, and an unreadable fallback is left out.
  FontLibrary(const FontFiles& files, Log& log);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool Usable() const { return !families_.empty(); }
  /// The family `utf8` is drawn in (0: the main one).
  int FamilyFor(const std::string& utf8);
  /// The code points of `utf8` that the family it is drawn in lacks (none, when the fonts cover
  /// it), `bold` or not.
  std::vector<char32_t> Missing(const std::string& utf8, bool bold);
  /// FamilyFor, noting each letter of `utf8` no family has (once a letter) for TakeNotes.
  int Pick(const std::string& utf8, bool bold);
  /// A face of `family` whose line height (ascent plus descent) is about `linePx` pixels, with
  /// an outline of `outlinePx` pixels (0: none), until the next Get. Null when no font is usable.
  TTF_Font* Get(int linePx, bool bold, int outlinePx, int family = 0);
  /// Closes the faces not used for about ten seconds of frames; returns how many it closed.
  int EndFrame();
  /// Closes every face (the next Get opens it again); returns how many it closed. For when no
  /// new text is due for a while: a face's glyph and shaping caches are far bigger than the
  /// text it made.
  int CloseAll();
  /// The lines noted since the last call (a letter no font has), for the game's log: text may be
  /// rendered on a worker while the log is the main thread's.
  std::vector<std::string> TakeNotes();

 private:
  struct Face {
    TTF_Font* font = nullptr;
    int points = 0;
    std::uint64_t lastFrame = 0;
  };
  struct Family {
    FontFace files;
    TTF_Font* probe = nullptr;  ///< for its letters only: never rendered with
    TTF_Font* boldProbe = nullptr;
    float pointsPerLinePixel = 1;
    std::set<int> partialScripts;  ///< the scripts it has only some letters of
  };
  bool Has(const Family& f, char32_t c, bool bold) const;

  bool ttf_ = false;
  std::vector<Family> families_;
  std::map<std::tuple<int, bool, int>, Face> faces_;  ///< by (family, bold, outline)
  std::uint64_t frame_ = 1;
  std::mutex notesMutex_;
  std::set<char32_t> noted_;
  std::vector<std::string> notes_;
};

}  // namespace ss
