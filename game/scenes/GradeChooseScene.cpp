/*
 * Builds the screen with four grade buttons in a two-by-two grid. GradeButton makes the look and
 * the spoken name of one button, and BuildGradeChooseScene places the four and ties each to its
 * GradeChooser method. Once all four exist, the last grade played is looked up and its button is
 * marked to be offered first.
 */
#include <string>

#include "menus/PauseMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Translate.h"
#include "platform/media/Button.h"
#include "platform/media/KeyboardFocus.h"
#include "platform/media/TextLabel.h"
#include "scenes/MenuLayout.h"
#include "scenes/MenuScenes.h"
#include "scenes/ProfilePicture.h"
#include "scenes/Ui.h"
#include "settings/GradeChooser.h"

namespace ss {

namespace {

// A big grade number a child finds at a glance, with the small word under it.
GameObject& GradeButton(Scene& scene, int grade, Vec2 position, const char* paint, std::function<void()> onClick) {
  const std::string number = std::to_string(grade);
  GameObject& b = ui::MakeButton(scene, nullptr, "Grade" + number, number, position, {2.4f, 2.4f}, paint,
                                 std::move(onClick));
  // Child 0 is the label MakeButton made from the number; it moves up by 0.3 to leave room for the
  // word at -0.62.
  GameObject& digit = b.Child(0);
  digit.localPosition = {0, 0.3f, 0};
  digit.Get<TextLabel>()->size = 1.3f;
  GameObject& word = menu::MakeTitle(scene, &b, "Grade", {0, -0.62f}, 0.42f);
  word.name = "Word";
  word.Get<TextLabel>()->sortingOrder = 52;
  word.Get<TextLabel>()->fit = {menu::kRoundWordWidth, 0};
  // Read aloud as the language says it ("перший клас", not "один клас"): a whole text per grade.
  static constexpr const char* kSpoken[] = {Mark("first grade"), Mark("second grade"), Mark("third grade"),
                                            Mark("fourth grade")};
  // The range check guards the array index: grade 3 reads kSpoken[2], and a grade outside 1 to 4
  // takes the general pattern instead.
  b.Get<Button>()->spokenName = grade >= 1 && grade <= 4 ? Tr(kSpoken[grade - 1]) : Fill(Tr("Grade {0}"), {number});
  return b;
}

}  // namespace

void BuildGradeChooseScene(Scene& scene) {
  ui::MakeCamera(scene);
  ui::MakeBackdrop(scene, "menu_background");
  menu::MakeButtonSound(scene);
  KeyboardFocus& focus = menu::MakeKeyboardFocus(scene);

  GameObject& logic = scene.CreateObject("GradeChooser");
  // The button callbacks hold these two components by reference, so the logic object must live as
  // long as the buttons do.
  auto& chooser = logic.Add<GradeChooser>();
  auto& pauseMenu = logic.Add<PauseMenu>();

  menu::MakeBackButton(scene, [&pauseMenu] { pauseMenu.BackToMainMenu(); });
  menu::MakeTitle(scene, nullptr, "Pick your grade", {0, 3.05f}, 0.66f);

  GameObject& first = GradeButton(scene, 1, {-1.35f, 1.05f}, menu::kOrange, [&chooser] { chooser.Grade1(); });
  // Grade 1 is put in the preferred list before OfferFirst is handed the same list below.
  focus.preferred.push_back(first.RefTo<Button>());
  GameObject& second = GradeButton(scene, 2, {1.35f, 1.05f}, menu::kBlue, [&chooser] { chooser.Grade2(); });
  GameObject& third = GradeButton(scene, 3, {-1.35f, -1.6f}, menu::kPurple, [&chooser] { chooser.Grade3(); });
  GameObject& fourth = GradeButton(scene, 4, {1.35f, -1.6f}, menu::kPink, [&chooser] { chooser.Grade4(); });
  // The grade this child played last is offered first.
  const int last = profile::LastOfPlaying(scene).grade;
  GameObject* grades[] = {&first, &second, &third, &fourth};
  // OfferFirst runs for all four buttons, with true for at most one: a last grade of 3 picks
  // grades[2], and a value outside 1 to 4 picks none.
  for (int g = 1; g <= 4; ++g) profile::OfferFirst(*grades[g - 1], focus, g == last);

  scene.backAction = [&pauseMenu] { pauseMenu.BackToMainMenu(); };
}

}  // namespace ss
