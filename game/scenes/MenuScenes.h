#pragma once
// The menu screens and the way into a round: the main menu (the boot scene), the grade and
// operation screens and the credits, plus the tutorial's place at build index 5.
#include <string>

namespace ss {

class Engine;
class Scene;

/// Registers "Menu" (build index 0, the boot scene), "GradeChoose", "OperationChoose",
/// "Credits" (by name only) and "Tutorial" (build index 5).
void RegisterMenuScenes(Engine& engine);

/// The main menu: logo and title, play, how to play, credits, and the premium edition behind a
/// parental gate. Holds the AppStartup, and a PauseMenu so the counter is saved on quit.
void BuildMenuScene(Scene& scene);
/// Four grade buttons; a way back to the main menu.
void BuildGradeChooseScene(Scene& scene);
/// Four operation buttons (multiplication and division hidden until the grade allows them); a
/// way back to the grade screen.
void BuildOperationChooseScene(Scene& scene);
/// The credits text, read from `credits.txt` in the assets folder (a built-in copy when the file
/// cannot be read); a way back to the main menu.
void BuildCreditsScene(Scene& scene);
/// "WhoIsPlaying": the first child's name, or the children to choose from (WhoIsPlaying.h).
void BuildWhoIsPlayingScene(Scene& scene);

/// The credits text: the file's contents, or the built-in copy (with one log line) when it is
/// missing or unreadable.
std::string LoadCreditsText(const std::string& assetsDir, class Log& log);

}  // namespace ss
