#pragma once
// What the round scene gains from other areas of the game (shooting and enemies, the pause
// menu), kept apart so the round's own layout stays readable in one file.
namespace ss {

class GameObject;
class Scene;

void AddRoundExtras(Scene& scene, GameObject& camera, GameObject& player);

}  // namespace ss
