#include "frontend/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace ss {

namespace {

constexpr std::size_t kMaxFaces = 32;
constexpr std::uint64_t kIdleFrames = 60;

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
  const auto key = std::make_tuple(points, bold, outlinePx);
  if (auto it = faces_.find(key); it != faces_.end()) {
    it->second.lastFrame = frame_;
    return it->second.font;
  }
  // Sizes come and go (a growing score, a resized window); the images made with the old faces
  // stay valid, so starting over is safe.
  if (faces_.size() >= kMaxFaces) CloseAll();
  const bool boldFile = bold && !bold_.empty();
  TTF_Font* face = TTF_OpenFont((boldFile ? bold_ : regular_).c_str(), points);
  if (!face) return nullptr;
  if (bold && !boldFile) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
  if (outlinePx > 0) TTF_SetFontOutline(face, outlinePx);
  TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
  faces_.emplace(key, Face{face, frame_});
  return face;
}

}  // namespace ss
