/*
 * Fades a colour over time and hands each step to the ColorReceiver components on the same object.
 * Start adds the component and fills it from the parameters, treating a value of the wrong type as
 * missing; OnFrame then advances the clock and sends colours through Deliver until finished_ is
 * set.
 */
#include "platform/tween/ValueTween.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace ss {

Color EaseOutExpo(Color from, Color to, float p) {
  // Halfway, k is already 1 - 2^-5 = 0.969; at p = 1 it is about 0.999, so OnFrame sends to_
  // itself afterwards.
  const float k = 1.0f - std::exp2(-10.0f * p);
  auto ch = [k](float a, float b) { return a + (b - a) * k; };
  return {ch(from.r, to.r), ch(from.g, to.g), ch(from.b, to.b), ch(from.a, to.a)};
}

ValueTween& ValueTween::Start(GameObject& target, const TweenParams& params) {
  auto color = [&](const char* key) {
    auto it = params.find(key);
    return it != params.end() && std::holds_alternative<Color>(it->second) ? std::get<Color>(it->second) : Color::White();
  };
  ValueTween& t = target.Add<ValueTween>();
  t.from_ = color("from");
  t.to_ = color("to");
  if (auto it = params.find("time"); it != params.end() && std::holds_alternative<float>(it->second))
    t.time_ = std::get<float>(it->second);
  if (auto it = params.find("onupdate"); it != params.end() && std::holds_alternative<std::string>(it->second))
    t.onUpdate_ = std::get<std::string>(it->second);
  return t;
}

void ValueTween::OnFrame() {
  if (finished_) return;
  elapsed_ += DeltaTime();
  // A time of zero or less ends here on the first frame, before the division below.
  if (time_ <= 0 || elapsed_ >= time_) {
    finished_ = true;
    if (time_ > 0) Deliver(EaseOutExpo(from_, to_, 1));
    Deliver(to_);
    return;
  }
  Deliver(EaseOutExpo(from_, to_, elapsed_ / time_));
}

void ValueTween::Deliver(Color c) {
  if (onUpdate_.empty()) return;
  for (const auto& comp : Object().Components())
    if (auto* r = dynamic_cast<ColorReceiver*>(comp.get())) r->ReceiveColor(onUpdate_, c);
}

}  // namespace ss
