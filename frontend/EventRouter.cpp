/*
 * Turns SDL events into input events appended to the caller's list and into window requests, and
 * remembers which steering inputs are held. Handle sorts each event by type and passes keys and
 * controllers on to their own methods; Steering combines the remembered state into one number, so
 * a release that is missed must be cleared some other way. Mouse and touch share one pointer:
 * whichever presses first shuts the other out until it lets go.
 */
#include "frontend/EventRouter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace ss {

namespace {
// Of a stick's travel: below this it rests (sticks rarely centre exactly); past kHalf the menus
// take it as a push, and it must come back under kBack before it pushes again.
constexpr float kDeadZone = 0.2f;
constexpr float kHalf = 0.5f;
constexpr float kBack = 0.3f;

// The raw range is lopsided: -32768 / 32767 falls just below -1, hence the floor, while 32767
// gives exactly 1.
float Axis(Sint16 raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }
}  // namespace

EventRouter::~EventRouter() {
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

float EventRouter::Steering() const {
  // Opposite directions cancel, whichever devices they come from; the right arrow and D together
  // make 2, which the clamp at the end brings back to 1.
  float keys = static_cast<float>((keyRight_ || keyD_ || padRight_) - (keyLeft_ || keyA_ || padLeft_));
  float stick = 0;
  // The travel beyond the dead zone is stretched over the whole range, so steering starts from 0
  // at its edge instead of jumping: 0.6 gives (0.6 - 0.2) / 0.8 = 0.5.
  if (std::fabs(stickX_) > kDeadZone) stick = (std::fabs(stickX_) - kDeadZone) / (1 - kDeadZone) * (stickX_ < 0 ? -1.0f : 1.0f);
  return std::clamp(keys + stick, -1.0f, 1.0f);
}

// `side` is the caller's memory of the last push on this axis: -1, 0 or 1. A stick thrown straight
// from one side to the other pushes again without having to rest in between, as `now` then differs
// from `side`.
void EventRouter::StickFocus(int& side, float value, InputEvent::Kind less, InputEvent::Kind more, std::vector<InputEvent>& out) {
  if (std::fabs(value) < kBack) side = 0;
  if (std::fabs(value) < kHalf) return;
  const int now = value < 0 ? -1 : 1;
  if (now == side) return;
  side = now;
  out.push_back({now < 0 ? less : more, {}, {}});
}

void EventRouter::Controller(const SDL_Event& e, std::vector<InputEvent>& out) {
  using K = InputEvent::Kind;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        // SDL's added event carries a device index, but its removed event carries an instance id,
        // so the map is keyed by the latter.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        // SDL counts the opens of one device; closing here gives back the extra one and leaves the
        // stored handle open.
        if (controllers_.count(id)) SDL_GameControllerClose(c);
        else controllers_[id] = c;
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        // Without this, a direction held while the controller was unplugged could go on steering.
        padLeft_ = padRight_ = false;
        stickX_ = 0;
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        stickX_ = Axis(e.caxis.value);
        StickFocus(stickSideX_, stickX_, K::FocusLeft, K::FocusRight, out);
      } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        StickFocus(stickSideY_, Axis(e.caxis.value), K::FocusUp, K::FocusDown, out);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: padLeft_ = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: padRight_ = down; break;
        default: break;
      }
      // Releases matter to the held state above and go no further; the D-pad's left and right thus
      // both steer and, on the press, move the focus.
      if (!down) break;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out.push_back({K::FocusLeft, {}, {}}); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out.push_back({K::FocusRight, {}, {}}); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out.push_back({K::FocusUp, {}, {}}); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out.push_back({K::FocusDown, {}, {}}); break;
        case SDL_CONTROLLER_BUTTON_A: out.push_back({K::Enter, {}, {}}); break;  // as Enter: a name field submits
        case SDL_CONTROLLER_BUTTON_X: out.push_back({K::Activate, {}, {}}); break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out.push_back({K::ChooseLeft, {}, {}}); break;
        case SDL_CONTROLLER_BUTTON_Y: out.push_back({K::ChooseMiddle, {}, {}}); break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out.push_back({K::ChooseRight, {}, {}}); break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START: out.push_back({K::Escape, {}, {}}); break;
        default: break;
      }
      break;
    }
    default:
      break;
  }
}

// Moves in a row collapse into the latest one, but never across another event: move, move, down,
// move becomes move, down, move, so a press keeps its place in the order.
void EventRouter::Pointer(InputEvent::Kind kind, Vec2 p, std::vector<InputEvent>& out) {
  if (kind == InputEvent::Kind::PointerMove && !out.empty() && out.back().kind == InputEvent::Kind::PointerMove) {
    out.back().position = p;
    return;
  }
  out.push_back({kind, p, {}});
}

