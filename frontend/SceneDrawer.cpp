#include "frontend/SceneDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Animator.h"
#include "platform/media/Button.h"
#include "platform/media/Camera.h"
#include "platform/media/InputField.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "platform/media/TrailEmitter.h"
#include "frontend/ShapeCache.h"
#include "frontend/SoftRaster.h"
#include "frontend/SpriteCache.h"
#include "frontend/TextCache.h"

namespace ss {
namespace {

constexpr float kPressedScale = 0.94f;
// Software renderer: a look must hold this many frames before a variant is made for it, and at
// most this many variants are made per frame (the rest wait, drawn the slow way meanwhile).
constexpr int kStillFrames = 4;
constexpr int kVariantsPerFrame = 8;
constexpr float kPressedShade = 0.8f;
// A scene without a camera is seen as through a default one at the origin.
constexpr float kDefaultPixelsPerUnit = 960.0f / 10.0f;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

void SetMod(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(t, Byte(c.a));
}

void Copy(SDL_Renderer* r, SDL_Texture* t, const SDL_FRect& dst, float angle, const SDL_FPoint* pivot, int flip) {
  if (angle == 0 && flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(r, t, nullptr, &dst);  // the plain copy is much cheaper in software
  else
    SDL_RenderCopyExF(r, t, nullptr, &dst, angle, pivot, static_cast<SDL_RendererFlip>(flip));
}

struct Item {
  int order;
  enum class Kind { Sprite, Label, Field, Trail } kind;
  const Component* component;
  Vec2 raster{};  ///< sprites: the raster size to draw with
};

// A size animation settles on an exact raster after this many frames at one size; a growing one
// rasterises with this much headroom so it does not rasterise every frame.
constexpr int kSettleFrames = 8;
constexpr float kGrowHeadroom = 1.25f;

// The sprite's box in output pixels before any animation (what its raster is made for).
Vec2 RasterSize(const SpriteDisplay& s, const ViewMapping& view, const Letterbox& box) {
  const Vec3 lossy = s.Object().LossyScale();
  const float k = view.pixelsPerUnit * box.scale;
  return {std::fabs(s.size.x * lossy.x) * k, std::fabs(s.size.y * lossy.y) * k};
}

// How a label is rendered at this view and letterbox; false when it draws nothing.
bool StyleOf(const TextLabel& l, const ViewMapping& view, const Letterbox& box, TextStyle& style) {
  if (l.text.empty()) return false;
  const Vec3 lossy = l.Object().LossyScale();
  const float k = view.pixelsPerUnit * box.scale;
  style.text = l.text;
  style.linePx = static_cast<int>(std::lround(l.size * std::fabs(lossy.y) * k));
  if (style.linePx < 1) return false;
  style.color = l.color;
  style.outline = l.outline;
  style.bold = l.bold;
  style.wrapPx = l.wrapWidth > 0 ? static_cast<int>(std::lround(l.wrapWidth * std::fabs(lossy.x) * k)) : 0;
  style.align = l.align == TextLabel::Align::Left ? 0 : l.align == TextLabel::Align::Center ? 1 : 2;
  return true;
}

}  // namespace

std::vector<TextStyle> SceneDrawer::LabelStyles(const Scene& scene, const Letterbox& box) {
  const ViewMapping view = ViewMapping::Of(scene);
  std::vector<TextStyle> styles;
  for (const auto& o : scene.Objects()) {
    if (!o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components())
      if (const auto* l = dynamic_cast<const TextLabel*>(c.get())) {
        TextStyle style;
        if (StyleOf(*l, view, box, style)) styles.push_back(std::move(style));
      }
  }
  return styles;
}

void SceneDrawer::ForEachRaster(const Scene& scene, const Letterbox& box,
                                const std::function<void(const Sprite&, float, float)>& visit) {
  const ViewMapping view = ViewMapping::Of(scene);
  for (const auto& o : scene.Objects()) {
    if (!o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components()) {
      const auto* s = dynamic_cast<const SpriteDisplay*>(c.get());
      if (!s || !s->visible || s->sprite.Empty()) continue;
      const Vec2 px = RasterSize(*s, view, box);
      if (px.x >= 0.5f && px.y >= 0.5f) visit(s->sprite, px.x, px.y);
    }
  }
}

ViewMapping ViewMapping::Of(const Scene& scene) {
  ViewMapping v;
  if (const Camera* cam = Camera::Main(scene)) {
    v.cameraPosition = cam->Object().Position();
    v.pixelsPerUnit = cam->PixelsPerUnit();
  } else {
    v.pixelsPerUnit = kDefaultPixelsPerUnit;
  }
  return v;
}

Vec2 ViewMapping::ToLogical(Space space, Vec2 p) const {
  const Vec2 rel = space == Space::World ? Vec2{p.x - cameraPosition.x, p.y - cameraPosition.y} : p;
  return {Engine::kViewSize.x / 2 + rel.x * pixelsPerUnit, Engine::kViewSize.y / 2 - rel.y * pixelsPerUnit};
}

SceneDrawer::Look SceneDrawer::LookOf(const GameObject& o) const {
  Look look{o.Position().XY()};
  // Innermost first: each animator or held button scales the look about its own object.
  for (const GameObject* a = &o; a; a = a->Parent()) {
    const Animator* anim = a->Get<Animator>();
    const Button* button = a->Get<Button>();
    const bool pressed = button && button->Pressed();
    if (!anim && !pressed) continue;
    const Vec2 pivot = a->Position().XY();
    if (anim) {
      look.position = pivot + (look.position - pivot) * anim->Scale() + anim->Offset();
      look.scale *= anim->Scale();
      look.tint = look.tint * anim->Tint();
    }
    if (pressed) {
      look.position = pivot + (look.position - pivot) * kPressedScale;
      look.scale *= kPressedScale;
      look.tint = look.tint * Color{kPressedShade, kPressedShade, kPressedShade, 1};
    }
  }
  return look;
}

void SceneDrawer::Draw(const Scene& scene, const Letterbox& box, double wallSeconds) {
  box_ = box;
  view_ = ViewMapping::Of(scene);
  const Camera* cam = Camera::Main(scene);
  const Color bg = cam ? cam->background : Camera{}.background;

  // Opaque fills, one pass over each pixel: blending them would cost the software renderer a
  // full frame of work for nothing.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderSetClipRect(renderer_, nullptr);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const SDL_Rect clip{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width),
                      static_cast<int>(box.height)};
  if (clip.x > 0 || clip.y > 0 || clip.w < ow || clip.h < oh) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the bars
    SDL_RenderClear(renderer_);
  }
  // A camera with a clear background leaves the view to the scene, which covers it itself.
  if (bg.a > 0) {
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderFillRect(renderer_, &clip);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, &clip);
  queued_ = true;

