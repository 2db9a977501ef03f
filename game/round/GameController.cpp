#include "round/GameController.h"

#include <algorithm>

#include "equations/EquationController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/media/TextLabel.h"
#include "scores/Scoring.h"
#include "settings/GlobalVariables.h"

namespace ss {

void GameController::OnStart() {
  BeginCo(1);
  BeginCo(2);
  score = 0;
  timeLimit = Globals::gameDuration;
  StartRoutine(RoundCountdown());
}

void GameController::BeginCo(int which) {
  bgRoutine = SpawnBackground(delay);
  bubblesRoutine = SpawnBubbles();
  if (which == 1) StartRoutine(bgRoutine);
  if (which == 2) StartRoutine(bubblesRoutine);
}

Routine GameController::SpawnBackground(float waitTime) {
  for (;;) {
    if (GameObject* pos = bgPos.Get()) {
      Spawn(bgTemplate, pos->Position(), pos->Rotation(), parent.Get());
      const Vec3 p = pos->Position();
      pos->SetPosition({0, p.y + bgSpawnY, p.z});
    }
    co_await Wait(waitTime);
  }
}

Routine GameController::SpawnBubbles() {
  co_await Wait(2);
  if (GameObject* pos = bubblePos.Get()) Spawn(bubblesTemplate, pos->Position(), pos->Rotation());
}

void GameController::SpawnBubblesNoDelay() {
  if (toldNoDelay) return;
  toldNoDelay = true;
  if (GameObject* pos = bubblePos.Get()) Spawn(bubblesTemplate, pos->Position(), pos->Rotation());
  StartRoutine(SpawnNoDelayCheck());
}

Routine GameController::SpawnNoDelayCheck() {
  co_await Wait(0.01f);
  toldNoDelay = false;
}

Routine GameController::RoundCountdown() {
  currentTime = timeLimit;
  if (endingTimer) co_return;
  // Counting on until the round has ended, not only while time is left: a time bonus that lands
  // after the last step lifts the time above zero again, and the round must still run out.
  while (!hasEnded && !endingTimer) {
    if (currentTime > 0) {
      co_await Wait(1);
      currentTime -= 1;
    } else {
      co_await NextFrame();
    }
  }
}

void GameController::OnFrame() {
  if (TextLabel* s = scoreDisplay.Get()) s->text = ShownNumber(score);
  if (TextLabel* t = timeDisplay.Get()) t->text = std::to_string(RoundToInt(currentTime));
  if (currentTime <= 0 && !hasEnded) GameOver();
  if (score < 0) score = 0;
}

void GameController::GameOver() {
  if (!EquationController::Pending()) {
    if (hasEnded) return;
    hasEnded = true;
    // The score may be below zero in this frame (an enemy just hit), before the frame hook's
    // clamp; a final score is never negative.
    Globals::endScore = std::max(score, 0);
    StartRoutine(DelayBeforeSceneSwitch());
    // Keep the words: the end-to-end checks (desktop and web) and the tests wait for this line.
    Logger().Info("did the if statement");
    return;
  }
  if (hasEnded || endingTimer) return;
  currentTime = 0;
  endingTimer = true;
  if (TextLabel* t = timeDisplay.Get()) t->Object().SetActive(false);
  if (TextLabel* f = finishMessage.Get()) f->Object().SetActive(true);
  Logger().Info("did the else statement");
}

Routine GameController::DelayBeforeSceneSwitch() {
  co_await Wait(0.5f);
  while (holdSceneSwitch && holdSceneSwitch()) co_await NextFrame();
  GetEngine().LoadScene("EndScoreScreen");
}

void GameController::SendScore(int newScore) {
  // The tag with a space, unlike the cameras' "MainCamera": its tests and log line rely on it.
  GameObject* holder = FindWithTag("Main Camera");
  Scoring* scoring = holder ? holder->Get<Scoring>() : nullptr;
  if (!scoring) {
    Logger().Error("GameController: no high-score table on an object tagged 'Main Camera'; the score " +
                   std::to_string(newScore) + " is not recorded");
    return;
  }
  scoring->CheckScores(newScore, playerName);
}

}  // namespace ss
