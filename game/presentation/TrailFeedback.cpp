/*
 * An answer plays its sounds and spawns its spray at once, and leaves the colour change to a
 * routine that reads the two answer flags after a short wait. That change leaves at most one trail
 * emitter on, swaps the brush sprite and stores the paint index in Globals::colourChosenNum, the
 * shared record of the current paint.
 */
#include "presentation/TrailFeedback.h"

#include "platform/core/GameObject.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TrailEmitter.h"
#include "presentation/Paints.h"
#include "settings/GlobalVariables.h"

namespace ss {

void TrailFeedback::OnStart() {
  source_ = Object().RefTo<AudioSource>();
  GameObject* p = player.Get();
  for (std::size_t i = 0; i < trail.size(); ++i)
    if (p && i + 1 < p->ChildCount()) trail[i] = p->Child(i + 1).RefTo<TrailEmitter>();
}

void TrailFeedback::Judged(bool right) {
  if (AudioSource* s = source_.Get()) {
    s->PlayOneShot(splatSound);
    s->PlayOneShot(right ? rightSound : wrongSound);
  }
  correct = right;
  wrong = !right;
  StartRoutine(DelayedTrail());
  if (GameObject* p = player.Get()) Spawn(right ? sprayGreen : sprayRed, p->Position(), p->Rotation());
}

Routine TrailFeedback::DelayedTrail() {
  co_await Wait(0.0001f);
  if (correct) Switch(greenBrush, kGreenPaint);
  if (wrong) Switch(redBrush, kRedPaint);
  // With both flags cleared, a second routine still waiting from another answer switches nothing.
  correct = false;
  wrong = false;
}

void TrailFeedback::Switch(const Sprite& brush, int index) {
  for (auto& t : trail)
    if (TrailEmitter* e = t.Get()) e->emitting = false;
  if (GameObject* p = FindWithTag("Player"))
    if (auto* s = p->Get<SpriteDisplay>()) s->sprite = brush;
  if (static_cast<std::size_t>(index) < trail.size())
    if (TrailEmitter* e = trail[static_cast<std::size_t>(index)].Get()) e->emitting = true;
  Globals::colourChosenNum = index;
}

}  // namespace ss
