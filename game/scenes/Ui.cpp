#include "scenes/Ui.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Translate.h"
#include "platform/media/Button.h"
#include "platform/media/Camera.h"
#include "platform/media/SpriteDisplay.h"

namespace ss::ui {

namespace {
GameObject& Create(Scene& scene, GameObject* parent, const std::string& name) {
  return parent ? parent->AddChild(name) : scene.CreateObject(name);
}

// What a button with only a picture on it is called when the voice names it.
const char* IconName(const std::string& icon) {
  struct Named {
    const char* icon;
    const char* name;
  };
  static constexpr Named kNames[] = {
      {"icon_back", Mark("Back")}, {"icon_pause", Mark("Pause")}, {"icon_erase", Mark("Erase")}, {"icon_play", Mark("Play")}};
  for (const Named& n : kNames)
    if (icon == n.icon) return Tr(n.name);
  return "";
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
  // "Main Camera" (the name) and "MainCamera" (the tag) differ, and both stay as they are: the
  // round's and the tutorial's code finds the camera by the tag, and GameController::SendScore
  // asks for the tag "Main Camera", as its tests and log line say.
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
  s.sortingOrder = -100;
  return o;
}

GameObject& MakeLabel(Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
                      Vec2 position, float size, Color color, Space space) {
  GameObject& o = Create(scene, parent, name);
  o.localPosition = {position.x, position.y, 0};
  auto& l = o.Add<TextLabel>();
  l.text = Tr(text.c_str());
  l.size = size;
  l.fit = {kViewWidth - 0.3f, 0};
  l.color = color;
  l.space = space;
  return o;
}

GameObject& MakeButton(Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
                       Vec2 position, Vec2 size, const std::string& paint, std::function<void()> onClick,
                       const std::string& icon) {
  GameObject& o = Create(scene, parent, "Button." + name);
  o.localPosition = {position.x, position.y, 0};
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
  if (text.empty()) b.spokenName = IconName(icon);
  const float iconSize = size.y * 0.62f;
  if (!icon.empty()) {
    GameObject& i = o.AddChild("Icon");
    i.localPosition = {text.empty() ? 0.0f : -size.x / 2 + size.y * 0.55f, size.y * 0.04f, 0};
    auto& is = i.Add<SpriteDisplay>();
    is.sprite = {icon, ""};
    is.size = {iconSize, iconSize};
    is.space = Space::Screen;
    is.sortingOrder = 51;
  }
  if (!text.empty()) {
    GameObject& l = MakeLabel(scene, &o, "Text", text, {icon.empty() ? 0.0f : size.y * 0.3f, size.y * 0.05f},
                              size.y * 0.42f, kWhite);
    auto& label = *l.Get<TextLabel>();
    label.bold = true;
    label.outline = kInk;
    label.sortingOrder = 52;
    // Beside the icon, or with a margin on each side, on the drawing as it shows (a pill keeps
    // its 3:1 and a round button its circle inside the box); a long word is drawn smaller.
    const float aspect = round ? 1.0f : 3.0f;
    const float drawnW = std::min(size.x, size.y * aspect), drawnH = std::min(size.y, size.x / aspect);
    label.fit = {drawnW - drawnH * (icon.empty() ? 0.4f : 1.12f), drawnH * 0.8f};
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
