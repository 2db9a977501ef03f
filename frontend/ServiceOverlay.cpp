/*
 * Draws the advert card and the banner over the game, and takes input while the card is up.
 * Visibility and the card's age live in the services; the overlay itself remembers just whether a
 * press began on the close button. Advance ages the card, and CloseShown turns that age into the
 * one answer that Pointer, Escape and DrawCard share, so the button reacts exactly when it is
 * drawn. Positions are logical pixels in the view and pass through the Letterbox to become output
 * pixels.
 */
#include "frontend/ServiceOverlay.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Translate.h"
#include "platform/services/AdService.h"
#include "platform/services/MobileServices.h"
#include "frontend/ShapeCache.h"
#include "frontend/SpriteCache.h"
#include "frontend/TextCache.h"

namespace ss {

namespace {

// The close button, logical pixels: big enough for a small finger (76 px are 50 dp in the
// smallest window, 360x640, where a logical pixel is 2/3 of a point).
constexpr float kCloseX = 424, kCloseY = 40, kCloseSize = 76;
// With 12 pixels added on each side, the 76-pixel button answers taps from 412 to 512 across and
// from 28 to 128 down.
constexpr float kCloseSlop = 12;  ///< extra reach around the button for taps

bool InClose(Vec2 p) {
  return p.x >= kCloseX - kCloseSlop && p.x <= kCloseX + kCloseSize + kCloseSlop && p.y >= kCloseY - kCloseSlop &&
         p.y <= kCloseY + kCloseSize + kCloseSlop;
}

}  // namespace

bool ServiceOverlay::CloseShown(const AdService& ads) { return ads.cardAge >= kCloseDelay; }

// Age grows by the dt the caller passes and only while the card is visible, so a hidden card does
// not use up its delay.
void ServiceOverlay::Advance(AdService& ads, float dt) {
  if (ads.CardVisible()) ads.cardAge += dt;
}

bool ServiceOverlay::Pointer(AdService& ads, InputEvent::Kind kind, Vec2 p) {
  // Disarming here keeps a press left unfinished on one card from closing the next one.
  if (!ads.CardVisible()) {
    closeArmed_ = false;
    return false;
  }
  if (kind == InputEvent::Kind::PointerDown) closeArmed_ = CloseShown(ads) && InClose(p);
  if (kind == InputEvent::Kind::PointerUp) {
    if (closeArmed_ && InClose(p)) ads.CloseCard();
    closeArmed_ = false;
  }
  return true;
}

// Before the button shows, the key is still reported as taken although the card stays, so the
// caller does not act on it as well.
bool ServiceOverlay::Escape(AdService& ads) {
  if (!ads.CardVisible()) return false;
  if (CloseShown(ads)) ads.CloseCard();
  return true;
}

// Draws one line of text centred on a logical point. `part` goes to the text cache along with this
// object, and each text drawn here has its own number, which new texts should keep to.
void ServiceOverlay::Text(int part, const char* text, float linePx, Color color, Vec2 centre, const Letterbox& box,
                          bool bold, Color outline) {
  TextStyle style;
  style.text = text;
  style.linePx = static_cast<int>(std::lround(linePx * box.scale));
  style.color = color;
  style.outline = outline;
  style.bold = bold;
  const TextImage img = texts_->Get(this, part, style);
  if (!img.texture) return;
  // Whole-pixel corners and the image's own size let the text be copied without resampling, which
  // would blur it.
  const Vec2 c = box.ToOutput(centre);
  const SDL_FRect dst{std::round(c.x - img.width / 2.0f), std::round(c.y - img.height / 2.0f), static_cast<float>(img.width),
                      static_cast<float>(img.height)};
  // Colour and alpha modulation stay on a texture between uses, so they are reset. The text's
  // colour is already part of the style.
  SDL_SetTextureColorMod(img.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(img.texture, 255);
  SDL_RenderCopyF(renderer_, img.texture, nullptr, &dst);
}

void ServiceOverlay::Draw(const AdService& ads, const MobileServices& mobile, const Letterbox& box) {
  if (mobile.BannerVisible()) DrawBanner(box);
  if (ads.CardVisible()) DrawCard(ads, box);  // the card covers the banner too
}

// The strip covers logical rows 880 to 960, and the gold edge takes the first 4 of them. The
// text's extra 2 pixels centre it in the remaining 76, at 922.
void ServiceOverlay::DrawBanner(const Letterbox& box) {
  const float top = Engine::kViewSize.y - kBannerHeight;
  const Vec2 at = box.ToOutput({0, top});
  const SDL_FRect strip{at.x, at.y, box.width, kBannerHeight * box.scale};
  SDL_SetRenderDrawColor(renderer_, 0x2b, 0x2d, 0x42, 255);
  SDL_RenderFillRectF(renderer_, &strip);
  SDL_SetRenderDrawColor(renderer_, 0xff, 0xd1, 0x66, 255);
  // At least one output pixel thick, so the edge does not vanish in a small window.
  const SDL_FRect edge{at.x, at.y, box.width, std::max(1.0f, 4 * box.scale)};
  SDL_RenderFillRectF(renderer_, &edge);
  Text(10, Tr("Sum Splash — more games coming soon"), 30, Color::White(), {Engine::kViewSize.x / 2, top + kBannerHeight / 2 + 2},
       box, true);
}

// Paints from back to front, since later drawing covers earlier: backdrop, card, tag, texts, art,
// sums, then the button or the countdown. Panel sizes are in output pixels and so are multiplied
// by the scale here, while positions go through ToOutput.
void ServiceOverlay::DrawCard(const AdService& ads, const Letterbox& box) {
  const float s = box.scale;
  // Backdrop over the whole view, then the card itself.
  SDL_SetRenderDrawColor(renderer_, 0x1d, 0x1e, 0x2c, 235);
  const SDL_FRect all{box.x, box.y, box.width, box.height};
  SDL_RenderFillRectF(renderer_, &all);
  Panel card;
  // Placed at (20, 20), the card leaves a margin of 20 on all sides of the 540 x 960 view.
  card.width = 500 * s;
  card.height = 920 * s;
  card.radius = 36 * s;
  card.fill = Color::Hex(0xfff8e7);
  card.stroke = Color::Hex(0xffd166);
  card.strokeWidth = 8 * s;
  const Vec2 cardAt = box.ToOutput({20, 20});
  shapes_->Draw(card, cardAt.x, cardAt.y);

  // The "Advert" tag: a child must always be able to tell this is not the game.
  Panel tag;
  tag.width = (ads.TestMode() ? 210 : 140) * s;
  tag.height = 52 * s;
  tag.radius = 26 * s;
  tag.fill = Color::Hex(0xffd166);
  const Vec2 tagAt = box.ToOutput({48, 50});
  shapes_->Draw(tag, tagAt.x, tagAt.y);
  // Dividing by the scale brings the tag's width back to logical pixels, which Text expects: the
  // centre is 48 + 70 = 118, or 48 + 105 = 153 in test mode.
  Text(1, ads.TestMode() ? Tr("Test advert") : Tr("Advert"), 34, Color::Hex(0x2b2d42), {48 + tag.width / s / 2, 76}, box, true);

  Text(2, "Sum Splash", 104, Color::Hex(0xef476f), {270, 250}, box, true, Color::White());
  Text(3, Tr("More games coming soon!"), 46, Color::Hex(0x2b2d42), {270, 740}, box, false);
  Text(4, Tr("Paint, splash and count with us."), 32, Color::Hex(0x5c677d), {270, 800}, box, false);

  // The game's own art, in bright paints.
  struct Art {
    const char* asset;
    const char* paint;
    float x, y, w, h, angle;
  };
  // x and y are the middle of each picture, w and h the box it must fit, and the angle is in
  // clockwise degrees.
  static const Art kArt[] = {{"bucket_large", "#06d6a0", 150, 520, 170, 170, 0},
                             {"bucket_medium", "#118ab2", 390, 545, 130, 130, 0},
                             {"brush_rainbow", "", 270, 470, 110, 220, 18}};
  for (const Art& a : kArt) {
    const SpriteImage img = sprites_->Get({a.asset, a.paint}, a.w * s, a.h * s);
    SDL_Texture* t = img.texture;
    if (!t) continue;
    const int tw = img.width, th = img.height;
    // The cached image may differ in size or shape from the box, so one factor scales both sides:
    // a 200 x 100 image in a 170 x 170 box gets 0.85 and is drawn 170 x 85.
    const float fit = std::min(a.w * s / tw, a.h * s / th);
    const Vec2 c = box.ToOutput({a.x, a.y});
    const SDL_FRect dst{c.x - tw * fit / 2, c.y - th * fit / 2, tw * fit, th * fit};
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_RenderCopyExF(renderer_, t, nullptr, &dst, a.angle, nullptr, SDL_FLIP_NONE);
  }
  // Sums on the buckets' labels, as in the game.
  Text(6, "2 + 3", 40, Color::Hex(0x2b2d42), {150, 527}, box, true);
  Text(7, "5", 34, Color::Hex(0x2b2d42), {390, 549}, box, true);

  if (CloseShown(ads)) {
    Panel close;
    close.width = close.height = kCloseSize * s;
    close.radius = kCloseSize * s / 2;
    close.fill = Color::Hex(0x2b2d42);
    close.stroke = Color::White();
    close.strokeWidth = 4 * s;
    close.cross = true;
    const Vec2 at = box.ToOutput({kCloseX, kCloseY});
    shapes_->Draw(close, at.x, at.y);
  } else {
    // Rounding up counts 3, 2, 1: an age of 0.5 shows 3 and an age of 2.2 shows 1, so 0 is not
    // shown before the button appears.
    const int left = static_cast<int>(std::ceil(kCloseDelay - ads.cardAge));
    const std::string wait = std::to_string(std::max(1, left));
    Panel dot;
    dot.width = dot.height = 52 * s;
    dot.radius = 26 * s;
    dot.fill = Color::Hex(0xd9dde4);
    // Half the size difference, 12, is added both ways, so the smaller dot shares its centre,
    // (462, 78), with the button that replaces it.
    const Vec2 at = box.ToOutput({kCloseX + (kCloseSize - 52) / 2, kCloseY + (kCloseSize - 52) / 2});
    shapes_->Draw(dot, at.x, at.y);
    Text(5, wait.c_str(), 34, Color::Hex(0x5c677d), {kCloseX + kCloseSize / 2, kCloseY + kCloseSize / 2}, box, true);
  }
}

}  // namespace ss
