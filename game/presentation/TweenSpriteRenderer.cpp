/*
 * The start hook packs each sprite's tint into its own fade parameters, and a later request hands
 * these to the value tween. The tween's colours come back through ReceiveColor, which writes each
 * one to both sprites.
 */
#include "presentation/TweenSpriteRenderer.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/media/SpriteDisplay.h"

namespace ss {

namespace {
// Fade sends this name as the update callback and ReceiveColor compares against it, so both must
// use the same text.
constexpr std::string_view kCallback = "OnColorUpdated";

TweenParams Fade(Color from, Color to, float time) {
  return {{"from", from}, {"to", to}, {"time", time}, {"onupdate", std::string(kCallback)}};
}
}  // namespace

void TweenSpriteRenderer::OnStart() {
  // A reference that is empty at start leaves its parameters unfilled, even if it is set later.
  if (SpriteDisplay* s = targetSpriteRenderer.Get()) tweenParams = Fade(s->tint, targetColor, tweenDuration);
  if (SpriteDisplay* s = targetHandle.Get()) tweenParams2 = Fade(s->tint, targetColor, tweenDuration);
}

void TweenSpriteRenderer::DoTheThing() {
  if (!Started()) return;
  if (SpriteDisplay* s = targetSpriteRenderer.Get()) ValueTween::Start(s->Object(), tweenParams);
  if (SpriteDisplay* s = targetHandle.Get()) ValueTween::Start(s->Object(), tweenParams2);
}

bool TweenSpriteRenderer::ReceiveColor(std::string_view method, Color value) {
  if (method != kCallback) return false;
  OnColorUpdated(value);
  return true;
}

void TweenSpriteRenderer::OnColorUpdated(Color c) {
  if (SpriteDisplay* s = targetSpriteRenderer.Get()) s->tint = c;
  if (SpriteDisplay* s = targetHandle.Get()) s->tint = c;
}

}  // namespace ss
