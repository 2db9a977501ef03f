/*
 * Builds the screen on which a child says who is playing. It creates the camera, the backdrop, the
 * input helpers and an object carrying WhoIsPlaying, and then the stored profiles decide the rest:
 * with none it asks for a first name, otherwise it shows one button per child. The handlers
 * capture the WhoIsPlaying component by reference and only pass on a name, an id or the wish to go
 * back.
 */
#include <string>

#include "learning/Profiles.h"
#include "menus/PauseMenu.h"
#include "menus/WhoIsPlaying.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Translate.h"
#include "platform/media/Button.h"
#include "platform/media/InputField.h"
#include "platform/media/KeyboardFocus.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "scenes/MenuLayout.h"
#include "scenes/MenuScenes.h"
#include "scenes/ProfilePicture.h"
#include "scenes/Ui.h"
#include "settings/ReadAloud.h"

namespace ss {

namespace {

// The first name, asked once on a new device.
void AskName(Scene& scene, WhoIsPlaying& who) {
  menu::MakeTitle(scene, nullptr, "What's your name?", {0, 2.6f}, 0.66f).Get<TextLabel>()->fit = {4.6f, 0};
  GameObject& fieldObject = scene.CreateObject("NameField");
  fieldObject.localPosition = {0, 0.9f, 0};
  auto& field = fieldObject.Add<InputField>();
  field.size = {4.4f, 0.9f};
  field.textSize = 0.5f;
  field.placeholder = Tr("Your name");
  field.characterLimit = 255;  // cut as the end screen's names are
  field.focused = true;
  // Submitting in the field and pressing OK make the same call. Both read field.text when they
  // fire, so they pass what has been typed by then.
  field.onSubmit = [&who, &field] { who.Named(field.text); };
  GameObject& ok = ui::MakeButton(scene, nullptr, "OK", "OK", {0, -0.55f}, {2.6f, 1.0f}, menu::kGreen,
                                  [&who, &field] { who.Named(field.text); }, "icon_play");
  menu::EnsureKeyboardFocus(scene).preferred.push_back(ok.RefTo<Button>());
  ReadAloud(scene.GetEngine(), Tr("What's your name?"));
}

// Big targets, two to a row: the child's picture and nickname, read aloud when the keyboard
// lands on one.
void Pick(Scene& scene, WhoIsPlaying& who, const std::vector<Profile>& children) {
  menu::MakeTitle(scene, nullptr, "Who is playing?", {0, 3.3f}, 0.66f).Get<TextLabel>()->fit = {4.6f, 0};
  KeyboardFocus& focus = menu::EnsureKeyboardFocus(scene);
  // Up to six children fill three rows with a gap of 0.4 between the 1.3 high buttons. With more,
  // the gap shrinks to 0.15, which puts the fourth row at 2.15 - 3 * 1.45 = -2.2.
  const float top = children.size() > 6 ? 2.15f : 1.9f;
  const float step = children.size() > 6 ? 1.45f : 1.7f;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Profile& p = children[i];
    // Even indexes go left and odd ones right, and i / 2 is the row: among six children, i = 3
    // lands at (1.3, 0.2).
    const Vec2 at{i % 2 == 0 ? -1.3f : 1.3f, top - step * static_cast<float>(i / 2)};
    // The handler captures a copy of the id, because `children` is a local of the builder and is
    // gone when a button is pressed.
    const std::int64_t id = p.id;
    GameObject& b = ui::MakeButton(scene, nullptr, "Child" + std::to_string(i), "", at, {2.45f, 1.3f},
                                   menu::kBlue, [&who, id] { who.Choose(id); });
    profile::AddPicture(b, p.picture, {-0.6f, 0}, 0.74f);
    GameObject& name = ui::MakeLabel(scene, &b, "Nickname", "", {0.42f, 0}, 0.38f, ui::kWhite);
    auto& label = *name.Get<TextLabel>();
    label.text = p.nickname;  // a name, never translated
    label.fit = {1.3f, 0};
    label.bold = true;
    label.sortingOrder = 53;
    // The button was made with an empty text, so it has no word of its own to be spoken.
    b.Get<Button>()->spokenName = p.nickname;
    if (i == 0) focus.preferred.push_back(b.RefTo<Button>());
  }
  ReadAloud(scene.GetEngine(), Tr("Who is playing?"));
}

}  // namespace

void BuildWhoIsPlayingScene(Scene& scene) {
  ui::MakeCamera(scene);
  ui::MakeBackdrop(scene, "menu_background");
  menu::MakeButtonSound(scene);
  menu::MakeKeyboardFocus(scene);
  GameObject& logic = scene.CreateObject("WhoIsPlaying");
  auto& who = logic.Add<WhoIsPlaying>();
  logic.Add<PauseMenu>();  // saves the counter if the program quits here
  menu::MakeBackButton(scene, [&who] { who.Back(); });
  Engine& engine = scene.GetEngine();
  // `auto` makes this a list of its own, independent of the temporary Profiles object.
  const auto children = Profiles(engine.Store(), engine.GetLog()).All();
  if (children.empty())
    AskName(scene, who);
  else
    Pick(scene, who, children);
  scene.backAction = [&who] { who.Back(); };
}

}  // namespace ss
