#pragma once
namespace ss {

class Scene;

/// "Tutorial", build index 5: a practice round without a timer, taught by seven panels shown
/// one at a time (TutorialController), with the brush, the enemies, the buckets and the board
/// of the round. Escape, the home button and the last panel's buttons leave it.
void BuildTutorialScene(Scene& scene);

}  // namespace ss
