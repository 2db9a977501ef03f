#include "tutorial/TutorialController.h"

#include <cstddef>
#include <string>

#include "equations/EquationController.h"
#include "menus/ButtonSound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/media/TextLabel.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"
#include "settings/ReadAloud.h"

namespace ss {

void TutorialController::OnCreate() {
  if (Globals::opAdd || Globals::opSub || Globals::opMult || Globals::opDiv) return;
  // The grade screen clears the operation before any round, so this choice never reaches one.
  ApplyGradePreset(Globals::grade >= 1 ? Globals::grade : 1);
  Globals::opAdd = true;
}

void TutorialController::OnStart() {
  bgRoutine = SpawnBackground(delay);
  enemiesRoutine = SpawnEnemies(spawnDelay);
  bubblesRoutine = SpawnBubbles();
  StartRoutine(bgRoutine);
  score = 0;
  if (!panelNumber.empty())
    if (GameObject* first = panelNumber.front().Get()) ReadAloudCard(GetEngine(), *first);
}

void TutorialController::OnFrame() {
  if (TextLabel* label = scoreDisplay.Get()) label->text = std::to_string(score);
  if (score < 0) score = 0;
}

void TutorialController::SwitchPanels(int hide, int show) {
  ButtonSound::Click(GetScene());
  const auto panel = [this](int i) -> GameObject* {
    const auto at = static_cast<std::size_t>(i);
    return at < panelNumber.size() ? panelNumber[at].Get() : nullptr;
  };
  if (GameObject* p = panel(hide)) p->SetActive(false);
  if (GameObject* p = panel(show)) {
    p->SetActive(true);
    ReadAloudCard(GetEngine(), *p);
  }
}

void TutorialController::SecondPanelTime() {
  SwitchPanels(0, 1);
  spawnEnemiesTop = true;
  StartRoutine(enemiesRoutine);
}

void TutorialController::ThirdPanelTime() {
  SwitchPanels(1, 2);
  spawnEnemiesTop = false;
  spawnEnemiesBot = true;
}

void TutorialController::FourthPanelTime() {
  SwitchPanels(2, 3);
  spawnEnemiesBot = false;
  StopRoutine(enemiesRoutine);
  SpawnBubbleGroup();  // the panel says to touch a bucket: here is one to touch
}

void TutorialController::FifthPanelTime() {
  SwitchPanels(3, 4);
  // The fourth panel's group, while it is still on its way, is the one to touch.
  for (const auto& o : GetScene().Objects())
    if (o->tag == "BubblePar" && o->ActiveInHierarchy() && !o->Removed()) return;
  StartRoutine(bubblesRoutine);
}

void TutorialController::SixthPanelTime() { SwitchPanels(4, 5); }

void TutorialController::SeventhPanelTime() {
  SwitchPanels(5, 6);
  // The last card covers the play area: buckets would only peek out from behind it. Without them
  // a sum half made on the board could not be finished, and it would stand above the card's own
  // sum as a second one: it goes too.
  bubblesDone = true;
  for (const auto& o : GetScene().Objects())
    if (o->tag == "BubblePar" && !o->Removed()) Remove(*o);
  EquationController::ClearEquation();
}

void TutorialController::BubbleMessage() {
  if (hitBubble) return;
  hitBubble = true;
  // Touched while the bucket panel still shows, the next panel but one follows it.
  const GameObject* bucketPanel = panelNumber.size() > 3 ? panelNumber[3].Get() : nullptr;
  if (bucketPanel && bucketPanel->ActiveSelf()) SwitchPanels(3, 5);
  else SixthPanelTime();
}

void TutorialController::BubbleTouched() {
  BubbleMessage();
  StartRoutine(SpawnBubbles());
}

void TutorialController::SpawnBubblesNoDelay() {
  if (toldNoDelay) return;
  toldNoDelay = true;
  SpawnBubbleGroup();
  StartRoutine(SpawnNoDelayCheck());
}

Routine TutorialController::SpawnNoDelayCheck() {
  co_await Wait(0.01f);
  toldNoDelay = false;
}

Routine TutorialController::SpawnBackground(float waitTime) {
  for (;;) {
    if (GameObject* pos = bgPos.Get()) {
      Spawn(bgTemplate, pos->Position(), pos->Rotation(), parent.Get());
      const Vec3 p = pos->Position();
      pos->SetPosition({p.x, p.y + bgSpawnY, p.z});
    }
    co_await Wait(waitTime);
  }
}

Routine TutorialController::SpawnEnemies(float delayTime) {
  for (;;) {
    bool waited = false;
    if (spawnEnemiesTop) {
      co_await Wait(delayTime);
      waited = true;
      SpawnEnemyAt(Rand().Range(0, 2));
    }
    if (spawnEnemiesBot) {
      co_await Wait(delayTime);
      waited = true;
      SpawnEnemyAt(Rand().Range(2, 4));
    }
    // Neither pair on (the panel operations called out of order): look again next frame
    // rather than spin inside this one.
    if (!waited) co_await NextFrame();
  }
}

Routine TutorialController::SpawnBubbles() {
  co_await Wait(2);
  SpawnBubbleGroup();
}

void TutorialController::SpawnEnemyAt(int spawnPoint) {
  const auto at = static_cast<std::size_t>(spawnPoint);
  if (at >= enemySpawns.size()) return;
  if (GameObject* point = enemySpawns[at].Get()) Spawn(enemy, point->Position(), point->Rotation(), parent.Get());
}

void TutorialController::SpawnBubbleGroup() {
  if (bubblesDone) return;
  if (GameObject* pos = bubblePos.Get()) Spawn(bubblesTemplate, pos->Position(), pos->Rotation());
}

}  // namespace ss
