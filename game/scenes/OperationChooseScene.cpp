/*
 * Lays out the operation screen as a two-by-two grid of picture buttons, each calling its own
 * method of the OperationChooser. All four are built whatever the grade; multiplication and
 * division are then hidden and their handles given to the chooser, which can show them again. The
 * operation played last is matched by its short name and offered first. The arrow and the back
 * action make the same PauseMenu call, so both lead to the same place.
 */
#include <string>

#include "menus/PauseMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Translate.h"
#include "platform/media/Button.h"
#include "platform/media/KeyboardFocus.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "scenes/MenuLayout.h"
#include "scenes/MenuScenes.h"
#include "scenes/ProfilePicture.h"
#include "scenes/Ui.h"
#include "settings/GlobalVariables.h"
#include "settings/OperationChooser.h"

namespace ss {

namespace {

// The picture says the operation; the word under it is for those who read.
GameObject& OperationButton(Scene& scene, const std::string& name, const std::string& word, const std::string& picture,
                            Vec2 position, const char* paint, std::function<void()> onClick) {
  // Made with a picture and an empty word, since the word is added further down as a title. The
  // code below relies on the picture being child 0 and having a SpriteDisplay.
  GameObject& b = ui::MakeButton(scene, nullptr, name, "", position, {2.4f, 2.4f}, paint, std::move(onClick), picture);
  GameObject& icon = b.Child(0);
  icon.localPosition = {0, 0.26f, 0};
  icon.Get<SpriteDisplay>()->size = {1.45f, 1.45f};
  // The layers run card 51, picture 52, word 53. These numbers set what covers what; the card is
  // added after the picture and still lies behind it.
  icon.Get<SpriteDisplay>()->sortingOrder = 52;
  // A white card behind the picture keeps its coloured signs clear on every button colour.
  GameObject& card = b.AddChild("PictureCard");
  card.localPosition = icon.localPosition;
  auto& cardSprite = card.Add<SpriteDisplay>();
  cardSprite.sprite = {"slot", ""};
  // Leaves a rim of 0.075 around the 1.45 picture. Centred at 0.26, the card ends at -0.54, above
  // the middle of the word at -0.76.
  cardSprite.size = {1.6f, 1.6f};
  cardSprite.space = Space::Screen;
  cardSprite.sortingOrder = 51;
  GameObject& label = menu::MakeTitle(scene, &b, word, {0, -0.76f}, 0.42f);
  label.name = "Word";
  label.Get<TextLabel>()->sortingOrder = 53;
  // At 0.76 below the centre, a circle 2.4 across is about 1.86 wide, so 1.8 just fits. Changing
  // the button's size or the word's height means working this out again.
  label.Get<TextLabel>()->fit = {menu::kRoundWordWidth, 0};
  return b;
}

}  // namespace

void BuildOperationChooseScene(Scene& scene) {
  ui::MakeCamera(scene);
  ui::MakeBackdrop(scene, "menu_background");
  menu::MakeButtonSound(scene);
  KeyboardFocus& focus = menu::MakeKeyboardFocus(scene);

  GameObject& logic = scene.CreateObject("OperationChooser");
  auto& chooser = logic.Add<OperationChooser>();
  auto& pauseMenu = logic.Add<PauseMenu>();

  menu::MakeBackButton(scene, [&pauseMenu] { pauseMenu.StartGame(); });
  // With a grade outside 1 to 4 the caption is left out and the rest of the screen is built as
  // usual.
  if (Globals::grade >= 1 && Globals::grade <= 4)
    menu::MakeTitle(scene, nullptr, Fill(Tr("Grade {0}"), {std::to_string(Globals::grade)}), {0.35f, 4.3f}, 0.5f).name = "Grade";
  menu::MakeTitle(scene, nullptr, "Pick your sums", {0, 3.05f}, 0.66f);

  GameObject& add = OperationButton(scene, "Add", "Add", "op_add", {-1.35f, 1.05f}, menu::kGreen,
                                    [&chooser] { chooser.ChooseAddition(); });
  focus.preferred.push_back(add.RefTo<Button>());
  GameObject* sub = &OperationButton(scene, "Sub", "Take away", "op_sub", {1.35f, 1.05f}, menu::kOrange,
                                     [&chooser] { chooser.ChooseSubtraction(); });
  GameObject& mul = OperationButton(scene, "Mul", "Times", "op_mul", {-1.35f, -1.6f}, menu::kBlue,
                                    [&chooser] { chooser.ChooseMultiplication(); });
  GameObject& div = OperationButton(scene, "Div", "Share", "op_div", {1.35f, -1.6f}, menu::kPurple,
                                    [&chooser] { chooser.ChooseDivision(); });
  // The operation this child played last is offered first (the chooser hides what the grade lacks).
  const std::string last = profile::LastOfPlaying(scene).operation;
  const std::pair<GameObject*, const char*> ops[] = {{&add, "add"}, {sub, "sub"}, {&mul, "mul"}, {&div, "div"}};
  // Called for all four, with true for at most one. An empty or unknown name matches none of them.
  for (const auto& [button, name] : ops) profile::OfferFirst(*button, focus, last == name);
  // Hidden at load; the chooser shows them when the grade allows.
  mul.SetActive(false);
  div.SetActive(false);
  // Handed over after hiding: these handles are how the chooser reaches the two buttons, which
  // otherwise stay hidden.
  chooser.multiplyButton = mul.Handle();
  chooser.divideButton = div.Handle();

  scene.backAction = [&pauseMenu] { pauseMenu.StartGame(); };
}

}  // namespace ss
