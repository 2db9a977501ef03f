#pragma once
// Textures of rendered text, one per owner (a label, or a part of an input field or overlay).
// An owner's texture is rebuilt only when what it shows changes: its text, pixel size, colours,
// weight, wrap width or alignment. Owners not drawn in a frame lose their texture at EndFrame.
// For the software renderer the image is kept as a run-length-encoded surface for direct blits
// (text is mostly transparent, which such a blit skips), with a texture only when asked for.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/draw/TextStyle.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace ss {

class FontLibrary;

struct TextImage {
  SDL_Surface* surface = nullptr;  ///< software only
  SDL_Texture* texture = nullptr;  ///< null for an empty text, when no font is usable, or not asked for
  int width = 0, height = 0;       ///< pixels
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, FontLibrary& fonts, bool software = false)
      : renderer_(renderer), fonts_(&fonts), software_(software) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// Renders `style` into a new surface (null for an empty text or without a font). Uses only
  /// the font library, so it may run on another thread while nothing else uses the fonts.
  static SDL_Surface* Render(FontLibrary& fonts, const TextStyle& style);
  /// Images rendered ahead of time (at start-up, beside the window's opening); a Get for the
  /// same style takes one instead of rendering. Those not taken by the next EndFrame are freed.
  void Adopt(std::vector<std::pair<TextStyle, SDL_Surface*>> rendered);

  /// The line height of an image rendered ahead of time that differs from `style` only in size,
  /// at least its line height and at most twice that; 0 when there is none.
  int AdoptedLarger(const TextStyle& style) const;

  /// The image of `style` for (owner, part); `texture`: make sure it has a texture. Valid until
  /// the next Get for the same key or EndFrame.
  TextImage Get(const void* owner, int part, const TextStyle& style, bool texture = true);
  void EndFrame();

 private:
  struct Entry {
    TextStyle style;
    TextImage image;
    std::uint64_t lastFrame = 0;
  };
  TextImage Build(const TextStyle& style);
  static void Free(TextImage& image);

  SDL_Renderer* renderer_;
  FontLibrary* fonts_;
  bool software_;
  std::map<std::pair<const void*, int>, Entry> entries_;
  std::vector<std::pair<TextStyle, SDL_Surface*>> adopted_;
  std::uint64_t frame_ = 1;
};

}  // namespace ss
