#pragma once
namespace ss {

class Scene;

/// Adds the round's pause: a pause button in the top-right corner ("Button.Pause") and Escape
/// stop game time and show, on a dimmed layer, "Button.Resume" (time runs again),
/// "Button.PlayAgain" (to the grade screen), "Button.MainMenu" and "Button.Quit". Also adds the
/// PauseMenu that saves the counter on quit, and a ButtonSound unless the scene holds one.
/// Call at the end of the scene's builder: the layer is raised above what was built before.
void AddPauseOverlay(Scene& scene);

}  // namespace ss
