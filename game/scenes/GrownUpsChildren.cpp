/*
 * Lays out the children page and the child picker of the grown-ups' corner. Both are built from
 * the profiles as they stand at that moment, and the buttons only call back into GrownUpsCorner,
 * which does the work. The corner must already know whose figures are shown, because the rows read
 * Shown() while they are built. Id 0 stands for everyone throughout the page.
 */
#include <string>

#include "learning/AnswerRecords.h"
#include "menus/GrownUpsCorner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Translate.h"
#include "platform/media/Button.h"
#include "platform/media/InputField.h"
#include "platform/media/TextLabel.h"
#include "scenes/GrownUpsPages.h"
#include "scenes/MenuLayout.h"
#include "scenes/ProfilePicture.h"
#include "scenes/Ui.h"

namespace ss {

namespace {

constexpr int kOrder = 30;
constexpr float kTop = 2.55f;
// With controls 0.6 high, a row step of 0.66 leaves a gap of 0.06 between the buttons of
// neighbouring rows.
constexpr float kRow = 0.66f;
constexpr float kControl = 0.6f;

TextLabel& Text(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, Vec2 at,
                float size, TextLabel::Align align = TextLabel::Align::Left) {
  // The label is made empty and filled directly afterwards, so a nickname never passes through
  // MakeLabel as its text.
  GameObject& o = ui::MakeLabel(scene, &parent, name, "", at, size);
  auto& l = *o.Get<TextLabel>();
  l.text = text;  // a nickname or a text already in the player's language
  l.align = align;
  l.sortingOrder = kOrder;
  return l;
}

}  // namespace

void BuildChildrenPage(Scene& scene, GameObject& page, GrownUpsCorner& corner, const std::vector<Profile>& children,
                       const AnswerRecords& records) {
  // Everyone's figures first, then a row per child.
  for (std::size_t i = 0; i <= children.size(); ++i) {
    // Row 0 (everyone) is at 2.55 and the second child, i = 2, at 2.55 - 1.32 = 1.23.
    const float y = kTop - kRow * static_cast<float>(i);
    const bool everyone = i == 0;
    const Profile* p = everyone ? nullptr : &children[i - 1];
    // The callbacks copy this id and not the pointer, which points into the caller's list and may
    // be gone by the time a button is pressed.
    const std::int64_t id = p ? p->id : 0;
    // Object names use the child's place in the list, not the profile id: the first child is "0".
    const std::string key = everyone ? "Everyone" : std::to_string(i - 1);
    if (p) {
      GameObject& picture = ui::MakeButton(scene, &page, "Picture." + key, "", {-2.35f, y}, {kControl, kControl},
                                           "#fff8e7", [&corner, id] { corner.NextPicture(id); });
      profile::AddPicture(picture, p->picture, {0, 0}, kControl * 0.95f);
      // The picture button has no caption, so its spoken name is built from the nickname.
      picture.Get<Button>()->spokenName = Fill(Tr("Picture of {0}"), {p->nickname});
    }
    const std::string rounds = p ? Fill(Tr("Rounds played: {0}"), {std::to_string(records.Rounds(id).size())}) : "";
    TextLabel& name = Text(scene, page, "Name." + key, p ? p->nickname : Tr("Everyone"), {-1.95f, y + 0.1f}, 0.3f);
    // A child's name may run from -1.95 to -0.75, where the voice button begins. The row for
    // everyone has no voice button, so its name may go on to 0.25, just short of Show.
    name.fit = {p ? 1.2f : 2.2f, 0};
    name.bold = corner.Shown() == id;
    if (p) Text(scene, page, "Rounds." + key, rounds, {-1.95f, y - 0.17f}, 0.18f).fit = {1.2f, 0};
    if (p) {
      // The voice for this child, over the grown-ups' setting for the grade.
      const char* voice = p->readAloud == 1 ? Mark("Voice on") : p->readAloud == 0 ? Mark("Voice off") : Mark("Voice as set");
      // A readAloud of 1 reads "Voice on", 0 reads "Voice off", and any other value means the
      // child has no choice of its own.
      GameObject& button = ui::MakeButton(scene, &page, "Voice." + key, voice, {-0.25f, y}, {1.0f, kControl},
                                          menu::kPurple, [&corner, id] { corner.NextReadAloud(id); });
      button.Child(0).Get<TextLabel>()->fit = {0.9f, 0};
    }
    // Caption and colour both follow Shown(), so the row on show is told by its word as well as by
    // its green.
    GameObject& show = ui::MakeButton(scene, &page, "Show." + key, corner.Shown() == id ? "Shown" : "Show", {0.85f, y},
                                      {1.15f, kControl}, corner.Shown() == id ? menu::kGreen : menu::kTeal,
                                      [&corner, id] { corner.ShowChild(id); });
    show.Child(0).Get<TextLabel>()->fit = {1.0f, 0};
    if (p) {
      GameObject& remove = ui::MakeButton(scene, &page, "Remove." + key, "Remove", {2.1f, y}, {1.15f, kControl},
                                          menu::kPink, [&corner, id] { corner.AskRemove(id); });
      remove.Child(0).Get<TextLabel>()->fit = {1.0f, 0};
    }
  }
  // A name for a new child, or the shown child's new name.
  const float y = kTop - kRow * 9.0f - 0.2f;
  // The field's place is fixed at 2.55 - 0.66 * 9 - 0.2 = -3.59, nine row steps down, whatever the
  // number of children.
  GameObject& fieldObject = page.AddChild("ChildName");
  fieldObject.localPosition = {-0.95f, y, 0};
  auto& field = fieldObject.Add<InputField>();
  field.size = {3.2f, 0.72f};
  field.textSize = 0.36f;
  field.placeholder = Tr("A child's name");
  field.characterLimit = 255;
  // Both buttons hold the field by reference and read its text at the press, so they get what is
  // typed then, and the field must outlive them. They sit 0.38 above and below its centre, which
  // leaves 0.14 between them.
  GameObject& add = ui::MakeButton(scene, &page, "AddChild", "Add child", {1.45f, y + 0.38f}, {1.3f, 0.62f}, menu::kGreen,
                                   [&corner, &field] { corner.AddChild(field.text); });
  add.Child(0).Get<TextLabel>()->fit = {1.15f, 0};
  GameObject& rename = ui::MakeButton(scene, &page, "RenameChild", "Rename", {1.45f, y - 0.38f}, {1.3f, 0.62f},
                                      menu::kBlue, [&corner, &field] { corner.RenameShown(field.text); });
  rename.Child(0).Get<TextLabel>()->fit = {1.15f, 0};
  TextLabel& status = Text(scene, page, "ChildStatus", "", {0, y - 0.95f}, 0.24f, TextLabel::Align::Center);
  status.wrapWidth = 5.0f;
  // The status line starts empty; the corner gets a reference to it here.
  corner.childStatus = RefOf(&status);
}

void BuildChildPicker(Scene& scene, GrownUpsCorner& corner, const std::optional<Profile>& shown) {
  // The button is made without a caption, as the branches below add either a picture with a
  // nickname or the word for everyone.
  GameObject& button = ui::MakeButton(scene, nullptr, "ChildPicker", "", {2.15f, 4.32f}, {1.1f, 0.8f}, "#fff8e7",
                                      [&corner] { corner.NextChild(); });
  if (shown) {
    profile::AddPicture(button, shown->picture, {-0.3f, 0}, 0.55f);
    TextLabel& name = Text(scene, button, "Shown", shown->nickname, {0.0f, 0}, 0.26f);
    // The name starts at the button's centre and may take 0.52 of the 0.55 to its right edge.
    name.fit = {0.52f, 0};
    // Replaces the order of 30 that Text has just set, so it has to come after that call.
    name.sortingOrder = 55;
    button.Get<Button>()->spokenName = shown->nickname;
  } else {
    TextLabel& name = Text(scene, button, "Shown", Tr("Everyone"), {0, 0}, 0.22f, TextLabel::Align::Center);
    name.fit = {1.0f, 0};
    name.sortingOrder = 55;
    button.Get<Button>()->spokenName = Tr("Everyone");
  }
}

}  // namespace ss
