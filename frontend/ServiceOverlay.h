#pragma once
// The house advert card and the house banner, drawn over the game when their services show them.
// The card fills the view, says "Advert" ("Test advert" in test mode) and takes every pointer
// event while it is up; its close button appears kCloseDelay seconds after it opened, and a tap
// on it (press and release inside) closes the card. The banner is a strip along the bottom edge
// kBannerHeight logical pixels tall; the game keeps its controls above it.
#include "platform/core/Input.h"
#include "platform/draw/Letterbox.h"

struct SDL_Renderer;

namespace ss {

class AdService;
class MobileServices;
class ShapeCache;
class SpriteCache;
class TextCache;

class ServiceOverlay {
 public:
  static constexpr float kCloseDelay = 3.0f;     ///< seconds
  static constexpr float kBannerHeight = 80.0f;  ///< logical pixels

  ServiceOverlay(SpriteCache& sprites, TextCache& texts, ShapeCache& shapes, SDL_Renderer* renderer)
      : sprites_(&sprites), texts_(&texts), shapes_(&shapes), renderer_(renderer) {}

  /// Offers a pointer event (logical pixels) to the card. True when the card is up and took it.
  bool Pointer(AdService& ads, InputEvent::Kind kind, Vec2 logical);
  /// Escape closes the card once its close button shows. True when the card is up and took it.
  bool Escape(AdService& ads);
  /// The card's age advances with game time only (it holds while the game is paused).
  static void Advance(AdService& ads, float dt);
  static bool CloseShown(const AdService& ads);

  void Draw(const AdService& ads, const MobileServices& mobile, const Letterbox& box);

 private:
  void DrawCard(const AdService& ads, const Letterbox& box);
  void DrawBanner(const Letterbox& box);
  void Text(int part, const char* text, float linePx, Color color, Vec2 centre, const Letterbox& box, bool bold,
            Color outline = {0, 0, 0, 0});

  SpriteCache* sprites_;
  TextCache* texts_;
  ShapeCache* shapes_;
  SDL_Renderer* renderer_;
  bool closeArmed_ = false;
};

}  // namespace ss
