/*
 * Builds the objects that menu screens share, with their components already set. The Make
 * functions add a new object on every call, while the two Ensure functions look through the scene
 * first and build only when no object holds the component. A dialog takes two steps: MakeDialog
 * hands back an inactive layer with its shade and panel, the caller fills the panel, and Raise
 * then lifts the finished tree.
 */
#include "scenes/MenuLayout.h"

#include "menus/ButtonSound.h"
#include "menus/FocusRing.h"
#include "menus/FocusVoice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Button.h"
#include "platform/media/InputField.h"
#include "platform/media/KeyboardFocus.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "scenes/Ui.h"

namespace ss::menu {

GameObject& MakeButtonSound(Scene& scene) {
  GameObject& o = scene.CreateObject("ButtonSound");
  o.Add<AudioSource>();
  o.Add<ButtonSound>();
  return o;
}

void EnsureButtonSound(Scene& scene) {
  for (const auto& o : scene.Objects())
    if (o->Get<ButtonSound>()) return;
  MakeButtonSound(scene);
}

KeyboardFocus& MakeKeyboardFocus(Scene& scene) {
  GameObject& o = scene.CreateObject("KeyboardFocus");
  auto& focus = o.Add<KeyboardFocus>();
  auto& ring = o.Add<SpriteDisplay>();
  ring.space = Space::Screen;
  ring.visible = false;
  auto& drawer = o.Add<FocusRing>();
  drawer.focus = RefOf(&focus);
  drawer.ring = RefOf(&ring);
  o.Add<FocusVoice>().focus = RefOf(&focus);
  return focus;
}

KeyboardFocus& EnsureKeyboardFocus(Scene& scene) {
  // Searched by component, not by name, so a focus that was added to some other object counts too;
  // the first one found is returned.
  for (const auto& o : scene.Objects())
    if (auto* k = o->Get<KeyboardFocus>()) return *k;
  return MakeKeyboardFocus(scene);
}

GameObject& MakeTitle(Scene& scene, GameObject* parent, const std::string& text, Vec2 position, float size) {
  GameObject& o = ui::MakeLabel(scene, parent, "Title", text, position, size, ui::kWhite);
  auto& label = *o.Get<TextLabel>();
  label.bold = true;
  label.outline = ui::kInk;
  return o;
}

GameObject& MakeBackButton(Scene& scene, std::function<void()> onClick) {
  return ui::MakeButton(scene, nullptr, "Back", "", {-2.12f, 4.32f}, {1.05f, 1.05f}, kOrange, std::move(onClick),
                        "icon_back");
}

GameObject& MakeShade(Scene& scene, GameObject* parent, float alpha) {
  GameObject& o = parent ? parent->AddChild("Shade") : scene.CreateObject("Shade");
  auto& s = o.Add<SpriteDisplay>();
  s.sprite = {"shade", ""};
  s.size = {5.625f, 10};
  s.space = Space::Screen;
  s.tint = {0.08f, 0.09f, 0.16f, alpha};
  auto& blocker = o.Add<Button>();
  blocker.size = {5.625f, 10};
  blocker.space = Space::Screen;
  // Order 0 leaves presses to the buttons above it. Raise adds the same amount to all of them, so
  // with kDialogRaise this becomes 300 and still lies under the dialog's own buttons.
  blocker.sortingOrder = 0;
  return o;
}

GameObject& MakeCard(Scene& scene, GameObject* parent, const std::string& name, Vec2 position, float width) {
  GameObject& o = parent ? parent->AddChild(name) : scene.CreateObject(name);
  o.localPosition = {position.x, position.y, 0};
  auto& s = o.Add<SpriteDisplay>();
  s.sprite = {"card_tall", ""};
  s.size = {width, width * 1.4f};
  s.space = Space::Screen;
  s.sortingOrder = 20;
  return o;
}

Dialog MakeDialog(Scene& scene, const std::string& name, Vec2 position, Vec2 size) {
  GameObject& layer = scene.CreateObject(name);
  MakeShade(scene, &layer, 0.6f);
  GameObject& panel = ui::MakePanel(scene, &layer, "Panel", position, size);
  layer.SetActive(false);
  return {layer, panel};
}

// Adds to the current orders, so the layering inside the tree is kept, but a second call lifts it
// again: 20 becomes 320, then 620. Children added afterwards keep their low order. Inactive
// objects are raised as well, which lets a dialog be lifted while hidden.
void Raise(GameObject& root, int by) {
  for (const auto& c : root.Components()) {
    if (auto* s = As<SpriteDisplay>(c.get())) s->sortingOrder += by;
    if (auto* l = As<TextLabel>(c.get())) l->sortingOrder += by;
    if (auto* b = As<Button>(c.get())) b->sortingOrder += by;
    if (auto* f = As<InputField>(c.get())) f->sortingOrder += by;
  }
  for (std::size_t i = 0; i < root.ChildCount(); ++i) Raise(root.Child(i), by);
}

}  // namespace ss::menu
