/*
 * Builds the pause button and a hidden pause panel under one root object that carries GamePause
 * and PauseMenu. The buttons and the scene's back action all call into GamePause, which is given a
 * reference to the menu and handles to the panel and the pause button. The references captured by
 * the handlers point at a component on that same root, so they hold as long as the root exists.
 */
#include "scenes/PauseOverlay.h"

#include "menus/ButtonSound.h"
#include "menus/GamePause.h"
#include "menus/PauseMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Button.h"
#include "platform/media/KeyboardFocus.h"
#include "platform/media/TextLabel.h"
#include "scenes/MenuLayout.h"
#include "scenes/Ui.h"

namespace ss {

void AddPauseOverlay(Scene& scene) {
  menu::EnsureButtonSound(scene);
  KeyboardFocus& focus = menu::EnsureKeyboardFocus(scene);

  GameObject& root = scene.CreateObject("PauseOverlay");
  auto& pause = root.Add<GamePause>();
  auto& pauseMenu = root.Add<PauseMenu>();
  pause.menu = RefOf(&pauseMenu);

  // A child of the root and not of the layer, so switching the layer off leaves this button in
  // view.
  GameObject& button = ui::MakeButton(scene, &root, "Pause", "", {2.3f, 4.52f}, {0.85f, 0.85f}, menu::kBlue,
                                      [&pause, &scene] {
                                        ButtonSound::Click(scene);
                                        pause.Pause();
                                      },
                                      "icon_pause");

  GameObject& layer = root.AddChild("PauseLayer");
  menu::MakeShade(scene, &layer, 0.6f);
  GameObject& card = menu::MakeCard(scene, &layer, "Card", {0, 0.1f}, 4.8f);
  GameObject& heading = ui::MakeLabel(scene, &card, "Title", "Paused", {0, 2.62f}, 0.66f);
  heading.Get<TextLabel>()->bold = true;
  GameObject& resume = ui::MakeButton(scene, &card, "Resume", "Go on", {0, 1.4f}, {3.6f, 1.1f}, menu::kGreen,
                 [&pause, &scene] {
                   ButtonSound::Click(scene);
                   pause.Resume();
                 },
                 "icon_play");
  ui::MakeButton(scene, &card, "PlayAgain", "Again", {0, 0.1f}, {3.6f, 1.1f}, menu::kBlue,
                 [&pause] { pause.PlayAgain(); }, "icon_replay");
  ui::MakeButton(scene, &card, "MainMenu", "Menu", {0, -1.2f}, {3.6f, 1.1f}, menu::kPurple,
                 [&pause] { pause.MainMenu(); }, "icon_home");
  ui::MakeButton(scene, &card, "Quit", "Quit", {0, -2.5f}, {3.6f, 1.1f}, menu::kOrange,
                 [&pause] { pause.QuitGame(); });
  layer.SetActive(false);
  // Resume is appended, so buttons registered with the focus earlier stay ahead of it in the list.
  focus.preferred.push_back(resume.RefTo<Button>());

  // Above the round's own labels and board, however they were sorted.
  menu::Raise(root, 400);
  pause.overlay = layer.Handle();
  pause.pauseButton = button.Handle();

  // Toggle lets the same back key open the pause and close it again.
  scene.backAction = [&pause] { pause.Toggle(); };
}

}  // namespace ss
