/*
 * Grows and fades a sprite along two curves over its lifetime, then has its object removed.
 */
#include "presentation/Burst.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/media/SpriteDisplay.h"

namespace ss {

void Burst::OnStart() { Remove(Object(), lifetime); }

void Burst::OnFrame() {
  age_ += DeltaTime();
  const float p = std::min(1.0f, age_ / lifetime);
  // Growth slows towards the end: with the defaults, p = 0.5 gives scale 1.35 and opacity 0.75.
  const float s = 0.6f + (growTo - 0.6f) * (1 - (1 - p) * (1 - p));
  Object().localScale = {s, s, 1};
  if (auto* sprite = Object().Get<SpriteDisplay>()) sprite->tint.a = 1 - p * p;
}

}  // namespace ss
