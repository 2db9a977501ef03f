/*
 * Builds the menu screen and wires its controls to the components that act on them. One logic
 * object carries the menu, pause and gate components, and the button callbacks hold references to
 * these, so they have to outlive the buttons. The premium button only opens the gate; the store
 * action runs from the gate's own callback once it is passed. The gate's layer is built inactive,
 * and the back action depends on whether it is open.
 */
#include <string>

#include "menus/AppStartup.h"
#include "menus/ButtonSound.h"
#include "menus/MainMenu.h"
#include "menus/ParentalGate.h"
#include "menus/PauseMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Button.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "presentation/PlatformTweenIn.h"
#include "scenes/MenuLayout.h"
#include "scenes/MenuScenes.h"
#include "scenes/Ui.h"

namespace ss {

namespace {

// The grown-ups' door in front of the store page: hidden until the premium button is pressed.
void BuildGate(Scene& scene, ParentalGate& gate) {
  GameObject& layer = scene.CreateObject("ParentalGate");
  menu::MakeShade(scene, &layer, 0.6f);
  GameObject& panel = ui::MakePanel(scene, &layer, "Panel", {0, 0.4f}, {5.2f, 3.9f});
  GameObject& heading = ui::MakeLabel(scene, &panel, "Title", "For grown-ups", {0, 1.28f}, 0.5f);
  heading.Get<TextLabel>()->bold = true;
  // The 2 seconds are fixed text, not read from the gate, so a different hold time there needs new
  // wording here.
  GameObject& text = ui::MakeLabel(scene, &panel, "Instruction",
                                   "Press and hold the yellow button for 2 seconds to open the store.", {0, 0.52f},
                                   0.3f);
  text.Get<TextLabel>()->wrapWidth = 4.3f;
  // Steps of 0.6 from -0.9 put the stars at x -0.9, -0.3, 0.3 and 0.9, centred on the panel. They
  // enter the gate's list from left to right.
  for (int i = 0; i < 4; ++i) {
    GameObject& star = panel.AddChild("Progress" + std::to_string(i));
    star.localPosition = {-0.9f + 0.6f * static_cast<float>(i), -0.2f, 0};
    auto& s = star.Add<SpriteDisplay>();
    s.sprite = {"icon_star", ""};
    s.size = {0.5f, 0.5f};
    s.space = Space::Screen;
    s.sortingOrder = 30;
    gate.progress.push_back(RefOf(&s));
  }
  // Its click action is empty because a click must not pass the gate; the gate gets a reference to
  // the button below instead.
  GameObject& hold = ui::MakeButton(scene, &panel, "Hold", "Hold", {0, -1.05f}, {3.0f, 1.0f}, "#ffc233", {});
  // A child of the layer, not of the panel, so its height is not counted from the panel's 0.4: y
  // 2.25 here is 1.85 above the panel's centre.
  ui::MakeButton(scene, &layer, "Close", "", {2.05f, 2.25f}, {0.85f, 0.85f}, menu::kOrange,
                 [&gate, &scene] {
                   ButtonSound::Click(scene);
                   gate.Close();
                 },
                 "icon_back");
  menu::Raise(layer, 300);
  gate.panel = layer.Handle();
  gate.holdButton = hold.RefTo<Button>();
  layer.SetActive(false);
}

}  // namespace

void BuildMenuScene(Scene& scene) {
  ui::MakeCamera(scene);
  ui::MakeBackdrop(scene, "menu_background");
  menu::MakeButtonSound(scene);

  GameObject& logic = scene.CreateObject("Menu");
  logic.Add<AppStartup>();
  auto& mainMenu = logic.Add<MainMenu>();
  auto& pauseMenu = logic.Add<PauseMenu>();
  auto& gate = logic.Add<ParentalGate>();

  GameObject& logo = scene.CreateObject("Logo");
  logo.localPosition = {0, 3.2f, 0};
  auto& logoSprite = logo.Add<SpriteDisplay>();
  logoSprite.sprite = {"logo", ""};
  logoSprite.size = {5.4f, 2.7f};
  logoSprite.space = Space::Screen;
  logoSprite.sortingOrder = 10;
  GameObject& title = ui::MakeLabel(scene, &logo, "Title", "Sum Splash", {0, 0.02f}, 0.78f, ui::kInk);
  title.Get<TextLabel>()->bold = true;
  title.Get<TextLabel>()->outline = ui::kWhite;

  GameObject& play = ui::MakeButton(scene, nullptr, "Play", "Play", {0, 1.0f}, {4.2f, 1.4f}, menu::kGreen,
                                    [&mainMenu] { mainMenu.StartGame(); }, "icon_play");
  GameObject& howTo = ui::MakeButton(scene, nullptr, "HowToPlay", "How to play", {0, -0.55f}, {3.9f, 1.3f},
                                     menu::kBlue, [&mainMenu] { mainMenu.HowToPlay(); });
  GameObject& credits = ui::MakeButton(scene, nullptr, "Credits", "Credits", {0, -2.0f}, {3.9f, 1.3f}, menu::kPurple,
                                       [&mainMenu] { mainMenu.Credits(); }, "icon_star");
  GameObject& premium = ui::MakeButton(scene, nullptr, "Premium", "For grown-ups", {0, -3.35f}, {3.6f, 1.2f},
                                       menu::kOrange,
                                       [&gate, &scene] {
                                         ButtonSound::Click(scene);
                                         gate.Open();
                                       },
                                       "icon_lock");
  // The title and the buttons pop into view; never so small that a quick first press misses.
  for (GameObject* o : {&logo, &play, &howTo, &credits, &premium}) {
    // The logo's title is its child, so it is not in the list and moves with its parent.
    auto& pop = o->Add<PlatformTweenIn>();
    // Starts at 0.6 instead of 0, overshoots to 1.06 at 0.18 and settles at exactly 1 by 0.3.
    pop.TweenInCurve = AnimationCurve{{0.0f, 0.6f}, {0.18f, 1.06f}, {0.3f, 1.0f}};
    pop.SpriteObject = o->Handle();
  }

  BuildGate(scene, gate);
  gate.onPassed = [&mainMenu] { mainMenu.PremiumVersion(); };

  // Back closes an open gate first, so it takes a second press to reach the exit from there.
  scene.backAction = [&gate, &pauseMenu] {
    if (gate.IsOpen())
      gate.Close();
    else
      pauseMenu.ExitGame();
  };
}

}  // namespace ss
