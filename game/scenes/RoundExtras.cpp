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
// Spawn points just outside the view's sides (half width 2.81), from just under the board (its
// bottom edge near 2.9) down to the character's resting place (-2.6); left and right staggered
// so that enemies cross at eight different heights. The lowest two cross where the brush rests,
// so a brush left standing there is caught, as the -3 for an enemy that reaches it expects; a
// brush that moves up about a unit and a half lets them pass underneath, clear of the lanes above. The highest is low enough that the "+1" of a hit (1 unit above
// the bullet, which meets the enemy's lower edge) stays clear of the board.
constexpr float kSpawnX = 3.5f;
constexpr float kLeftHeights[] = {1.5f, 0.6f, -0.3f, -2.7f};
constexpr float kRightHeights[] = {1.05f, 0.15f, -0.75f, -3.0f};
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
