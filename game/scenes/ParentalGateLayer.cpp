/*
 * Builds a closed dialog layer that shows a question and takes the answer from an on-screen keypad
 * or an input field. The widgets come first, and their click handlers hold references to the gate
 * component and call its Key, Erase, Submit and Close. After that the gate receives the handles
 * and references to the panel, labels and field it works on. The layer is switched off at the end,
 * so the caller gets a gate that is fully wired but hidden.
 */
#include "scenes/ParentalGateLayer.h"

#include <string>

#include "menus/ButtonSound.h"
#include "menus/ParentalGate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Button.h"
#include "platform/media/InputField.h"
#include "platform/media/KeyboardFocus.h"
#include "platform/media/TextLabel.h"
#include "scenes/MenuLayout.h"
#include "scenes/Ui.h"

namespace ss {

namespace {

// Above everything a screen builds, its own dialogs included.
constexpr int kRaise = 600;
// The keypad: round keys a fingertip hits, in a phone's order.
constexpr float kKeySize = 0.95f;
constexpr float kKeyStepX = 1.2f, kKeyStepY = 1.0f, kTopRowY = 0.2f;

// Places a key by grid cell: column 1 is the card's centre line and rows count downwards. Column
// 2, row 3 lands at x = 1.2 and y = 0.2 - 3.0 = -2.8.
GameObject& Key(Scene& scene, GameObject& card, const std::string& name, const std::string& text, int column, int row,
                const char* paint, std::function<void()> onClick, const std::string& icon = "") {
  const Vec2 at{kKeyStepX * static_cast<float>(column - 1), kTopRowY - kKeyStepY * static_cast<float>(row)};
  GameObject& key = ui::MakeButton(scene, &card, name, text, at, {kKeySize, kKeySize}, paint, std::move(onClick), icon);
  // One-character captions get the large digit size, 0.95 * 0.55 = about 0.52. "OK" and the icon
  // key with its empty text keep the size MakeButton gave them.
  if (TextLabel* l = key.GetInChildren<TextLabel>(); l && text.size() == 1) l->size = kKeySize * 0.55f;
  return key;
}

}  // namespace

ParentalGate& MakeParentalGate(Scene& scene) {
  GameObject& layer = scene.CreateObject("ParentalGate");
  auto& gate = layer.Add<ParentalGate>();
  menu::MakeShade(scene, &layer, 0.65f);
  GameObject& card = menu::MakeCard(scene, &layer, "Card", {0, 0.05f}, 5.3f);

  GameObject& title = ui::MakeLabel(scene, &card, "Title", "For grown-ups", {0, 3.05f}, 0.5f);
  title.Get<TextLabel>()->bold = true;
  GameObject& hint = ui::MakeLabel(scene, &card, "Hint", "", {0, 2.5f}, 0.32f);
  GameObject& question = ui::MakeLabel(scene, &card, "Question", "", {0, 1.9f}, 0.52f);
  question.Get<TextLabel>()->bold = true;

  GameObject& field = card.AddChild("Answer");
  field.localPosition = {0, 1.1f, 0};
  auto& answer = field.Add<InputField>();
  answer.size = {2.3f, 0.85f};
  answer.textSize = 0.6f;
  answer.placeholder = "? ? ? ? ?";
  answer.characterLimit = ParentalGate::kDigits;
  // Submitting from the field takes the same path as the OK key.
  answer.onSubmit = [&gate] { gate.Submit(); };

  GameObject* first = nullptr;
  for (int d = 1; d <= 9; ++d) {
    // Digits 1 to 9 fill three rows: d = 6 gives column 5 % 3 = 2 and row 5 / 3 = 1. The handler
    // copies d because the loop variable is gone by the time the key is pressed.
    GameObject& key = Key(scene, card, "Key" + std::to_string(d), std::to_string(d), (d - 1) % 3, (d - 1) / 3,
                          menu::kBlue, [&gate, &scene, d] {
                            ButtonSound::Click(scene);
                            gate.Key(d);
                          });
    if (!first) first = &key;
  }
  Key(scene, card, "Erase", "", 0, 3, menu::kOrange,
      [&gate, &scene] {
        ButtonSound::Click(scene);
        gate.Erase();
      },
      "icon_erase");
  Key(scene, card, "Key0", "0", 1, 3, menu::kBlue, [&gate, &scene] {
    ButtonSound::Click(scene);
    gate.Key(0);
  });
  Key(scene, card, "Enter", "OK", 2, 3, menu::kGreen, [&gate, &scene] {
    ButtonSound::Click(scene);
    gate.Submit();
  });
  // Parented to the layer, not the card, so its position is measured from the layer's origin.
  ui::MakeButton(scene, &layer, "Close", "", {2.2f, 3.95f}, {0.95f, 0.95f}, menu::kOrange,
                 [&gate, &scene] {
                   ButtonSound::Click(scene);
                   gate.Close();
                 },
                 "icon_back");

  menu::Raise(layer, kRaise);
  gate.panel = layer.Handle();
  gate.question = question.RefTo<TextLabel>();
  gate.hint = hint.RefTo<TextLabel>();
  gate.answer = field.RefTo<InputField>();
  menu::EnsureKeyboardFocus(scene).preferred.push_back(first->RefTo<Button>());
  layer.SetActive(false);
  return gate;
}

}  // namespace ss
