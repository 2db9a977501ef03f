/*
 * Assembles the main menu: backdrop, logo, a column of four buttons, the parental gate, a hidden
 * quit dialog and the back action. Presses go through callbacks to the MainMenu and PauseMenu on
 * the "Menu" object, which is therefore built before the buttons that hold references to it. The
 * gate and the quit dialog likewise have to exist before the back action that captures them.
 */
#include <string>

#include "menus/AppStartup.h"
#include "menus/ButtonSound.h"
#include "menus/MainMenu.h"
#include "menus/ParentalGate.h"
#include "menus/PauseMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Button.h"
#include "platform/media/KeyboardFocus.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "presentation/PlatformTweenIn.h"
#include "scenes/MenuLayout.h"
#include "scenes/MenuScenes.h"
#include "scenes/ParentalGateLayer.h"
#include "scenes/Ui.h"

namespace ss {

namespace {

// Escape on the main menu asks first: a stray key must not end a child's game.
GameObject& BuildQuitDialog(Scene& scene, KeyboardFocus& focus, PauseMenu& pauseMenu) {
  menu::Dialog d = menu::MakeDialog(scene, "QuitDialog", {0, 0.3f}, {5.3f, 3.98f});
  GameObject& title = ui::MakeLabel(scene, &d.panel, "Title", "Stop playing?", {0, 1.25f}, 0.5f);
  title.Get<TextLabel>()->bold = true;
  // The callback below outlives the local d, so it must not capture d by reference. This name
  // refers to the scene's own object and stays good after the function returns.
  GameObject& layer = d.layer;
  GameObject& stay = ui::MakeButton(scene, &d.panel, "Stay", "Keep playing", {0, 0.2f}, {3.6f, 1.1f}, menu::kGreen,
                                    [&scene, &layer] {
                                      ButtonSound::Click(scene);
                                      layer.SetActive(false);
                                    },
                                    "icon_play");
  ui::MakeButton(scene, &d.panel, "Quit", "Quit", {0, -1.05f}, {3.0f, 1.0f}, menu::kOrange,
                 [&pauseMenu] { pauseMenu.ExitGame(); });
  // Has to follow both buttons: one added later would keep its low order and end up beneath the
  // raised shade.
  menu::Raise(layer, menu::kDialogRaise);
  // Only "Keep playing" is listed as preferred, not "Quit". It comes after Play in the list,
  // because the dialog is built last.
  focus.preferred.push_back(stay.RefTo<Button>());
  return layer;
}

}  // namespace

void BuildMenuScene(Scene& scene) {
  ui::MakeCamera(scene);
  ui::MakeBackdrop(scene, "menu_background");
  menu::MakeButtonSound(scene);
  KeyboardFocus& focus = menu::MakeKeyboardFocus(scene);

  GameObject& logic = scene.CreateObject("Menu");
  logic.Add<AppStartup>();
  auto& mainMenu = logic.Add<MainMenu>();
  auto& pauseMenu = logic.Add<PauseMenu>();

  GameObject& logo = scene.CreateObject("Logo");
  logo.localPosition = {0, 3.2f, 0};
  auto& logoSprite = logo.Add<SpriteDisplay>();
  logoSprite.sprite = {"logo", ""};
  logoSprite.size = {5.4f, 2.7f};
  logoSprite.space = Space::Screen;
  logoSprite.sortingOrder = 10;
  // A child of the logo, so it moves and pops together with it; its position is relative to the
  // logo's centre.
  GameObject& title = ui::MakeLabel(scene, &logo, "Title", "Sum Splash", {0, 0.02f}, 0.78f, ui::kInk);
  title.Get<TextLabel>()->bold = true;
  title.Get<TextLabel>()->outline = ui::kWhite;

  ParentalGate& gate = MakeParentalGate(scene);
  // The column is spaced by hand. Play spans 1.7 to 0.3, and the lowest button, centred at -3.35
  // and 1.2 high, ends at -3.95, just 0.25 above kBannerTop.
  GameObject& play = ui::MakeButton(scene, nullptr, "Play", "Play", {0, 1.0f}, {4.2f, 1.4f}, menu::kGreen,
                                    [&mainMenu] { mainMenu.StartGame(); }, "icon_play");
  GameObject& howTo = ui::MakeButton(scene, nullptr, "HowToPlay", "How to play", {0, -0.55f}, {3.9f, 1.3f},
                                     menu::kBlue, [&mainMenu] { mainMenu.HowToPlay(); });
  GameObject& credits = ui::MakeButton(scene, nullptr, "Credits", "Credits", {0, -2.0f}, {3.9f, 1.3f}, menu::kPurple,
                                       [&mainMenu] { mainMenu.Credits(); }, "icon_star");
  // Behind the gate: the grown-ups' corner, and the premium edition's page from there.
  GameObject& grownUps = ui::MakeButton(scene, nullptr, "ForGrownUps", "For grown-ups", {0, -3.35f}, {3.6f, 1.2f},
                                        menu::kOrange,
                                        [&gate, &mainMenu, &scene] {
                                          ButtonSound::Click(scene);
                                          // The press itself only opens the gate; entering the
                                          // corner is handed over as the gate's callback.
                                          gate.Open([&mainMenu] { mainMenu.GrownUpsCorner(); });
                                        },
                                        "icon_lock");
  focus.preferred.push_back(play.RefTo<Button>());
  // The title and the buttons pop into view; never so small that a quick first press misses.
  for (GameObject* o : {&logo, &play, &howTo, &credits, &grownUps}) {
    auto& pop = o->Add<PlatformTweenIn>();
    // Pairs of time and scale: Play, 4.2 wide, starts at 2.52, swells to about 4.45 at 0.18 and
    // settles at 4.2 at 0.3. The last value must be 1, or the button would rest at the wrong size.
    pop.TweenInCurve = AnimationCurve{{0.0f, 0.6f}, {0.18f, 1.06f}, {0.3f, 1.0f}};
    pop.SpriteObject = o->Handle();
  }

  GameObject& quit = BuildQuitDialog(scene, focus, pauseMenu);

  // Back closes whatever is open, the topmost first; with nothing open it asks about quitting.
  scene.backAction = [&gate, &quit] {
    // One press closes one thing: with the gate open the quit dialog is left as it is. Otherwise
    // the press toggles the dialog, so a second one puts it away again.
    if (gate.IsOpen())
      gate.Close();
    else
      quit.SetActive(!quit.ActiveSelf());
  };
}

}  // namespace ss
