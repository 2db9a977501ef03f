#pragma once
// What the round scene gains for learning and from the grown-ups' settings: the answer card
// after each judged answer, the record of every answer, the relaxed round and the bucket speed,
// all watching the equation board or riding on the camera.
namespace ss {

class EquationController;
class GameObject;
class Scene;

void AddLearningExtras(Scene& scene, GameObject& camera, EquationController& board);

}  // namespace ss
