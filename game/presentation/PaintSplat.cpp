/*
 * Creation randomises the splat's turn and size; the start hook then copies the paint to the
 * droplets, draws a landing point for each and gathers them at the centre. From then on one age
 * counter drives both the fling and the fade, while removal is scheduled once at start. Landing
 * points and children are matched by index, so the children must keep their order.
 */
#include "presentation/PaintSplat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/media/Animator.h"
#include "platform/media/SpriteDisplay.h"

namespace ss {

namespace {
Random& Looks(const Component& c) { return c.GetEngine().CosmeticRandom(); }
}  // namespace

void PaintSplat::OnCreate() {
  GameObject& self = Object();
  self.SetRotation(Looks(*this).Range(0.0f, 360.0f));
  const float s = Looks(*this).Range(0.85f, 1.15f);
  self.localScale = {self.localScale.x * s, self.localScale.y * s, self.localScale.z};
}

void PaintSplat::OnStart() {
  GameObject& self = Object();
  // The paint is chosen by whoever spawned the splat, after its creation: copy it now.
  const SpriteDisplay* paint = self.Get<SpriteDisplay>();
  const std::size_t n = self.ChildCount();
  landing_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    GameObject& drop = self.Child(i);
    if (auto* d = drop.Get<SpriteDisplay>(); d && paint) {
      d->sprite = paint->sprite;
      d->tint = paint->tint;
      d->visible = true;
    }
    // Each droplet gets an equal slice of the circle, shifted by up to 0.3 of a slice, so
    // neighbours cannot swap places: of 4 droplets, number 1 lands between 63 and 117 degrees.
    const float turn = (static_cast<float>(i) + Looks(*this).Range(-0.3f, 0.3f)) / static_cast<float>(n);
    const float angle = turn * 2 * std::numbers::pi_v<float>;
    const float reach = dropletReach * Looks(*this).Range(0.7f, 1.15f);
    landing_.push_back({std::cos(angle) * reach, std::sin(angle) * reach});
    drop.localPosition = {0, 0, drop.localPosition.z};
  }
  if (auto* squash = self.Get<Animator>()) squash->SetTrigger("Splat");
  Remove(self, lifetime);
}

void PaintSplat::OnFrame() {
  age_ += DeltaTime();
  GameObject& self = Object();
  // Droplets fly out fast and settle: ease-out.
  const float p = std::min(1.0f, age_ / flingTime);
  // Halfway through the fling p is 0.5 and e is 0.75, so three quarters of the way is already
  // covered.
  const float e = 1 - (1 - p) * (1 - p);
  for (std::size_t i = 0; i < landing_.size() && i < self.ChildCount(); ++i) {
    GameObject& drop = self.Child(i);
    drop.localPosition = {landing_[i].x * e, landing_[i].y * e, drop.localPosition.z};
  }
  // With the default times the fade starts at 2.1 seconds, and alpha is 0.5 at 2.55.
  const float fadeStart = lifetime - fadeTime;
  if (age_ > fadeStart) SetAlpha(std::max(0.0f, 1 - (age_ - fadeStart) / fadeTime));
}

void PaintSplat::SetAlpha(float a) {
  GameObject& self = Object();
  if (auto* d = self.Get<SpriteDisplay>()) d->tint.a = a;
  for (std::size_t i = 0; i < self.ChildCount(); ++i)
    if (auto* d = self.Child(i).Get<SpriteDisplay>()) d->tint.a = a;
}

}  // namespace ss
