#pragma once
// The tutorial's controller, on its camera (the object tagged "MainCamera"), in place of the
// round controller: a practice round without a timer or an end. Instruction panels come one at a
// time, and each panel operation switches on the part of the game the next panel explains:
//
//   SecondPanelTime   hides 0, shows 1   enemies from the top pair
//   ThirdPanelTime    hides 1, shows 2   enemies from the bottom pair
//   FourthPanelTime   hides 2, shows 3   no more enemies (the enemy routine is stopped); a bubble
//                                        group at once, to touch as the panel says
//   FifthPanelTime    hides 3, shows 4   one bubble group 2 s later, unless panel 3's is still there
//   SixthPanelTime    hides 4, shows 5   (normally through the first bubble touched; touched on
//                                        panel 3, it hides 3 and shows 5)
//   SeventhPanelTime  hides 5, shows 6   the last panel; no more bubble groups
//
// Each panel operation clicks first (ButtonSound), then hides, then shows, then does the rest.
// Enemies change the tutorial's score, and so does the last panel's first right answer (a star,
// as it says); the sums made on the board never do. A group that reaches the threshold
// line brings the next one at once, and a touched bubble brings the next one 2 s later, as in a
// round, so that a whole sum can be made.
//
// No round controller sits beside it, so the equation board's points and ending check and the
// enemies' time bonus, which address a round controller on this object, have nothing to reach.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace ss {

class TextLabel;

class TutorialController : public Component {
 public:
  Template bgTemplate;       ///< a background piece
  Template bubblesTemplate;  ///< a bubble group
  Template enemy;            ///< the one enemy kind of the tutorial
  /// The instruction panels; positions 0 to 6 are used. Only panel 0 is shown at the start.
  std::vector<Ref<GameObject>> panelNumber;
  /// The tutorial's score; one per program, reset when the tutorial starts.
  static inline int score = 0;
  Ref<TextLabel> scoreDisplay;
  /// Where the next background piece goes; moved up by the background routine.
  Ref<GameObject> bgPos;
  /// Parent of the background pieces and of the enemies.
  Ref<GameObject> parent;
  Ref<GameObject> bubblePos;  ///< where bubble groups appear
  /// Positions 0 and 1: the top pair; positions 2 and 3: the bottom pair.
  std::vector<Ref<GameObject>> enemySpawns;

  void SecondPanelTime();
  void ThirdPanelTime();
  void FourthPanelTime();
  void FifthPanelTime();
  void SixthPanelTime();
  void SeventhPanelTime();

  /// The first call moves on to panel 5 (a touched bubble, or the panel's own button); later
  /// ones do nothing.
  void BubbleMessage();
  /// The character touched a bubble: BubbleMessage, and the next group 2 s later.
  void BubbleTouched();
  /// A bubble reached the threshold line: one new group at once; the reports of the other
  /// bubbles of the same group, within 0.01 s, bring no more.
  void SpawnBubblesNoDelay();
  /// Adds `amount` (+1 an enemy shot, -3 an enemy that reached the character). The frame hook
  /// shows the score, then puts a negative one back to 0.
  void ChangeScore(int amount) { score += amount; }

  bool SpawnEnemiesTop() const { return spawnEnemiesTop; }
  bool SpawnEnemiesBot() const { return spawnEnemiesBot; }

 protected:
  /// A program that has not chosen an operation yet (a fresh start) practises grade 1
  /// addition, so that the buckets carry numbers. Runs before any start hook of the scene.
  void OnCreate() override;
  /// Builds the three routines once (started again later, each goes on where it was), starts
  /// the background routine only and sets the score to 0.
  void OnStart() override;
  void OnFrame() override;

 private:
  // The panel operations never leave the enemy routine running with neither pair switched on,
  // so the tests set the switches themselves to see that case.
  friend struct TutorialControllerProbe;

  /// A background piece at `bgPos` as a child of `parent`, then `bgPos` 21.17 higher (x and z
  /// kept), then a wait of `waitTime`; for as long as the scene lives.
  Routine SpawnBackground(float waitTime);
  /// While a pair is switched on: wait `delay`, then an enemy from that pair. The switch is read
  /// before the wait, not after it. With neither pair switched on it waits for the next frame.
  Routine SpawnEnemies(float delay);
  /// Waits 2 s, then one bubble group at `bubblePos`, without a parent.
  Routine SpawnBubbles();
  Routine SpawnNoDelayCheck();

  void SwitchPanels(int hide, int show);
  void SpawnEnemyAt(int spawnPoint);
  void SpawnBubbleGroup();

  Routine bgRoutine;
  Routine enemiesRoutine;
  Routine bubblesRoutine;
  float bgSpawnY = 21.17f;
  float delay = 8.6f;
  float spawnDelay = 1.5f;
  bool spawnEnemiesTop = false;
  bool spawnEnemiesBot = false;
  bool hitBubble = false;
  bool toldNoDelay = false;
  bool bubblesDone = false;  ///< the last panel is shown
};

}  // namespace ss