void EventRouter::Key(const SDL_Event& e, std::vector<InputEvent>& out, WindowActions& actions) {
  using K = InputEvent::Kind;
  const SDL_Keycode key = e.key.keysym.sym;
  const bool down = e.type == SDL_KEYDOWN;
  // Held for steering; A and D by where they are on the keyboard, whatever its layout.
  if (key == SDLK_LEFT) keyLeft_ = down;
  if (key == SDLK_RIGHT) keyRight_ = down;
  if (e.key.keysym.scancode == SDL_SCANCODE_A) keyA_ = down;
  if (e.key.keysym.scancode == SDL_SCANCODE_D) keyD_ = down;
  // Returns only after the held flags are updated, as a release must still clear them.
  if (!down) return;
  const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
  // Tested before plain Enter, so Alt+Enter never also submits; its repeats end here too, or
  // holding it would keep flipping the window.
  if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt)) {
    if (!e.key.repeat) actions.toggleFullscreen = true;
  } else if (key == SDLK_BACKSPACE) {
    out.push_back({K::Backspace, {}, {}});  // held down, it keeps deleting
  } else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && !e.key.repeat) {
    out.push_back({K::Enter, {}, {}});
  } else if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && !e.key.repeat) {
    out.push_back({K::Escape, {}, {}});
  } else if (key == SDLK_TAB) {
    out.push_back({(e.key.keysym.mod & KMOD_SHIFT) ? K::FocusPrevious : K::FocusNext, {}, {}});
  } else if (key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT) {
    // Repeats are let through, so a held arrow keeps moving the focus, besides steering through
    // the flags above.
    out.push_back({key == SDLK_UP ? K::FocusUp : key == SDLK_DOWN ? K::FocusDown : key == SDLK_LEFT ? K::FocusLeft : K::FocusRight, {}, {}});
  } else if (key == SDLK_SPACE && !e.key.repeat) {
    out.push_back({K::Activate, {}, {}});  // a field being typed into takes the space as text
  } else if (!e.key.repeat && (key == SDLK_1 || key == SDLK_KP_1)) {
    out.push_back({K::ChooseLeft, {}, {}});  // as well as the digit's text
  } else if (!e.key.repeat && (key == SDLK_2 || key == SDLK_KP_2)) {
    out.push_back({K::ChooseMiddle, {}, {}});
  } else if (!e.key.repeat && (key == SDLK_3 || key == SDLK_KP_3)) {
    out.push_back({K::ChooseRight, {}, {}});
  }
}

void EventRouter::Handle(const SDL_Event& e, const PointerMapping& map, std::vector<InputEvent>& out, WindowActions& actions) {
  using K = InputEvent::Kind;
  switch (e.type) {
    case SDL_QUIT:
      actions.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        actions.focus = false;
        // Without this a key let go elsewhere would keep steering after the focus returns.
        keyLeft_ = keyRight_ = keyA_ = keyD_ = false;  // their releases go to another window
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) actions.focus = true;
#ifdef __EMSCRIPTEN__
      // A browser tab that is hidden (another tab, the home screen) pauses like focus loss.
      if (e.window.event == SDL_WINDOWEVENT_HIDDEN) actions.focus = false;
      if (e.window.event == SDL_WINDOWEVENT_SHOWN) actions.focus = true;
#endif
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also reports touches as mouse events under this id; taking them would send each touch
      // twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Also drops the release of a press that was ignored while a finger was down: mouseHeld_ is
      // still false then, so no PointerUp goes out without its PointerDown.
      if (down == mouseHeld_) break;  // a repeat of what we already sent
      mouseHeld_ = down;
      Pointer(down ? K::PointerDown : K::PointerUp, map.FromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), out);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
      Pointer(K::PointerMove, map.FromPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), out);
      break;
    case SDL_FINGERDOWN:
      // The first finger owns the pointer until it lifts; further fingers are ignored, as their
      // ids fail the checks below.
      if (finger_ || mouseHeld_) break;
      finger_ = e.tfinger.fingerId;
      Pointer(K::PointerDown, map.FromNormalised(e.tfinger.x, e.tfinger.y), out);
      break;
    case SDL_FINGERMOTION:
      if (finger_ && *finger_ == e.tfinger.fingerId) Pointer(K::PointerMove, map.FromNormalised(e.tfinger.x, e.tfinger.y), out);
      break;
    case SDL_FINGERUP:
      if (!finger_ || *finger_ != e.tfinger.fingerId) break;
      // Lets the mouse or the next finger take the pointer; until then both are shut out.
      finger_.reset();
      Pointer(K::PointerUp, map.FromNormalised(e.tfinger.x, e.tfinger.y), out);
      break;
    case SDL_TEXTINPUT:
      out.push_back({K::Text, {}, e.text.text});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(e, out, actions);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Controller(e, out);
      break;
    default:
      break;
  }
}

}  // namespace ss
