#include "round/RelaxedRound.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Translate.h"
#include "platform/media/TextLabel.h"
#include "round/GameController.h"
#include "settings/GlobalVariables.h"
#include "settings/GrownUpSettings.h"

namespace ss {

void RelaxedRound::OnStart() {
  const SettingsStore& store = GetEngine().Store();
  // Buckets that wait take their time: a clock would run out on a child who needs it.
  const bool relaxed = GrownUpSettings::Get(store, setting::kRelaxedRound, &Logger()) ||
                       GrownUpSettings::Get(store, setting::kWaitingBuckets, &Logger());
  equations = relaxed ? GrownUpSettings::Get(store, setting::kRelaxedEquations, &Logger()) : 0;
  Globals::relaxedRound = equations > 0;  // its score goes to the relaxed table
  if (equations > 0) {
    // The sums to go take the clock's place: a longer text than the time, kept clear of the pause.
    if (GameObject* c = clock.Get()) c->SetActive(false);
    if (auto* round = Object().Get<GameController>())
      if (TextLabel* t = round->timeDisplay.Get()) t->Object().localPosition.x = -0.3f;
  }
  HoldTime();
}

void RelaxedRound::HoldTime() {
  if (equations <= 0 || answered_ >= equations) return;
  GameController* round = Object().Get<GameController>();
  if (!round) return;
  round->currentTime = std::max(round->timeLimit, 1.0f);
  if (TextLabel* t = round->timeDisplay.Get()) t->text = Fill(Tr("{0} to go"), {std::to_string(equations - answered_)});
}

// Runs after the round controller's frame hook (added after it), so the label is ours.
void RelaxedRound::OnFrame() { HoldTime(); }

void RelaxedRound::Judged(const Judgement&) {
  if (equations <= 0 || answered_ >= equations) return;
  ++answered_;
  if (answered_ < equations) return;
  if (GameController* round = Object().Get<GameController>()) round->currentTime = 0;
}

}  // namespace ss
