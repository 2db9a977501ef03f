#pragma once
// Sends an eraser or a pair of scissors from one of the spawn points every `spawnDelay` seconds,
// the first one `spawnDelay` after the scene starts, whatever the round is doing.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace ss {

class EnemySpawner : public Component {
 public:
  Template enemyEraser;
  Template enemyScissors;
  /// Needs entries 0 to 7; an enemy appears at the world position and rotation of one of them.
  std::vector<Ref<GameObject>> spawnPos;
  Ref<GameObject> parent;   ///< parent of the enemies
  float spawnDelay = 1.5f;  ///< seconds before the first enemy and between two
  /// The kind chosen for the latest enemy.
  Template selectedTemplate;

 protected:
  void OnStart() override;

 private:
  /// Each enemy takes two draws from the game's generator, the spawn point first, then the kind.
  Routine SpawnEnemies(float delay);

  Routine spawnRoutine_;
};

}  // namespace ss
