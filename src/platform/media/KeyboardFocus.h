#pragma once
// Which of the screen's buttons the keyboard is on. Tab and Shift+Tab go through them in reading
// order (rows from the top, left to right), the arrows to the nearest one that way, Enter or
// Space press it. Only a button a pointer could press counts: active, interactable, with an
// action, and the topmost one at its own centre, so a dialog's shade keeps the focus inside the
// dialog. The focus shows only once the keyboard is used and hides again at the next pointer
// press, so a child with a mouse or a finger never sees it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Ref.h"
#include "platform/media/Button.h"

namespace ss {

class KeyboardFocus : public Component {
 public:
  /// Where the focus lands first, and again when the button it is on goes away (a dialog opens
  /// or closes): the first reachable one of these, else the first button in reading order.
  std::vector<Ref<Button>> preferred;

  /// The focused button while the focus shows; nullptr otherwise.
  Button* Current() const;
  bool Shown() const { return shown_; }
  /// A focus key: the first one shows the focus where it is (or lands), the next ones move it.
  void Move(InputEvent::Kind direction);
  /// Presses the focused button; when the focus is not showing yet it only shows. True when a
  /// button was pressed.
  bool Activate();
  /// A pointer press: the focus stays where it is but no longer shows.
  void Hide() { shown_ = false; }

  /// Whether the keyboard may land on `b`.
  static bool Reachable(const Scene& scene, const Button& b);

 protected:
  void OnFrame() override;

 private:
  std::vector<Button*> Candidates() const;
  Button* Landing() const;
  Ref<Button> current_;
  bool shown_ = false;
};

}  // namespace ss
