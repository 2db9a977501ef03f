#pragma once
// The real round scene, headless, with helpers to follow bullets and enemies.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "round/EnemySpawner.h"
#include "round/GameController.h"
#include "round/PlayerShoot.h"
#include "scenes/RoundScene.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"
#include "support/TestEngine.h"

namespace ss::test {

struct RoundOptions {
  int grade = 2;
  const char* op = "add";
  int paint = 8;
  std::uint64_t seed = 5;
  float duration = 0;  ///< seconds; 0: the grade's own
};

struct RoundFixture {
  /// A round started as the grade and operation screens would start it; "EndScoreScreen" is an
  /// empty stand-in.
  explicit RoundFixture(const RoundOptions& o) : t(o.seed) {
    Globals::Reset();
    if (!ChooseGradeAndOperation(o.grade, o.op))
      throw std::invalid_argument("no round for grade " + std::to_string(o.grade) + " " + o.op);
    if (o.duration > 0) Globals::gameDuration = o.duration;
    Globals::colourChosenNum = o.paint;
    t.engine->RegisterScene("SampleScene", 1, BuildRoundScene);
    t.engine->RegisterScene("EndScoreScreen", 2, [](Scene&) {});
    t.engine->Start("SampleScene");
    eraser = Spawner().enemyEraser;
  }
  explicit RoundFixture(int paint = 8, std::uint64_t seed = 5, float duration = 0)
      : RoundFixture(RoundOptions{2, "add", paint, seed, duration}) {}

  Scene& scene() { return t.scene(); }
  GameObject& Camera() { return *scene().FindWithTag("MainCamera"); }
  GameObject& Player() { return *scene().FindWithTag("Player"); }
  GameController& Round() { return *Camera().Get<GameController>(); }
  EnemySpawner& Spawner() {
    for (const auto& o : scene().Objects())
      if (auto* s = o->Get<EnemySpawner>()) return *s;
    throw std::logic_error("the round has no enemy spawner");
  }
  double Now() const { return t.engine->GetClock().time; }

  /// An eraser from the scene's own template at a world position, riding with the camera as
  /// the spawner's enemies do.
  GameObject& SpawnEraser(Vec3 world) { return scene().Spawn(eraser, world, 0, &Camera()); }
  /// Keeps enemies away, for tests about the clock alone.
  void WithoutEnemies() { Spawner().Object().SetActive(false); }
  /// The character stops firing (its muzzle is forgotten).
  void HoldFire() { Player().Get<PlayerShoot>()->bulletSpawn = {}; }

  /// Every live object with this name.
  std::vector<GameObject*> Named(const std::string& name) {
    std::vector<GameObject*> out;
    for (const auto& o : scene().Objects())
      if (o->name == name && !o->Removed()) out.push_back(o.get());
    return out;
  }

  /// Steps until `o` is gone; returns the seconds that took, or -1 if it outlived `limit`.
  double SecondsUntilGone(const Ref<GameObject>& o, double limit) {
    const double start = Now();
    while (o.Get()) {
      if (Now() - start > limit) return -1;
      t.Step();
    }
    return Now() - start;
  }

  TestEngine t;
  Template eraser;
};

}  // namespace ss::test
