/*
 * Swaps the face sprite on its own object, then starts a routine that puts the default back after
 * a delay. Without a display the swaps do nothing.
 */
#include "presentation/ExpressionChanger.h"

#include "platform/core/GameObject.h"
#include "platform/media/SpriteDisplay.h"

namespace ss {

void ExpressionChanger::OnStart() { rend_ = Object().RefTo<SpriteDisplay>(); }

void ExpressionChanger::Def() {
  if (SpriteDisplay* r = rend_.Get()) r->sprite = def;
}

void ExpressionChanger::Show(const Sprite& face, float delay) {
  if (SpriteDisplay* r = rend_.Get()) r->sprite = face;
  StartRoutine(DelayToDefault(delay));
}

Routine ExpressionChanger::DelayToDefault(float delay) {
  co_await Wait(delay);
  Def();
}

}  // namespace ss
