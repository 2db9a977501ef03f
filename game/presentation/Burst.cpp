#include "presentation/Burst.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/SpriteDisplay.h"

namespace ss {

void Burst::OnStart() { Remove(Object(), lifetime); }

void Burst::OnFrame() {
  age_ += DeltaTime();
  const float p = std::min(1.0f, age_ / lifetime);
  // Calm screens: it only fades, at the size it grows to half way.
  const float grown = GetEngine().calmScreens ? 0.5f : 1 - (1 - p) * (1 - p);
  const float s = 0.6f + (growTo - 0.6f) * grown;
  Object().localScale = {s, s, 1};
  if (auto* sprite = Object().Get<SpriteDisplay>()) sprite->tint.a = 1 - p * p;
}

}  // namespace ss
