#pragma once
// The engine's first frame step: queued input applied to the scene's buttons, its focused text
// field, its keyboard focus and its back action. The pointer's held state and position are kept
// by Input itself. Enter presses the focused button while the keyboard focus shows, and submits
// the focused text field otherwise (typing into a field hides the focus, so Enter after typing
// submits); Space presses only when no field is being typed into.
#include <vector>

#include "platform/core/Input.h"
#include "platform/media/Sprite.h"

namespace ss {

class Button;
class Scene;

class Engine;

void ApplyInput(Scene& scene, const std::vector<InputEvent>& events);
/// Makes ApplyInput the engine's input stage.
void InstallUiInput(Engine& engine);

/// Whether a press at `screen` would go to a control (an interactable button, a press-catching
/// shade included, or a text field) rather than to the scene under it.
bool ControlAt(const Scene& scene, Vec2 screen);
/// The button a press at `point` (in `space`) would reach, or nullptr.
Button* TopmostButtonAt(const Scene& scene, Space space, Vec2 point);

}  // namespace ss
