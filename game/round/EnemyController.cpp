#include "round/EnemyController.h"

#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/media/SpriteDisplay.h"
#include "presentation/ExpressionChanger.h"
#include "round/GameController.h"
#include "settings/GlobalVariables.h"
#include "tutorial/TutorialHooks.h"

namespace ss {

namespace {
constexpr int kTutorialBuildIndex = 5;
constexpr int kRainbowIndex = 8;
constexpr float kLifetime = 10;        ///< seconds an enemy lives if nothing stops it
constexpr float kTimeBonus = 0.8f;     ///< seconds added to the round per enemy shot
constexpr float kSecLifetime = 0.75f;  ///< seconds the hit effect is shown
constexpr float kBulletLinger = 0.1f;  ///< seconds the bullet lives on after a hit
constexpr float kSideSpeed = 0.7f;
}  // namespace

int EnemyController::DrawSink() {
  // Reversed bounds: the engine mirrors the range to (-1, 0], so this is always 0 and enemies
  // move only sideways. The draw is still taken, which keeps the generator's sequence in step.
  return Rand().Range(0, -1);
}

void EnemyController::OnStart() {
  if (GameObject* cam = FindWithTag("MainCamera")) mCam = cam->Handle();
  GameObject& self = Object();
  const float x = self.Position().x;
  if (x < 0) {
    speed_ = kSideSpeed;
    const float r = Rand().Range(0.5f, 10.0f);
    direction_ = {r, static_cast<float>(DrawSink()), 0};
    self.Translate(direction_ * speed_ * DeltaTime());
  } else if (x > 0) {
    speed_ = -kSideSpeed;
    const float r = Rand().Range(0.5f, 10.0f);
    direction_ = {r, static_cast<float>(Rand().Range(0, 1)), 0};
    self.Translate(direction_ * speed_ * DeltaTime());
    // Face the way it goes. The motion is along its own axes, which the scale does not turn.
    self.localScale = {-self.localScale.x, self.localScale.y, 0};
  }
  Remove(self, kLifetime);
}

void EnemyController::OnFrame() {
  const float r = Rand().Range(0.5f, 10.0f);
  const int k = DrawSink();
  direction_ = {r, speed_ * static_cast<float>(k), 0};
  Object().Translate(direction_ * speed_ * DeltaTime());
}

void EnemyController::OnContact(GameObject& other) {
  if (other.tag == "Bullet")
    Shot(other);
  else if (other.tag == "Player")
    ReachedPlayer(other);
}

void EnemyController::ChangeScore(int amount) {
  if (GetScene().BuildIndex() == kTutorialBuildIndex) {
    TutorialChangeScore(GetScene(), amount);
  } else if (GameObject* cam = mCam.Get()) {
    if (auto* round = cam->Get<GameController>()) round->ChangeScore(amount);
  }
}

void EnemyController::Shot(GameObject& bullet) {
  ChangeScore(1);
  if (auto* sound = bullet.Get<AudioSource>()) sound->Play();
  if (GameObject* cam = mCam.Get())
    if (auto* round = cam->Get<GameController>()) round->currentTime += kTimeBonus;

  const Vec3 at = bullet.Position();
  GameObject& paint = Spawn(splat, at, 0);
  if (auto* display = paint.GetInChildren<SpriteDisplay>()) {
    const int index = Globals::colourChosenNum;
    if (index == kRainbowIndex)
      display->sprite = rainbow;
    else if (index >= 0 && static_cast<std::size_t>(index) < colors.size())
      display->tint = colors[static_cast<std::size_t>(index)];
  }
  GameObject& effect = Spawn(sec, {at.x, at.y + 1, at.z}, 0);
  Remove(effect, kSecLifetime);
  Remove(bullet, kBulletLinger);
  Remove(Object());
}

void EnemyController::ReachedPlayer(GameObject& player) {
  if (player.ChildCount() >= 2)
    if (auto* face = player.Child(player.ChildCount() - 2).Get<ExpressionChanger>()) face->Pain();
  if (auto* source = player.Get<AudioSource>()) source->PlayOneShot(impactSound);
  // A score that drops below zero is put back to zero by the round controller's frame hook.
  ChangeScore(-3);
  Remove(Object());
}

}  // namespace ss
