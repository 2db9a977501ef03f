/*
 * Loads the font files into memory, measures the regular face once to relate line height to point
 * size, then opens faces on demand and caches them. The file buffers must stay unchanged while
 * faces are open, since the faces read from them.
 */
#include "platform/sdl/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace ss {

namespace {

constexpr std::size_t kMaxFaces = 32;

std::vector<char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return in ? std::vector<char>(std::istreambuf_iterator<char>(in), {}) : std::vector<char>{};
}

}  // namespace

FontLibrary::FontLibrary(const FontFiles& files, Log& log) : log_(&log) {
  if (files.regular.empty()) return;
  if (TTF_Init() != 0) {
    log.Error(std::string("font: cannot start SDL_ttf (") + TTF_GetError() + "); text will not be drawn");
    return;
  }
  // Remembered even if the font then fails to load, so the destructor still shuts SDL_ttf down.
  ttf_ = true;
  regular_ = ReadAll(files.regular);
  if (!files.bold.empty()) bold_ = ReadAll(files.bold);
  TTF_Font* probe = regular_.empty() ? nullptr : Open(regular_, 100);
  if (!probe) {
    log.Error("font: cannot load '" + files.regular + "'; text will not be drawn");
    // An empty buffer is what makes Usable false, so Get returns null from here on.
    regular_.clear();
    return;
  }
  // The face's line height is a fixed multiple of its point size; measure it once.
  pointsPerLinePixel_ = 100.0f / std::max(1, TTF_FontHeight(probe));
  TTF_CloseFont(probe);
}

FontLibrary::~FontLibrary() {
  // Faces are closed before TTF_Quit, which takes down the library they depend on.
  for (auto& [key, face] : faces_) TTF_CloseFont(face);
  if (ttf_) TTF_Quit();
}

TTF_Font* FontLibrary::Open(const std::vector<char>& data, int points) const {
  // The stream refers to `data` without copying it; the 1 below hands the stream itself to SDL_ttf
  // to free.
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  return rw ? TTF_OpenFontRW(rw, 1, points) : nullptr;
}

TTF_Font* FontLibrary::Get(int linePx, bool bold, int outlinePx) {
  if (!Usable()) return nullptr;
  // If the 100-point probe was 125 pixels high, the factor is 0.8 and a 40-pixel line needs 32
  // points.
  const int points = std::clamp(static_cast<int>(std::lround(linePx * pointsPerLinePixel_)), 1, 2000);
  const auto key = std::make_tuple(points, bold, outlinePx);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  if (faces_.size() >= kMaxFaces) {
    // Sizes come and go (a growing score, a resized window); the textures made from the old faces
    // stay valid, so starting over is safe.
    for (auto& [k, face] : faces_) TTF_CloseFont(face);
    // Pointers returned earlier are dead after this, so a caller must not hold a face across
    // another Get.
    faces_.clear();
  }
  const bool boldFile = bold && !bold_.empty();
  TTF_Font* face = Open(boldFile ? bold_ : regular_, points);
  if (!face) return nullptr;
  // Without a bold file the regular face is emboldened by style instead.
  if (bold && !boldFile) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
  if (outlinePx > 0) TTF_SetFontOutline(face, outlinePx);
  TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
  faces_.emplace(key, face);
  return face;
}

}  // namespace ss
