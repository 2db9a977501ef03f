#include "frontend/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace ss {

namespace {

// A face is one per style now, so a round keeps two or three: kept while the round's texts change
// now and then (a score, a clock), as opening one reads and parses its file again.
constexpr std::uint64_t kIdleFrames = 600;

}  // namespace

FontLibrary::FontLibrary(const FontFiles& files, Log& log) {
  if (files.regular.empty()) return;
  if (TTF_Init() != 0) {
    log.Error(std::string("font: cannot start SDL_ttf (") + TTF_GetError() + "); text will not be drawn");
    return;
  }
  ttf_ = true;
  regular_ = files.regular;
  bold_ = files.bold;
  TTF_Font* probe = TTF_OpenFont(regular_.c_str(), 100);
  if (!probe) {
    log.Error("font: cannot load '" + files.regular + "'; text will not be drawn");
    regular_.clear();
    return;
  }
  // The face's line height is a fixed multiple of its point size; measure it once.
  pointsPerLinePixel_ = 100.0f / std::max(1, TTF_FontHeight(probe));
  TTF_CloseFont(probe);
}

FontLibrary::~FontLibrary() {
  for (auto& [key, face] : faces_) TTF_CloseFont(face.font);
  if (ttf_) TTF_Quit();
}

int FontLibrary::CloseAll() {
  for (auto& [key, face] : faces_) TTF_CloseFont(face.font);
  const int closed = static_cast<int>(faces_.size());
  faces_.clear();
  return closed;
}

int FontLibrary::EndFrame() {
  int closed = 0;
  for (auto it = faces_.begin(); it != faces_.end();) {
    if (frame_ - it->second.lastFrame > kIdleFrames) {
      TTF_CloseFont(it->second.font);
      it = faces_.erase(it);
      ++closed;
    } else {
      ++it;
    }
  }
  ++frame_;
  return closed;
}

TTF_Font* FontLibrary::Get(int linePx, bool bold, int outlinePx) {
  if (!Usable()) return nullptr;
  const int points = std::clamp(static_cast<int>(std::lround(linePx * pointsPerLinePixel_)), 1, 2000);
  if (auto it = faces_.find({bold, outlinePx}); it != faces_.end()) {
    Face& f = it->second;
    f.lastFrame = frame_;
    // A new size drops the face's glyph cache; the images made at the old one stay valid.
    if (f.points != points && TTF_SetFontSize(f.font, points) == 0) f.points = points;
    if (f.points == points) return f.font;
    TTF_CloseFont(f.font);
    faces_.erase(it);
  }
  const bool boldFile = bold && !bold_.empty();
  TTF_Font* face = TTF_OpenFont((boldFile ? bold_ : regular_).c_str(), points);
  if (!face) return nullptr;
  if (bold && !boldFile) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
  if (outlinePx > 0) TTF_SetFontOutline(face, outlinePx);
  TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
  faces_.emplace(std::pair{bold, outlinePx}, Face{face, points, frame_});
  return face;
}

}  // namespace ss
