/*
 * Turns a frame's queued input into actions on a scene. ApplyInput handles the events in order:
 * pointer presses and releases go through the button and field hit tests, a key may first be
 * consumed by the scene's key action, and the rest is routed between the focused text field, the
 * keyboard focus and the back action. A press only marks a button; its click waits for a release
 * inside it.
 */
#include "platform/media/UiInput.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Button.h"
#include "platform/media/Camera.h"
#include "platform/media/InputField.h"
#include "platform/media/KeyboardFocus.h"

namespace ss {

namespace {

Vec2 PointIn(const Scene& scene, Space space, Vec2 screen) {
  const Camera* cam = Camera::Main(scene);
  if (!cam) {
    // No camera: the default one, centred on the origin.
    const float ppu = 960.0f / 10.0f;
    // Screen y runs down and world y up, so y is subtracted: at 96 pixels per unit, pixel (366,
    // 384) gives (1, 1).
    return {(screen.x - 270.0f) / ppu, (480.0f - screen.y) / ppu};
  }
  return space == Space::Screen ? cam->ScreenToView(screen) : cam->ScreenToWorld(screen).XY();
}

bool Inside(const GameObject& o, Vec2 size, Vec2 point) {
  const Vec3 c = o.Position();
  const Vec3 s = o.LossyScale();
  // Absolute values keep a mirrored object hittable: width 3 at x scale -2 reaches 3 units to
  // either side. Edges count as inside.
  return std::fabs(point.x - c.x) <= std::fabs(size.x * s.x) / 2 && std::fabs(point.y - c.y) <= std::fabs(size.y * s.y) / 2;
}

template <class T>
T* Topmost(const Scene& scene, Vec2 screen) {
  T* best = nullptr;
  for (const auto& o : scene.Objects()) {
    if (!o->ActiveInHierarchy() || o->Removed()) continue;
    for (const auto& c : o->Components()) {
      auto* t = As<T>(c.get());
      if (!t || !Inside(*o, t->size, PointIn(scene, t->space, screen))) continue;
      // On equal sorting orders the later one in scene order wins. A button that is not
      // interactable can win too, and so blocks those below it.
      if (!best || t->sortingOrder >= best->sortingOrder) best = t;
    }
  }
  return best;
}

Vec2 ScreenPointOf(const Scene& scene, Space space, Vec2 p) {
  const Camera* cam = Camera::Main(scene);
  if (!cam) {
    const float ppu = 960.0f / 10.0f;
    return {p.x * ppu + 270.0f, 480.0f - p.y * ppu};
  }
  return space == Space::Screen ? cam->ViewToScreen(p) : cam->WorldToScreen({p.x, p.y, 0});
}

KeyboardFocus* FocusOf(const Scene& scene) {
  for (const auto& o : scene.Objects())
    if (auto* k = o->Get<KeyboardFocus>(); k && o->ActiveInHierarchy() && !o->Removed()) return k;
  return nullptr;
}

InputField* Focused(const Scene& scene) {
  for (const auto& o : scene.Objects())
    if (auto* f = o->Get<InputField>(); f && f->focused && o->ActiveInHierarchy()) return f;
  return nullptr;
}

}  // namespace

bool Button::Contains(Vec2 point) const { return Inside(Object(), size, point); }

bool ControlAt(const Scene& scene, Vec2 screen) {
  const Button* b = Topmost<Button>(scene, screen);
  return (b && b->interactable) || Topmost<InputField>(scene, screen);
}

// Goes through screen pixels because the buttons compared may live in either space; each is then
// tested in its own.
Button* TopmostButtonAt(const Scene& scene, Space space, Vec2 point) {
  return Topmost<Button>(scene, ScreenPointOf(scene, space, point));
}

void ApplyPointerToButtons(Scene& scene, const InputEvent& e) {
  if (e.kind == InputEvent::Kind::PointerDown) {
    if (KeyboardFocus* k = FocusOf(scene)) k->Hide();
    Button* b = Topmost<Button>(scene, e.position);
    if (b && b->interactable) b->pressed_ = true;
    InputField* f = Topmost<InputField>(scene, e.position);
    scene.pointerOnControl = ControlAt(scene, e.position);
    if (f) {
      // Clears the flag on f as well, so it must be set after the loop. A press that hits no field
      // leaves the text focus where it was.
      for (const auto& o : scene.Objects())
        if (auto* other = o->Get<InputField>()) other->focused = false;
      f->focused = true;
    }
    return;
  }
  if (e.kind != InputEvent::Kind::PointerUp) return;
  scene.pointerOnControl = false;
  // Collect first: a click may activate or deactivate other buttons.
  std::vector<Ref<Button>> pressed;
  for (const auto& o : scene.Objects())
    for (const auto& c : o->Components())
      if (auto* b = As<Button>(c.get()); b && b->pressed_) pressed.push_back(RefOf(b));
  for (auto& ref : pressed) {
    Button* b = ref.Get();
    if (!b) continue;
    // Unmarked before the click and wherever the release lands, so dragging off a button and
    // letting go cancels the press.
    b->pressed_ = false;
    if (b->interactable && b->Object().ActiveInHierarchy() && !b->Object().Removed() &&
        b->Contains(PointIn(scene, b->space, e.position)))
      b->Click();
  }
}

void InstallUiInput(Engine& engine) { engine.inputStage = ApplyInput; }

void ApplyInput(Scene& scene, const std::vector<InputEvent>& events) {
  using K = InputEvent::Kind;
  for (const auto& e : events) {
    const bool key = e.kind != K::PointerDown && e.kind != K::PointerMove && e.kind != K::PointerUp &&
                     e.kind != K::Text && e.kind != K::Backspace;
    if (key && scene.keyAction && !Focused(scene)) {
      const KeyboardFocus* k = FocusOf(scene);
      // The scene's key action sees a key, Escape included, only while no field is focused and no
      // keyboard focus shows; returning true consumes the key.
      if ((!k || !k->Shown()) && scene.keyAction(e.kind)) continue;
    }
    switch (e.kind) {
      case K::PointerDown:
      case K::PointerUp:
        ApplyPointerToButtons(scene, e);
        break;
      case K::PointerMove:
        break;
      case K::Text:
      case K::Backspace:
        // Typing goes to the field, and Enter after it submits what was typed.
        if (InputField* f = Focused(scene)) {
          if (e.kind == K::Text) f->Type(e.text);
          else f->Backspace();
          if (KeyboardFocus* k = FocusOf(scene)) k->Hide();
        }
        break;
      case K::Enter: {
        KeyboardFocus* k = FocusOf(scene);
        InputField* f = Focused(scene);
        // With no field focused, Enter goes to the keyboard focus even while that is hidden, which
        // then only makes it show.
        if (k && (k->Current() || !f)) k->Activate();
        else if (f && f->onSubmit) f->onSubmit();
        break;
      }
      case K::Escape:
        if (scene.backAction) scene.backAction();
        break;
      case K::FocusNext:
      case K::FocusPrevious:
      case K::FocusUp:
      case K::FocusDown:
      case K::FocusLeft:
      case K::FocusRight:
        if (KeyboardFocus* k = FocusOf(scene)) {
          const bool sideways = e.kind == K::FocusLeft || e.kind == K::FocusRight;
          // While arrows steer, left and right reach the focus only once it shows; up and down
          // still move it, so they can bring it up.
          if (!(sideways && scene.arrowsSteer && !k->Shown())) k->Move(e.kind);
        }
        break;
      case K::Activate:
        if (KeyboardFocus* k = FocusOf(scene); k && !Focused(scene)) k->Activate();
        break;
      case K::ChooseLeft:
      case K::ChooseMiddle:
      case K::ChooseRight:
        break;  // only a scene's own key action names one of three
    }
  }
}

}  // namespace ss
