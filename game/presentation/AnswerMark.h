#pragma once
// The shape that tells a right answer from a wrong one without its colour: a tick or a cross
// that pops up beside the brush, stays a moment, then fades and removes its object (and the
// spray beside it). The mark keeps to the character (tag "Player") instead of sliding down the
// climbing view, on the brush's inner side, so it stays in view at either edge.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class SpriteDisplay;

class AnswerMark : public Component {
 public:
  Ref<SpriteDisplay> mark;  ///< a child of this object
  float lifetime = 1.2f;    ///< seconds until the object is removed
  float fadeTime = 0.35f;   ///< the last seconds, in which the mark fades
  Vec2 offset{0.78f, 0.6f};  ///< from the brush, mirrored at the right half of the view

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void Follow();
  float age_ = 0;
};

}  // namespace ss
