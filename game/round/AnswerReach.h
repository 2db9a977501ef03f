#pragma once
// When a bucket group that offers answers came within the child's reach, and where the brush
// was then, so that the answer's time can be split into steering and thinking.
//
// In reach means every bucket the group shows is wholly in view: from then on the child can see
// all the answers and go for one. The brush's least travel time is the straight line from where
// it was at that moment to where it touched the bucket, at its top speed (its MouseMove's), in
// the view's own frame (the brush rides the rising camera): a child who holds still and lets
// the bucket fall onto the brush has travelled nothing.
//
// Layout it relies on: this component sits on the group's object; each child is a bubble with a
// SpriteDisplay on a child of its own (the bucket). The brush is tagged "Player".
#include "equations/Judgement.h"
#include "platform/core/Component.h"

namespace ss {

class AnswerReach : public Component {
 public:
  /// Set when the group is made: it offers answers (both numbers of the sum were chosen).
  bool answers = false;
  bool reached = false;
  double reachedAt = 0;  ///< game time
  Vec3 brushFrom{};      ///< the brush's position in the view when reached

  /// The timing of a touch of this group now by `brush`. A group touched before it was seen
  /// whole counts as reached at the touch (nothing to split).
  AnswerTiming AtTouch(const GameObject& brush) const;
  /// Every shown bucket wholly in the main camera's view.
  bool WhollyInView() const;

 protected:
  void OnCreate() override;
  void OnStart() override { Watch(); }
  void OnFrame() override { Watch(); }

 private:
  void Watch();
};

}  // namespace ss
