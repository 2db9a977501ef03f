#include <functional>
#include <string>

#include "menus/GrownUpsCorner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "scenes/GrownUpsPages.h"
#include "scenes/MenuLayout.h"
#include "scenes/Ui.h"
#include "settings/GrownUpSettings.h"

namespace ss {

namespace {
constexpr int kOrder = 30;
constexpr float kTop = 2.5f;
constexpr float kRow = 0.78f;
constexpr float kControl = 0.76f;  // a fingertip's height, and less than a row
constexpr float kLeft = -2.55f;     // where the names start
constexpr float kSwitchX = 1.55f, kSwitchW = 1.5f;
constexpr float kStepperX = 0.75f;  // the "−" of a value; its "+" is at the right edge

TextLabel& Text(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, Vec2 at,
                float size, TextLabel::Align align) {
  GameObject& o = ui::MakeLabel(scene, &parent, name, text, at, size);
  auto& l = *o.Get<TextLabel>();
  l.align = align;
  l.sortingOrder = kOrder;
  return l;
}

// A round "−" or "+" button. A sign is a thin glyph: drawn at a word's size it is lost on the
// button, so it is drawn as large as the button's face allows.
void Stepper(Scene& scene, GameObject& page, const std::string& name, const char* sign, Vec2 at, const std::string& paint,
             std::function<void()> onClick) {
  GameObject& button = ui::MakeButton(scene, &page, name, sign, at, {kControl, kControl}, paint, std::move(onClick));
  button.Child(0).Get<TextLabel>()->size = kControl * 0.7f;
}

// The reset question: a dimmed layer over the page with the question and Yes / No.
void BuildQuestion(Scene& scene, GrownUpsCorner& corner) {
  GameObject& layer = scene.CreateObject("ResetQuestion");
  menu::MakeShade(scene, &layer, 0.6f);
  GameObject& panel = ui::MakePanel(scene, &layer, "Panel", {0, 0.2f}, {5.0f, 3.75f});
  TextLabel& text = Text(scene, panel, "Question", "", {0, 0.55f}, 0.36f, TextLabel::Align::Center);
  text.wrapWidth = 4.0f;
  text.bold = true;
  ui::MakeButton(scene, &panel, "Yes", "Yes", {-1.1f, -0.8f}, {1.8f, 0.8f}, menu::kPink, [&corner] { corner.AnswerYes(); });
  ui::MakeButton(scene, &panel, "No", "No", {1.1f, -0.8f}, {1.8f, 0.8f}, menu::kGreen, [&corner] { corner.AnswerNo(); });
  menu::Raise(layer, menu::kDialogRaise);
  layer.SetActive(false);
  corner.question = layer.Handle();
  corner.questionText = RefOf(&text);
}


enum class Rows { Settings, Voice, Practice };

// A row per setting of one page, from the top; returns how many.
std::size_t BuildRows(Scene& scene, GameObject& page, GrownUpsCorner& corner, Rows rows) {
  std::size_t i = 0;
  for (const GrownUpSetting& s : GrownUpSettings::All()) {
    const Rows its = s.practice ? Rows::Practice : s.voice ? Rows::Voice : Rows::Settings;
    if (its != rows) continue;
    const float y = kTop - kRow * static_cast<float>(i++);
    // Large enough to read on a phone; a long name (or translation) takes a second line beside its
    // control rather than shrinking.
    TextLabel& label = Text(scene, page, std::string("Label.") + s.key, s.label, {kLeft, y}, 0.32f, TextLabel::Align::Left);
    label.wrapWidth = (s.onOff ? kSwitchX - kSwitchW / 2 : kStepperX - kControl / 2) - kLeft - 0.1f;
    label.fit = {label.wrapWidth, kRow};
    if (s.onOff) {
      // The switch shows its own state: "on" or "off" on the button.
      GameObject& button = ui::MakeButton(scene, &page, std::string("Switch.") + s.key, "off", {kSwitchX, y},
                                          {kSwitchW, kControl}, menu::kTeal, [&corner, &s] { corner.Change(s, 1); },
                                          "mark_wrong");
      GameObject *icon = nullptr, *word = nullptr;
      for (std::size_t c = 0; c < button.ChildCount(); ++c) {
        if (button.Child(c).name == "Icon") icon = &button.Child(c);
        if (button.Child(c).name == "Text") word = &button.Child(c);
      }
      corner.rows.push_back({&s, word ? word->RefTo<TextLabel>() : Ref<TextLabel>{},
                             icon ? icon->RefTo<SpriteDisplay>() : Ref<SpriteDisplay>{}});
    } else {
      // A value with a name (a language) takes a row of its own under its label, wide enough for it.
      const bool named = s.names != nullptr;
      const float at = named ? kTop - kRow * static_cast<float>(i++) : y;
      const float less = named ? -1.6f : kStepperX, more = 2.35f, middle = (less + more) / 2;
      TextLabel& value = Text(scene, page, std::string("Value.") + s.key, "", {middle, at}, 0.32f, TextLabel::Align::Center);
      value.bold = true;
      value.fit = {more - less - kControl - 0.1f, 0};
      corner.rows.push_back({&s, RefOf(&value), {}});
      Stepper(scene, page, std::string("Less.") + s.key, "\u2212", {less, at}, menu::kOrange, [&corner, &s] { corner.Change(s, -1); });
      Stepper(scene, page, std::string("More.") + s.key, "+", {more, at}, menu::kGreen, [&corner, &s] { corner.Change(s, 1); });
    }
  }
  return i;
}
}  // namespace

void BuildVoicePage(Scene& scene, GameObject& page, GrownUpsCorner& corner) { BuildRows(scene, page, corner, Rows::Voice); }

void BuildPracticePage(Scene& scene, GameObject& page, GrownUpsCorner& corner) {
  const std::size_t rows = BuildRows(scene, page, corner, Rows::Practice);
  // The shown child's file for the teacher: what their facts are, nothing else.
  const float below = kTop - kRow * static_cast<float>(rows) - 0.15f;
  ui::MakeButton(scene, &page, "ForTheTeacher", "For the teacher", {0, below}, {2.8f, 0.8f}, menu::kBlue,
                 [&corner] { corner.HandInForTeacher(); });
  TextLabel& status = Text(scene, page, "TeacherStatus", "", {0, below - 0.8f}, 0.24f, TextLabel::Align::Center);
  status.wrapWidth = 5.0f;
  corner.teacherStatus = RefOf(&status);
}

void BuildSettingsPage(Scene& scene, GameObject& page, GrownUpsCorner& corner, std::function<void()> premium) {
  const std::size_t rows = BuildRows(scene, page, corner, Rows::Settings);
  const float below = kTop - kRow * static_cast<float>(rows) - 0.15f;
  ui::MakeButton(scene, &page, "ResetScores", "Reset high scores", {-1.37f, below}, {2.6f, 0.8f}, menu::kPink,
                 [&corner] { corner.AskReset(); });
  ui::MakeButton(scene, &page, "Export", "Export answers", {1.37f, below}, {2.6f, 0.8f}, menu::kBlue,
                 [&corner] { corner.Export(); });
  ui::MakeButton(scene, &page, "Premium", "Premium", {0, below - 0.95f}, {2.6f, 0.8f}, menu::kOrange,
                 std::move(premium), "icon_star");
  TextLabel& status = Text(scene, page, "Status", "", {0, below - 1.75f}, 0.24f, TextLabel::Align::Center);
  status.wrapWidth = 5.0f;
  corner.status = RefOf(&status);
  BuildQuestion(scene, corner);
}

}  // namespace ss
