/*
 * Builds the stock objects that scenes are assembled from: camera, backdrop, labels, buttons and
 * panels. Each Make function creates an object, fills in its components and returns a reference,
 * so the caller can adjust it further, as MakeButton does with its label. AddSprite works on an
 * object that already exists.
 */
#include "scenes/Ui.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Button.h"
#include "platform/media/Camera.h"
#include "platform/media/SpriteDisplay.h"

namespace ss::ui {

namespace {
// A null parent creates the object directly in the scene; otherwise it becomes a child, and the
// position set by the caller is local to that parent.
GameObject& Create(Scene& scene, GameObject* parent, const std::string& name) {
  return parent ? parent->AddChild(name) : scene.CreateObject(name);
}
}  // namespace

SpriteDisplay& AddSprite(GameObject& o, const std::string& asset, const std::string& paint, Vec2 size,
                         int sortingOrder, Space space) {
  auto& s = o.Add<SpriteDisplay>();
  s.sprite = {asset, paint};
  s.size = size;
  s.sortingOrder = sortingOrder;
  s.space = space;
  return s;
}

GameObject& MakeCamera(Scene& scene, Color background, const char* tag) {
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.tag = tag;
  cam.Add<Camera>().background = background;
  return cam;
}

GameObject& MakeBackdrop(Scene& scene, const std::string& asset) {
  GameObject& o = scene.CreateObject("Backdrop");
  auto& s = o.Add<SpriteDisplay>();
  s.sprite = {asset, ""};
  s.size = {5.625f, 10};
  s.space = Space::Screen;
  // Far below the orders 50 to 52 used by buttons, so the backdrop stays behind them.
  s.sortingOrder = -100;
  return o;
}

GameObject& MakeLabel(Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
                      Vec2 position, float size, Color color, Space space) {
  GameObject& o = Create(scene, parent, name);
  o.localPosition = {position.x, position.y, 0};
  auto& l = o.Add<TextLabel>();
  l.text = text;
  l.size = size;
  l.color = color;
  l.space = space;
  return o;
}

GameObject& MakeButton(Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
                       Vec2 position, Vec2 size, const std::string& paint, std::function<void()> onClick,
                       const std::string& icon) {
  // The object's name gains a prefix: "Play" becomes "Button.Play", which any lookup by name has
  // to use.
  GameObject& o = Create(scene, parent, "Button." + name);
  o.localPosition = {position.x, position.y, 0};
  // Near-square buttons get the round art: 1.2 by 1.2 passes (1.2 <= 1.44), while 3.6 by 1.2 takes
  // the wide one.
  const bool round = size.x <= size.y * 1.2f;
  auto& s = o.Add<SpriteDisplay>();
  s.sprite = {round ? "button_round" : "button", paint};
  s.size = size;
  s.space = Space::Screen;
  s.sortingOrder = 50;
  auto& b = o.Add<Button>();
  b.size = size;
  b.space = Space::Screen;
  b.onClick = std::move(onClick);
  const float iconSize = size.y * 0.62f;
  if (!icon.empty()) {
    GameObject& i = o.AddChild("Icon");
    // Alone, the icon is centred; beside text it moves to the left end. For 3.6 by 1.2 that is
    // -1.8 + 0.66 = -1.14.
    i.localPosition = {text.empty() ? 0.0f : -size.x / 2 + size.y * 0.55f, size.y * 0.04f, 0};
    auto& is = i.Add<SpriteDisplay>();
    is.sprite = {icon, ""};
    is.size = {iconSize, iconSize};
    is.space = Space::Screen;
    is.sortingOrder = 51;
  }
  if (!text.empty()) {
    // With an icon the text shifts right to make room, by 0.36 at height 1.2.
    GameObject& l = MakeLabel(scene, &o, "Text", text, {icon.empty() ? 0.0f : size.y * 0.3f, size.y * 0.05f},
                              size.y * 0.42f, kWhite);
    auto& label = *l.Get<TextLabel>();
    label.bold = true;
    label.outline = kInk;
    // Plate 50, icon 51 and text 52 keep the layers in order.
    label.sortingOrder = 52;
  }
  return o;
}

GameObject& MakePanel(Scene& scene, GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                      int sortingOrder) {
  GameObject& o = Create(scene, parent, name);
  o.localPosition = {position.x, position.y, 0};
  auto& s = o.Add<SpriteDisplay>();
  s.sprite = {"panel", ""};
  s.size = size;
  s.space = Space::Screen;
  s.sortingOrder = sortingOrder;
  return o;
}

}  // namespace ss::ui
