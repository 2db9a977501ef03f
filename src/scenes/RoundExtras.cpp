#include "scenes/RoundExtras.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "round/EnemySpawner.h"
#include "round/PlayerShoot.h"
#include "scenes/PauseOverlay.h"
#include "scenes/ShootingTemplates.h"

namespace ss {

namespace {
// Spawn points just outside the view's sides (half width 2.81), in the band between the board
// (its bottom edge near 2.9) and the character's resting place (-2.6); left and right staggered
// so that enemies cross at eight different heights. The highest is low enough that the "+1" of
// a hit (1 unit above the bullet, which meets the enemy's lower edge) stays clear of the board.
constexpr float kSpawnX = 3.5f;
constexpr float kLeftHeights[] = {1.5f, 0.75f, 0.0f, -0.75f};
constexpr float kRightHeights[] = {1.15f, 0.4f, -0.35f, -1.1f};
}  // namespace

void AddRoundExtras(Scene& scene, GameObject& camera, GameObject& player) {
  // Shooting: from the muzzle (the character's child 0) into a world-fixed parent.
  AddShooting(scene, player);

  // Enemies: spawn points and enemies ride with the camera, so they cross the visible screen.
  GameObject& enemies = camera.AddChild("EnemySpawner");
  auto& spawner = enemies.Add<EnemySpawner>();
  spawner.enemyEraser = EraserTemplate();
  spawner.enemyScissors = ScissorsTemplate();
  spawner.parent = camera.Handle();
  int n = 0;
  for (float y : kLeftHeights) {
    GameObject& p = enemies.AddChild("EnemySpawn" + std::to_string(n++));
    p.localPosition = {-kSpawnX, y, 0};
    spawner.spawnPos.push_back(p.Handle());
  }
  for (float y : kRightHeights) {
    GameObject& p = enemies.AddChild("EnemySpawn" + std::to_string(n++));
    p.localPosition = {kSpawnX, y, 0};
    spawner.spawnPos.push_back(p.Handle());
  }

  // ---- Pause overlay: added here, last, so it is drawn over everything above. ----
  AddPauseOverlay(scene);
}

}  // namespace ss
