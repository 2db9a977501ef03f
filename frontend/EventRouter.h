#pragma once
// Turns SDL events into the engine's input and the window's own actions. The primary pointer is
// the left mouse button or the first finger down, in logical view pixels; a second finger is
// ignored until the first lifts, and SDL's mouse imitations of touches are dropped. Typed text
// (UTF-8, from input methods too), Backspace, Enter and Escape become input events, and so do
// Tab, Shift+Tab, the arrows and Space, which move the keyboard focus and press; F11 and
// Alt+Enter toggle fullscreen instead of reaching the game.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Input.h"
#include "platform/draw/PointerMapping.h"

union SDL_Event;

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

 private:
  void Pointer(InputEvent::Kind kind, Vec2 p, std::vector<InputEvent>& out);

  std::optional<std::int64_t> finger_;  ///< the finger that is the primary pointer
  bool mouseHeld_ = false;
};

}  // namespace ss
