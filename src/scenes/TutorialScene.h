#pragma once
namespace ss {

class Scene;

/// "Tutorial", build index 5: how to play.
void BuildTutorialScene(Scene& scene);

}  // namespace ss
