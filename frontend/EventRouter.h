#pragma once
// Turns SDL events into the engine's input and the window's own actions. The primary pointer is
// the left mouse button or the first finger down, in logical view pixels; a second finger is
// ignored until the first lifts, and SDL's mouse imitations of touches are dropped. Typed text
// (UTF-8, from input methods too), Backspace, Enter and Escape become input events, and so do
// Tab, Shift+Tab, the arrows and Space, which move the keyboard focus and press; F11 and
// Alt+Enter toggle fullscreen instead of reaching the game.
//
// Steering without a pointer: Left/Right and A/D held, a game controller's left stick (past a
// small dead zone) and its pad's left/right add up to the held steering, -1 to 1. A controller
// is also the keyboard for the menus: the pad and the stick (once each way as it is pushed) move
// the focus, A is Enter (it presses, or sends a name field), X is Space, B, Back and Start are
// Escape. The keys 1, 2, 3 and a controller's left shoulder, Y and right shoulder name one of
// three (buckets that wait).
// Controllers are opened as they are plugged in (SDL's game controller API, which a browser's
// Gamepad API feeds too).
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/Input.h"
#include "platform/draw/PointerMapping.h"

union SDL_Event;
struct _SDL_GameController;

namespace ss {

struct WindowActions {
  bool quit = false;
  bool toggleFullscreen = false;
  std::optional<bool> focus;  ///< set when the window gained (true) or lost (false) focus
};

class EventRouter {
 public:
  /// Appends the engine's events for `e` to `out` (consecutive moves merge) and notes window actions.
  void Handle(const SDL_Event& e, const PointerMapping& map, std::vector<InputEvent>& out, WindowActions& actions);
  /// The steering held now, -1 (left) to 1 (right).
  float Steering() const;

  EventRouter() = default;
  ~EventRouter();
  EventRouter(const EventRouter&) = delete;
  EventRouter& operator=(const EventRouter&) = delete;

 private:
  void Pointer(InputEvent::Kind kind, Vec2 p, std::vector<InputEvent>& out);
  void Key(const SDL_Event& e, std::vector<InputEvent>& out, WindowActions& actions);
  void Controller(const SDL_Event& e, std::vector<InputEvent>& out);
  /// A stick axis as the menus see it: a focus move once as it passes half way.
  void StickFocus(int& side, float value, InputEvent::Kind less, InputEvent::Kind more, std::vector<InputEvent>& out);

  std::optional<std::int64_t> finger_;  ///< the finger that is the primary pointer
  bool mouseHeld_ = false;
  bool keyLeft_ = false, keyRight_ = false, keyA_ = false, keyD_ = false;
  bool padLeft_ = false, padRight_ = false;
  float stickX_ = 0;
  int stickSideX_ = 0, stickSideY_ = 0;  ///< -1, 0, 1: where the stick was last pushed past half
  std::map<std::int32_t, _SDL_GameController*> controllers_;  ///< by joystick instance
};

}  // namespace ss
