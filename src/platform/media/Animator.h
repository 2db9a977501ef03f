#pragma once
// Plays short keyframed clips on its object when a named trigger fires: a tint, a scale factor
// and an offset that the front end applies to the object's drawables and those of its children.
// A trigger with no clip is recorded and changes nothing.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace ss {

struct AnimationClip {
  struct Key {
    float time;
    Color tint = Color::White();
    float scale = 1;
    Vec2 offset{};
  };
  std::vector<Key> keys;  ///< in time order; the clip ends at the last key
};

class Animator final : public Component {
 public:
  std::map<std::string, AnimationClip> clips;

  void SetTrigger(const std::string& name);

  // What the clip shows now (identity when no clip plays).
  Color Tint() const { return tint_; }
  float Scale() const { return scale_; }
  Vec2 Offset() const { return offset_; }
  bool Playing() const { return clip_ != nullptr; }

  int TriggerCount() const { return triggerCount_; }
  const std::string& LastTrigger() const { return lastTrigger_; }

 protected:
  void OnFrame() override;

 private:
  void Apply(float t);

  const AnimationClip* clip_ = nullptr;
  float clipTime_ = 0;
  Color tint_ = Color::White();
  float scale_ = 1;
  Vec2 offset_{};
  int triggerCount_ = 0;
  std::string lastTrigger_;
};

}  // namespace ss
