#pragma once
// One answer bubble: when the character touches it, the character takes the group's paint, the
// bubble's number goes to the board and the group is removed; when the group crosses the
// threshold line unanswered, a new one is asked for at once.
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

 protected:
  void OnStart() override;
  void OnContact(GameObject& other) override;
  void OnOverlap(GameObject& other) override;
};

}  // namespace ss
