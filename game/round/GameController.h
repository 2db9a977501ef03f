#pragma once
// The round controller: the round's timer and score, the endless background, the bubble groups,
// and the end of the round (after the pending equation, if one is half built).
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace ss {

class TextLabel;

class GameController : public Component {
 public:
  Routine bgRoutine;
  Routine bubblesRoutine;
  Template bgTemplate;
  Template bubblesTemplate;
  std::string playerName;
  bool toldNoDelay = false;
  float delay = 8.6f;
  float timeLimit = 0;
  float currentTime = 0;
  /// The round score; one per program, reset at each round start.
  static inline int score = 0;
  float bgSpawnY = 34.18f;
  Ref<TextLabel> scoreDisplay;
  Ref<TextLabel> timeDisplay;
  Ref<TextLabel> finishMessage;
  Ref<GameObject> bgPos;
  Ref<GameObject> bubblePos;
  Ref<GameObject> parent;
  bool hasEnded = false;
  bool endingTimer = false;
  /// Asked each frame once the 0.5 s before the scene switch are over: true keeps the round on
  /// screen a little longer (the last answer's correction is still being shown).
  std::function<bool()> holdSceneSwitch;

  /// Ends the round, or enters the ending phase while an equation is pending.
  void GameOver();
  /// Adds `amount` (may be negative) to the score; the frame hook clamps below zero.
  void ChangeScore(int amount) { score += amount; }
  /// Builds both spawn routines and starts one: 1 the background, 2 the bubbles; other values none.
  void BeginCo(int which);
  Routine SpawnBubbles();
  /// Spawns a bubble group at once; several calls within 0.01 s give one group.
  void SpawnBubblesNoDelay();
  Routine SpawnNoDelayCheck();
  /// Hands a score, with `playerName`, to the high-score table (Scoring) of the object tagged
  /// "Main Camera"; nothing in the game calls it. Without such a table it logs one error line.
  void SendScore(int newScore);

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  Routine SpawnBackground(float waitTime);
  Routine RoundCountdown();
  Routine DelayBeforeSceneSwitch();
};

}  // namespace ss
