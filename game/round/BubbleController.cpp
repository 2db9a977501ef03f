#include "round/BubbleController.h"

#include <optional>

#include "equations/EquationController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Scene.h"
#include "platform/media/TextLabel.h"
#include "presentation/ColourPicker.h"
#include "round/AnswerReach.h"
#include "round/GameController.h"
#include "tutorial/TutorialHooks.h"

namespace ss {

namespace {
constexpr int kTutorialBuildIndex = 5;
}

void BubbleController::OnStart() {
  if (GameObject* cam = FindWithTag("MainCamera")) mCam = cam->Handle();
  if (auto* label = Object().GetInChildren<TextLabel>()) number = label->text;
}

bool BubbleController::TakeGroup() {
  GameObject* group = Object().Parent();
  if (!group || group->Removed()) return false;
  Remove(*group);
  return true;
}

void BubbleController::OnContact(GameObject& other) {
  if (other.tag != "Player" || !TakeGroup()) return;
  if (auto* source = other.Get<AudioSource>()) source->PlayOneShot(impactSound);
  // The touched group's own paint: while a missed group is being replaced two groups exist.
  if (auto* picker = Object().Parent()->Get<ColourPicker>()) picker->ChangeTrail();
  GameObject* cam = mCam.Get();
  // A label that is not a number (a template label shown with no operation chosen) is no touch
  // of a number: the board is left alone rather than fed a made-up value.
  const std::optional<int> value = ReadShownNumber(number);
  if (!value) Logger().Error("bubble label '" + number + "' is not a number; the touch is not counted");
  if (cam && value)
    if (auto* board = cam->Get<EquationController>()) {
      if (const auto* reach = Object().Parent()->Get<AnswerReach>(); reach && reach->answers)
        board->touchTiming = reach->AtTouch(other);
      board->SetNumbers(*value);
    }
  if (GetScene().BuildIndex() == kTutorialBuildIndex) {
    TutorialBubbleTouched(GetScene());
  } else if (cam) {
    if (auto* round = cam->Get<GameController>()) round->BeginCo(2);
  }
}

void BubbleController::OnOverlap(GameObject& other) {
  if (other.tag != "Threshold" || !TakeGroup()) return;
  if (const auto* reach = Object().Parent()->Get<AnswerReach>(); reach && reach->answers)
    if (GameObject* cam = mCam.Get())
      if (auto* board = cam->Get<EquationController>()) board->LetPass();
  if (GetScene().BuildIndex() == kTutorialBuildIndex) {
    TutorialBubbleMissed(GetScene());
  } else if (GameObject* cam = mCam.Get()) {
    if (auto* round = cam->Get<GameController>()) round->SpawnBubblesNoDelay();
  }
}

}  // namespace ss
