#pragma once
// One answer bubble: when the character touches it, the character takes the group's paint, the
// bubble's number goes to the board and the group is removed; when the group crosses the
// threshold line unanswered, a new one is asked for at once (and answers going by untouched are
// told to the board, which records them as let pass).
//
// A group answers exactly once: the first touch or crossing of any of its bubbles takes the whole
// group, and every later report from its bubbles (a neighbour touched in the same physics step,
// a crossing after a touch) does nothing. Otherwise a character between two buckets would fill
// two slots of the sum with one touch and bring two groups in their place.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioSource.h"

namespace ss {

/// A bubble's size class; it picks the bucket sprite.
enum class BucketState { Large = 0, Medium = 1, Small = 2 };

class BubbleController : public Component {
 public:
  Ref<GameObject> mCam;
  std::string number;  ///< the label's text, copied at start
  BucketState state = BucketState::Medium;
  AudioClip impactSound = "pop";

  /// The character takes this bubble as if it had touched it (a bucket chosen without steering).
  void Choose(GameObject& character) { OnContact(character); }

 protected:
  void OnStart() override;
  void OnContact(GameObject& other) override;
  void OnOverlap(GameObject& other) override;

 private:
  /// Removes the bubble's group at the end of the frame; false when it was taken already (or the
  /// bubble has no group), and then the report is ignored.
  bool TakeGroup();
};

}  // namespace ss
