#pragma once
// Player input as the engine sees it: the primary pointer (mouse button 0 or the first finger)
// in logical screen pixels (origin top left, y down), and queued events that the next frame
// applies in its first step. The front end, the autoplay bot and tests all feed this queue.
// Only a mouse moves without being pressed (a finger is seen only while it touches), so a move
// while the pointer is up marks it as hovering: its position means something without a press.
// Steering without a pointer (keys, a gamepad's stick or pad) is a held amount from -1 (full
// left) to 1 (full right) that the front end sets as it changes; any steering ends the mouse's
// hovering, so a mouse left resting over the view does not pull the brush back.
#include <string>
#include <vector>

#include "platform/core/Vec.h"

namespace ss {

struct InputEvent {
  enum class Kind {
    PointerDown,
    PointerMove,
    PointerUp,
    Text,
    Backspace,
    Enter,
    Escape,
    // Keyboard focus over the screen's buttons: Tab, Shift+Tab, the arrows, and Space to press.
    FocusNext,
    FocusPrevious,
    FocusUp,
    FocusDown,
    FocusLeft,
    FocusRight,
    Activate,
    // One of three named at once (keys 1, 2, 3, a gamepad's buttons): for buckets that wait.
    ChooseLeft,
    ChooseMiddle,
    ChooseRight,
  };
  Kind kind;
  Vec2 position{};   ///< pointer events
  std::string text;  ///< Text: UTF-8
};

struct Pointer {
  bool held = false;
  /// A mouse moved over the view with no button since the last press or release.
  bool hovering = false;
  Vec2 position{};
};

class Input {
 public:
  void PointerDown(Vec2 p) { queue_.push_back({InputEvent::Kind::PointerDown, p, {}}); }
  void PointerMove(Vec2 p) { queue_.push_back({InputEvent::Kind::PointerMove, p, {}}); }
  void PointerUp(Vec2 p) { queue_.push_back({InputEvent::Kind::PointerUp, p, {}}); }
  void Text(std::string utf8) { queue_.push_back({InputEvent::Kind::Text, {}, std::move(utf8)}); }
  void Key(InputEvent::Kind kind) { queue_.push_back({kind, {}, {}}); }

  void SetSteering(float amount) {
    steering_ = amount < -1 ? -1 : amount > 1 ? 1 : amount;
    if (steering_ != 0) pointer_.hovering = false;
  }
  /// The held steering, -1 to 1; 0 while nothing steers.
  float Steering() const { return steering_; }

  /// The pointer as of the last applied event.
  const Pointer& GetPointer() const { return pointer_; }

  /// Hands the queued events over (the engine's first step) and updates the pointer.
  std::vector<InputEvent> Take() {
    std::vector<InputEvent> events;
    events.swap(queue_);
    for (const auto& e : events) {
      if (e.kind == InputEvent::Kind::PointerDown) pointer_ = {true, false, e.position};
      if (e.kind == InputEvent::Kind::PointerMove) {
        pointer_.position = e.position;
        if (!pointer_.held) pointer_.hovering = true;
      }
      if (e.kind == InputEvent::Kind::PointerUp) pointer_ = {false, false, e.position};
    }
    return events;
  }

 private:
  std::vector<InputEvent> queue_;
  Pointer pointer_;
  float steering_ = 0;
};

}  // namespace ss
