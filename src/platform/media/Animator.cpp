/*
 * Plays one clip at a time. SetTrigger finds a clip by name, restarts the clip time and applies
 * time 0 at once; OnFrame then advances it and Apply blends the two surrounding keys, until the
 * last key's time resets the look to identity. clip_ points into the public clips map, so the
 * playing entry must not be erased or its keys emptied.
 */
#include "platform/media/Animator.h"

#include "platform/core/Engine.h"

namespace ss {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void Animator::SetTrigger(const std::string& name) {
  ++triggerCount_;
  lastTrigger_ = name;
  auto it = clips.find(name);
  // The trigger is already counted here, and a clip in progress plays on.
  if (it == clips.end() || it->second.keys.empty()) return;
  clip_ = &it->second;
  clipTime_ = 0;
  Apply(0);
}

void Animator::OnFrame() {
  if (!clip_) return;
  clipTime_ += DeltaTime();
  if (clipTime_ >= clip_->keys.back().time) {
    clip_ = nullptr;
    tint_ = Color::White();
    scale_ = 1;
    offset_ = {};
    return;
  }
  Apply(clipTime_);
}

void Animator::Apply(float t) {
  const auto& keys = clip_->keys;
  std::size_t i = 1;
  while (i < keys.size() && keys[i].time < t) ++i;
  if (i >= keys.size()) i = keys.size() - 1;
  const auto& a = keys[i == 0 ? 0 : i - 1];
  const auto& b = keys[i];
  const float span = b.time - a.time;
  // A single key is both a and b, so the span is 0 and its values apply whole.
  const float f = span > 0 ? std::min(1.0f, std::max(0.0f, (t - a.time) / span)) : 1.0f;
  tint_ = {Lerp(a.tint.r, b.tint.r, f), Lerp(a.tint.g, b.tint.g, f), Lerp(a.tint.b, b.tint.b, f),
           Lerp(a.tint.a, b.tint.a, f)};
  scale_ = Lerp(a.scale, b.scale, f);
  offset_ = {Lerp(a.offset.x, b.offset.x, f), Lerp(a.offset.y, b.offset.y, f)};
  if (GetEngine().calmScreens) {
    // A fade and nothing else: no change of colour, size or place.
    tint_ = {1, 1, 1, tint_.a};
    scale_ = 1;
    offset_ = {};
  }
}

}  // namespace ss
