/*
 * Puts the rules of play on one screen: a back button, a title, a card holding the text, and a
 * Play button. The PauseMenu component on the "Tutorial" object does the navigating, and the
 * controls only call into it. It must therefore be added before the callbacks that capture it are
 * made.
 */
#include "scenes/TutorialScene.h"

#include "menus/PauseMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/TextLabel.h"
#include "scenes/MenuLayout.h"
#include "scenes/Ui.h"

namespace ss {

// Until the guided tutorial exists: the rules on one card, and the ways on.
void BuildTutorialScene(Scene& scene) {
  ui::MakeCamera(scene);
  ui::MakeBackdrop(scene, "menu_background");
  menu::MakeButtonSound(scene);

  GameObject& logic = scene.CreateObject("Tutorial");
  auto& pauseMenu = logic.Add<PauseMenu>();

  // The callback holds a reference, so it may run only while the "Tutorial" object and its
  // PauseMenu exist.
  menu::MakeBackButton(scene, [&pauseMenu] { pauseMenu.BackToMainMenu(); });
  menu::MakeTitle(scene, nullptr, "How to play", {0.35f, 4.3f}, 0.66f);
  GameObject& card = menu::MakeCard(scene, nullptr, "Card", {0, 0.55f}, 4.4f);
  GameObject& text = ui::MakeLabel(scene, &card, "Text",
                                   "Move the brush with your finger.\n\n"
                                   "Touch a bucket to take its number: the first number, then the second, "
                                   "then the answer.\n\n"
                                   "A right answer gives you points!\n\n"
                                   "Paint the eraser and the scissors for extra time. Do not let them touch you!",
                                   {0, 0}, 0.33f);
  text.Get<TextLabel>()->wrapWidth = 3.95f;
  ui::MakeButton(scene, nullptr, "Play", "Play", {0, -3.45f}, {3.6f, 1.2f}, menu::kGreen,
                 [&pauseMenu] { pauseMenu.StartGame(); }, "icon_play");

  // Gives the scene's back action the same exit as the on-screen back button; change both
  // together.
  scene.backAction = [&pauseMenu] { pauseMenu.BackToMainMenu(); };
}

}  // namespace ss
