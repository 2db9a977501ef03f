#pragma once
// A value tween of a colour, run by a component that it adds to the tweened object. Parameters:
// "from" and "to" (colours), "time" (seconds), "onupdate" (the name of a method). Every frame the
// colour eases out exponentially per channel, from + (to - from) * (1 - 2^(-10 p)) with progress
// p = elapsed / time, and is delivered by name to the object's components that receive colour
// messages; on completion it is delivered once more with exactly "to", and the tween ends.
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Component.h"

namespace ss {

class GameObject;

using TweenValue = std::variant<float, Color, std::string>;
using TweenParams = std::map<std::string, TweenValue>;

/// Components that accept named colour callbacks implement this.
class ColorReceiver {
 public:
  virtual ~ColorReceiver() = default;
  /// Returns true when `method` is one of the receiver's.
  virtual bool ReceiveColor(std::string_view method, Color value) = 0;
};

/// The eased colour at progress p (0 to 1).
Color EaseOutExpo(Color from, Color to, float p);

class ValueTween : public Component {
 public:
  /// Starts a tween on `target`. Missing parameters: from/to white, time 1 s, no callback.
  static ValueTween& Start(GameObject& target, const TweenParams& params);

  bool Finished() const { return finished_; }

 protected:
  void OnFrame() override;

 private:
  void Deliver(Color c);

  Color from_, to_;
  float time_ = 1, elapsed_ = 0;
  std::string onUpdate_;
  bool finished_ = false;
};

}  // namespace ss
