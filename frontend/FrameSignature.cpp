/*
 * Folds the values a frame is drawn from into one 64-bit number, so the frontend can tell a still
 * picture by comparing it with the previous frame's. A running hash takes the letterbox, the
 * camera, the advert card and banner, then the active objects in scene order with their
 * components. The order of mixing is part of the result, so a reordered scene counts as a change.
 */
#include "frontend/FrameSignature.h"

#include <cmath>
#include <cstring>
#include <string>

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
#include "platform/draw/Letterbox.h"

namespace ss {

namespace {

// FNV-1a over the bytes of each value mixed in.
struct Hash {
  std::uint64_t h = 1469598103934665603ULL;
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    // Unsigned overflow wraps by definition, and multiplying after each byte makes its position
    // count.
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  }
  void F(float v) { Bytes(&v, sizeof v); }
  void D(double v) { Bytes(&v, sizeof v); }
  void I(std::int64_t v) { Bytes(&v, sizeof v); }
  void S(const std::string& s) {
    // The length goes first to keep neighbouring strings apart: "ab", "c" and "a", "bc" would
    // otherwise mix the same bytes.
    I(static_cast<std::int64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  void C(Color c) { F(c.r), F(c.g), F(c.b), F(c.a); }
  void V(Vec2 v) { F(v.x), F(v.y); }
  void V(Vec3 v) { F(v.x), F(v.y), F(v.z); }
};

}  // namespace

std::uint64_t FrameSignature(const Scene& scene, const AdService& ads, const MobileServices& mobile,
                             const Letterbox& box, double wallSeconds) {
  Hash h;
  h.F(box.x), h.F(box.y), h.F(box.width), h.F(box.height);
  if (const Camera* cam = Camera::Main(scene)) {
    h.V(cam->Object().Position());
    h.F(cam->orthographicSize);
    h.C(cam->background);
  }
  h.I(ads.CardVisible());
  if (ads.CardVisible()) h.F(ads.cardAge);
  h.I(mobile.BannerVisible());
  for (const auto& o : scene.Objects()) {
    if (!o->ActiveInHierarchy()) continue;
    // The address stands for identity, so signatures compare only within one run of the program.
    h.I(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(o.get())));
    h.V(o->Position());
    h.F(o->Rotation());
    h.V(o->LossyScale());
    for (const auto& c : o->Components()) {
      if (const auto* s = As<SpriteDisplay>(c.get())) {
        h.S(s->sprite.asset), h.S(s->sprite.paint), h.C(s->tint), h.V(s->size);
        h.I(s->sortingOrder), h.I(s->visible), h.I(static_cast<int>(s->space));
      } else if (const auto* l = As<TextLabel>(c.get())) {
        h.S(l->text), h.F(l->size), h.C(l->color), h.C(l->outline), h.F(l->wrapWidth), h.V(l->fit);
        h.I(static_cast<int>(l->align)), h.I(l->bold), h.I(l->sortingOrder), h.I(static_cast<int>(l->space));
      } else if (const auto* f = As<InputField>(c.get())) {
        h.S(f->text), h.S(f->placeholder), h.I(f->focused), h.V(f->size), h.F(f->textSize);
        h.I(f->sortingOrder), h.I(static_cast<int>(f->space));
        // Wall time enters as the caret's on or off state, so a focused field changes the
        // signature when the caret flips, not each frame.
        if (f->focused) h.I(InputField::CaretOn(wallSeconds));
      } else if (const auto* t = As<TrailEmitter>(c.get())) {
        h.I(static_cast<std::int64_t>(t->Points().size()));
        h.C(t->color), h.F(t->width), h.F(t->lifetime), h.I(t->sortingOrder);
        // With points left, the engine's clock keeps the signature moving; an empty trail lets the
        // picture settle.
        if (!t->Points().empty()) h.D(scene.GetEngine().GetClock().time);
      } else if (const auto* b = As<Button>(c.get())) {
        h.I(b->Pressed());
      } else if (const auto* a = As<Animator>(c.get())) {
        h.C(a->Tint()), h.F(a->Scale()), h.V(a->Offset());
      }
    }
  }
  return h.h;
}

}  // namespace ss
