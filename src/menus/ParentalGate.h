#pragma once
// A grown-ups-only door in front of anything that leaves the game (the store page): a written
// instruction and a button that must be held down for `holdSeconds`. Reading and a steady hold
// stop a young child; a sum would not, since children here do sums.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/Button.h"
#include "platform/media/SpriteDisplay.h"

namespace ss {

class GameObject;

class ParentalGate : public Component {
 public:
  float holdSeconds = 2.0f;
  Ref<GameObject> panel;       ///< the gate's layer; inactive while the gate is closed
  Ref<Button> holdButton;      ///< must be held down; letting go starts the count again
  std::vector<Ref<SpriteDisplay>> progress;  ///< lit one after another while the button is held
  Color progressOff = Color::Hex(0xc9ccd6);
  Color progressOn = Color::Hex(0xffc233);
  std::function<void()> onPassed;  ///< runs once per completed hold, after the gate has closed

  void Open();
  void Close();
  bool IsOpen() const;
  /// Seconds the button has been held in the current press.
  float Held() const { return held_; }

 protected:
  void OnFrame() override;

 private:
  void ShowProgress();
  float held_ = 0;
};

}  // namespace ss
