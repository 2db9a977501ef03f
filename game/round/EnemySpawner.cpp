/*
 * A single endless routine, started with the scene, waits, draws and spawns.
 */
#include "round/EnemySpawner.h"

#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace ss {

void EnemySpawner::OnStart() {
  spawnRoutine_ = SpawnEnemies(spawnDelay);
  StartRoutine(spawnRoutine_);
}

Routine EnemySpawner::SpawnEnemies(float delay) {
  for (;;) {
    co_await Wait(delay);
    const auto point = static_cast<std::size_t>(Rand().Range(0, 8));
    const int kind = Rand().Range(0, 2);
    selectedTemplate = kind == 0 ? enemyEraser : enemyScissors;
    // A point beyond the list or an empty reference skips this enemy, but both draws have already
    // been taken.
    if (point < spawnPos.size())
      if (GameObject* at = spawnPos[point].Get()) Spawn(selectedTemplate, at->Position(), at->Rotation(), parent.Get());
  }
}

}  // namespace ss