  std::vector<Item> items;
  items.reserve(scene.Objects().size());
  for (const auto& o : scene.Objects()) {
    if (!o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components()) {
      const Component* p = c.get();
      if (auto* s = dynamic_cast<const SpriteDisplay*>(p)) items.push_back({s->sortingOrder, Item::Kind::Sprite, p});
      else if (auto* l = dynamic_cast<const TextLabel*>(p)) items.push_back({l->sortingOrder, Item::Kind::Label, p});
      else if (auto* f = dynamic_cast<const InputField*>(p)) items.push_back({f->sortingOrder, Item::Kind::Field, p});
      else if (auto* t = dynamic_cast<const TrailEmitter*>(p)) items.push_back({t->sortingOrder, Item::Kind::Trail, p});
    }
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
  // Every raster this frame needs is started side by side before the first is drawn.
  for (Item& item : items) {
    if (item.kind != Item::Kind::Sprite) continue;
    const auto& sd = *static_cast<const SpriteDisplay*>(item.component);
    if (!sd.visible || sd.sprite.Empty()) continue;
    bool same = false;
    item.raster = RasterFor(sd, RasterSize(sd, view_, box_), same);
    if (!same && item.raster.x >= 0.5f && item.raster.y >= 0.5f) sprites_->Prefetch(sd.sprite, item.raster.x, item.raster.y);
  }

  ++frame_;
  variantsMade_ = 0;
  // Forget what was not drawn lately (objects gone); pointers may be reused by new ones.
  if (frame_ % 120 == 0) {
    std::erase_if(spriteState_, [this](const auto& kv) { return kv.second.frame + 1 < frame_; });
    std::erase_if(textState_, [this](const auto& kv) { return kv.second.frame + 1 < frame_; });
  }
  const double now = scene.GetEngine().GetClock().time;
  for (const Item& item : items) {
    switch (item.kind) {
      case Item::Kind::Sprite: DrawSprite(*static_cast<const SpriteDisplay*>(item.component), item.raster); break;
      case Item::Kind::Label: DrawLabel(*static_cast<const TextLabel*>(item.component)); break;
      case Item::Kind::Field: DrawField(*static_cast<const InputField*>(item.component), wallSeconds); break;
      case Item::Kind::Trail: DrawTrail(*static_cast<const TrailEmitter*>(item.component), now); break;
    }
  }
}

void SceneDrawer::Flush() {
  if (queued_) SDL_RenderFlush(renderer_);
  queued_ = false;
}

void SceneDrawer::Blit(SDL_Surface* image, float cx, float cy) {
  Flush();
  // The renderer sets the surface's clip as it runs its own drawing; direct blits set theirs.
  const SDL_Rect clip{static_cast<int>(box_.x), static_cast<int>(box_.y), static_cast<int>(box_.width),
                      static_cast<int>(box_.height)};
  SDL_SetClipRect(target_, &clip);
  SDL_Rect dst{static_cast<int>(std::lround(cx - image->w / 2.0f)), static_cast<int>(std::lround(cy - image->h / 2.0f)),
               image->w, image->h};
  SDL_BlitSurface(image, nullptr, target_, &dst);
}

Vec2 SceneDrawer::RasterFor(const SpriteDisplay& s, Vec2 want, bool& same) {
  auto [it, added] = spriteState_.try_emplace(&s);
  SpriteState& st = it->second;
  const bool known = !added && st.frame + 1 == frame_ && st.sprite == s.sprite;
  Sized next{want, want, 0};
  if (!known) {
    st.sprite = s.sprite;
    st.look = {};
    // New on screen, often mid-animation (popping in): a bigger raster of it may already exist.
    if (const auto larger = sprites_->LargerRaster(s.sprite, want.x, want.y)) next.raster = *larger;
  } else {
    const Sized& last = st.size;
    next.still = last.want == want ? last.still + 1 : 0;
    next.raster = last.raster;
    const bool settled = SpriteCache::Bucket(last.raster.x) == SpriteCache::Bucket(want.x) &&
                         SpriteCache::Bucket(last.raster.y) == SpriteCache::Bucket(want.y);
    if (next.still >= kSettleFrames) next.raster = want;
    else if (settled) next.raster = last.raster;
    else if (want.x > last.raster.x || want.y > last.raster.y) next.raster = want * kGrowHeadroom;
    else if (want.x < last.raster.x * 0.5f || want.y < last.raster.y * 0.5f) next.raster = want;
  }
  same = known && SpriteCache::Bucket(next.raster.x) == SpriteCache::Bucket(st.size.raster.x) &&
         SpriteCache::Bucket(next.raster.y) == SpriteCache::Bucket(st.size.raster.y);
  st.size = next;
  st.frame = frame_;
  return next.raster;
}

void SceneDrawer::DrawSprite(const SpriteDisplay& s, Vec2 raster) {
  if (!s.visible || s.sprite.Empty()) return;
  const GameObject& o = s.Object();
  const Vec3 lossy = o.LossyScale();
  // Rasterised at the size without the animation's scale, so a pulse does not rasterise anew.
  const Vec2 want = RasterSize(s, view_, box_);
  const float w = raster.x, h = raster.y;
  if (w < 0.5f || h < 0.5f || want.x < 0.5f || want.y < 0.5f) return;
  // The raster may be bigger than wanted while a size animates: it is drawn scaled then.
  const float shrink = std::min(want.x / w, want.y / h);
  const bool exact = SpriteCache::Bucket(w) == SpriteCache::Bucket(want.x) && SpriteCache::Bucket(h) == SpriteCache::Bucket(want.y);
  SpriteImage img = sprites_->Get(s.sprite, w, h, !target_);
  if (!img.texture && !img.surface) return;
  const Look look = LookOf(o);
  const Vec2 c = ToOutput(s.space, look.position);
  int flip = SDL_FLIP_NONE;
  if (lossy.x < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (lossy.y < 0) flip |= SDL_FLIP_VERTICAL;
  // Our angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
  const float angle = -o.Rotation();
  const Color tint = s.tint * look.tint;

  if (target_ && img.surface && look.scale == 1 && exact) {
    SpriteVariant v;
    v.degrees = ((static_cast<int>(std::lround(angle / 2)) * 2 % 360) + 360) % 360;
    v.flipX = (flip & SDL_FLIP_HORIZONTAL) != 0;
    v.flipY = (flip & SDL_FLIP_VERTICAL) != 0;
    v.rgba = static_cast<std::uint32_t>(Byte(tint.r)) << 24 | static_cast<std::uint32_t>(Byte(tint.g)) << 16 |
             static_cast<std::uint32_t>(Byte(tint.b)) << 8 | Byte(tint.a);
    if (v == SpriteVariant{}) {
      Blit(img.surface, c.x, c.y);
      return;
    }
    Held& held = spriteState_[&s].look;  // RasterFor made the entry this frame
    held.frames = held.key == v.Key() ? held.frames + 1 : 1;
    held.key = v.Key();
    const bool mayMake = held.frames >= kStillFrames && variantsMade_ < kVariantsPerFrame;
    const std::uint64_t before = sprites_->Made();
    if (const SpriteImage var = sprites_->Variant(s.sprite, w, h, v, mayMake); var.surface) {
      if (sprites_->Made() != before) ++variantsMade_;
      Blit(var.surface, c.x, c.y);
      return;
    }
  }
  if (!img.texture) img = sprites_->Get(s.sprite, w, h, true);
  if (!img.texture) return;
  // The drawing keeps its own proportions inside the sprite's box (the checker fills the box).
  const float fit = img.placeholder ? 1 : std::min(w / img.width, h / img.height);
  float dw = img.placeholder ? want.x : img.width * fit * shrink, dh = img.placeholder ? want.y : img.height * fit * shrink;
  if (target_ && !img.placeholder && exact) {
    dw = static_cast<float>(img.width);  // the raster's own size, as the blits draw it
    dh = static_cast<float>(img.height);
  }
  dw *= look.scale;
  dh *= look.scale;
  const SDL_FRect dst{c.x - dw / 2, c.y - dh / 2, dw, dh};
  SetMod(img.texture, tint);
  if (target_ && angle != 0) {
    // Smooth turning costs the software renderer many plain copies; a sprite that keeps turning
    // is in motion, where the unsmoothed edge does not show.
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(img.texture, &mode);
    SDL_SetTextureScaleMode(img.texture, SDL_ScaleModeNearest);
    Copy(renderer_, img.texture, dst, angle, nullptr, flip);
    SDL_RenderFlush(renderer_);  // the scale mode is read when the copy runs
    SDL_SetTextureScaleMode(img.texture, mode);
    return;
  }
  Copy(renderer_, img.texture, dst, angle, nullptr, flip);
  queued_ = true;
}

int SceneDrawer::LinePxFor(const TextLabel& l, const TextStyle& wanted) {
  const int want = wanted.linePx;
  SizedText next{want, want, 0, frame_};
  auto [it, added] = textState_.try_emplace(&l);
  if (!added && it->second.frame + 1 == frame_) {
    const SizedText& last = it->second;
    next.still = last.want == want ? last.still + 1 : 0;
    next.linePx = last.linePx;
    if (next.still >= kSettleFrames) next.linePx = want;
    else if (want > last.linePx) next.linePx = static_cast<int>(std::ceil(want * kGrowHeadroom));
    else if (want < last.linePx / 2) next.linePx = want;
  } else if (const int larger = texts_->AdoptedLarger(wanted)) {
    next.linePx = larger;
  }
  it->second = next;
  return next.linePx;
}

void SceneDrawer::DrawLabel(const TextLabel& l) {
  TextStyle style;
  if (!StyleOf(l, view_, box_, style)) return;
  const GameObject& o = l.Object();
  // An image rendered at another line height is drawn scaled to the wanted one.
  const int want = style.linePx;
  style.linePx = LinePxFor(l, style);
  const float shrink = static_cast<float>(want) / style.linePx;
  if (style.wrapPx > 0) style.wrapPx = static_cast<int>(std::lround(style.wrapPx / shrink));
  const Look look = LookOf(o);
  const float angle = -o.Rotation();
  // A blit draws the image at its own size, so only an image of the wanted size is blitted.
  const bool blit = target_ && shrink == 1 && look.scale == 1 && angle == 0 && look.tint == Color::White();
  const TextImage img = texts_->Get(&l, 0, style, !blit);
  if (!img.texture && !img.surface) return;
  const float w = img.width * shrink * look.scale, h = img.height * shrink * look.scale;
  const Vec2 anchor = ToOutput(l.space, look.position);
  const float left = style.align == 0 ? anchor.x : style.align == 1 ? anchor.x - w / 2 : anchor.x - w;
  if (blit) {
    Blit(img.surface, left + w / 2, anchor.y);
    return;
  }
  const SDL_FRect dst{left, anchor.y - h / 2, w, h};
  const SDL_FPoint pivot{anchor.x - left, h / 2};
  SetMod(img.texture, look.tint);
  Copy(renderer_, img.texture, dst, angle, &pivot, SDL_FLIP_NONE);
  queued_ = true;
}

void SceneDrawer::DrawField(const InputField& f, double wallSeconds) {
  const GameObject& o = f.Object();
  const Vec3 lossy = o.LossyScale();
  const Look look = LookOf(o);
  const float w = UnitsToPixels(std::fabs(f.size.x * lossy.x)) * look.scale;
  const float h = UnitsToPixels(std::fabs(f.size.y * lossy.y)) * look.scale;
  if (w < 2 || h < 2) return;
  const Vec2 c = ToOutput(f.space, look.position);
  const float left = c.x - w / 2, top = c.y - h / 2;
  Panel panel;
  panel.width = w;
  panel.height = h;
  panel.radius = h * 0.3f;
  panel.fill = Color::White();
  panel.stroke = f.focused ? Color::Hex(0x3a86ff) : Color::Hex(0x8d99ae);
  panel.strokeWidth = std::max(2.0f, h * (f.focused ? 0.08f : 0.05f));
  shapes_->Draw(panel, left, top);
  queued_ = true;

  const bool empty = f.text.empty();
  TextStyle style;
  style.text = empty ? f.placeholder : f.text;
  style.linePx = static_cast<int>(std::lround(UnitsToPixels(f.textSize * std::fabs(lossy.y)) * look.scale));
  style.color = empty ? Color::Hex(0x5c677d) : Color::Hex(0x2b2d42);  // the hint, paler than typing yet 5.7:1 on white
  const TextImage img = texts_->Get(&f, empty ? 1 : 0, style);
  const float pad = std::max(4.0f, h * 0.25f);
  // The caret stays in view: a long text shows its end.
  const float inner = w - 2 * pad;
  const float textW = empty ? 0 : static_cast<float>(img.width);
  const float x = left + pad - std::max(0.0f, textW - inner + 4);

  SDL_Rect old;
  SDL_RenderGetClipRect(renderer_, &old);
  SDL_Rect in{static_cast<int>(left + pad / 2), static_cast<int>(top), static_cast<int>(w - pad), static_cast<int>(h)};
  SDL_Rect clip = in;
  if (!SDL_RectEmpty(&old)) SDL_IntersectRect(&old, &in, &clip);
  SDL_RenderSetClipRect(renderer_, &clip);
  if (img.texture) {
    const SDL_FRect dst{x, c.y - img.height / 2.0f, static_cast<float>(img.width), static_cast<float>(img.height)};
    SetMod(img.texture, look.tint);
    SDL_RenderCopyF(renderer_, img.texture, nullptr, &dst);
  }
  if (f.focused && std::fmod(wallSeconds, 1.0) < 0.6) {
    const float caretH = style.linePx * 0.75f;
    const SDL_FRect caret{x + textW + 1, c.y - caretH / 2, std::max(2.0f, style.linePx * 0.07f), caretH};
    SDL_SetRenderDrawColor(renderer_, 0x2b, 0x2d, 0x42, 255);
    SDL_RenderFillRectF(renderer_, &caret);
  }
  SDL_RenderSetClipRect(renderer_, SDL_RectEmpty(&old) ? nullptr : &old);
}

void SceneDrawer::DrawTrail(const TrailEmitter& t, double now) {
  const auto& points = t.Points();
  if (points.size() < 2 || t.lifetime <= 0) return;
  const Color tint = t.color * LookOf(t.Object()).tint;
  const std::size_t n = points.size();
  std::vector<Vec2> at(n);
  for (std::size_t i = 0; i < n; ++i) at[i] = ToOutput(Space::World, points[i].position);
  std::vector<SDL_Vertex> verts(2 * n);
  Vec2 normal{0, 1};
  for (std::size_t i = 0; i < n; ++i) {
    // The newest point is the head: full width and colour; older points thin out and fade.
    const float life = std::clamp(1.0f - static_cast<float>((now - points[i].time) / t.lifetime), 0.0f, 1.0f);
    const Vec2 d = at[std::min(i + 1, n - 1)] - at[i == 0 ? 0 : i - 1];
    if (const float len = d.Length(); len > 1e-3f) normal = {-d.y / len, d.x / len};
    const float half = UnitsToPixels(t.width) * life / 2;
    const SDL_Color col{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a * life)};
    verts[2 * i] = {{at[i].x + normal.x * half, at[i].y + normal.y * half}, col, {0, 0}};
    verts[2 * i + 1] = {{at[i].x - normal.x * half, at[i].y - normal.y * half}, col, {0, 0}};
  }
  if (target_) {
    // SDL's software triangles blend colour per pixel; one flat colour per segment, filled
    // directly, is many times cheaper and looks the same at this size.
    Flush();
    const SDL_Rect clip{static_cast<int>(box_.x), static_cast<int>(box_.y), static_cast<int>(box_.width),
                        static_cast<int>(box_.height)};
    auto at2 = [&](int k) { return Vec2{verts[k].position.x, verts[k].position.y}; };
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
      const int a = 2 * i;
      const float alpha = (verts[a].color.a + verts[a + 2].color.a) / 2.0f / 255.0f;
      const Vec2 quad[4] = {at2(a), at2(a + 1), at2(a + 3), at2(a + 2)};
      FillPolygon(target_, clip, quad, 4, {tint.r, tint.g, tint.b, alpha});
    }
    return;
  }
  std::vector<int> idx;
  idx.reserve(6 * (n - 1));
  for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
    const int a = 2 * i;
    idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

}  // namespace ss
