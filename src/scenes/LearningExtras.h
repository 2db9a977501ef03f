#pragma once
// What the round scene gains for learning: the answer card after each judged answer and the
// record of every answer, both watching the equation board.
namespace ss {

class EquationController;
class GameObject;
class Scene;

void AddLearningExtras(Scene& scene, GameObject& camera, EquationController& board);

}  // namespace ss
