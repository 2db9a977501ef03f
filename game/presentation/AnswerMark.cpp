/*
 * Pops a mark up beside the player, keeps it there and fades it out before its object is removed.
 * OnStart schedules the removal and places the mark at once; each frame then ages it, moves it and
 * sets its scale and alpha.
 */
#include "presentation/AnswerMark.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/Camera.h"
#include "platform/media/SpriteDisplay.h"

namespace ss {

namespace {
// A pop: a little past full size, then back.
float PopScale(float t) {
  // Scale runs from 0.4 to 1.15 in the first 0.12 s, then settles to 1 by 0.22 s.
  if (t < 0.12f) return 0.4f + (1.15f - 0.4f) * (t / 0.12f);
  if (t < 0.22f) return 1.15f - 0.15f * ((t - 0.12f) / 0.1f);
  return 1.0f;
}
}  // namespace

void AnswerMark::OnStart() {
  Remove(Object(), lifetime);
  Follow();
}

void AnswerMark::OnFrame() {
  age_ += DeltaTime();
  Follow();
  SpriteDisplay* sprite = mark.Get();
  if (!sprite) return;
  const float s = GetEngine().calmScreens ? 1.0f : PopScale(age_);  // calm: no pop, a fade
  sprite->Object().localScale = {s, s, 1};
  // With a lifetime of 1.2 and a fadeTime of 0.35, the fade starts at 0.85 s and is halfway at
  // 1.025 s.
  const float fade = std::clamp((age_ - (lifetime - fadeTime)) / fadeTime, 0.0f, 1.0f);
  sprite->tint.a = 1 - fade;
}

void AnswerMark::Follow() {
  GameObject* player = FindWithTag("Player");
  SpriteDisplay* sprite = mark.Get();
  if (!player || !sprite) return;
  const Vec3 p = player->Position();
  const Camera* cam = Camera::Main(GetScene());
  const float viewX = cam ? p.x - cam->Object().Position().x : p.x;
  const float side = viewX > 0 ? -1.0f : 1.0f;
  sprite->Object().SetPosition({p.x + side * offset.x, p.y + offset.y, p.z});
}

}  // namespace ss
