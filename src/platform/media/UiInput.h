#pragma once
// The engine's first frame step: queued input applied to the scene's buttons, its focused text
// field and its back action. The pointer's held state and position are kept by Input itself.
#include <vector>

#include "platform/core/Input.h"

namespace ss {

class Scene;

class Engine;

void ApplyInput(Scene& scene, const std::vector<InputEvent>& events);
/// Makes ApplyInput the engine's input stage.
void InstallUiInput(Engine& engine);

}  // namespace ss
