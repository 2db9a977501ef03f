#pragma once
// Bucket speed, a grown-ups' setting: the buckets come down the screen at `pace` (0.5 to 1) of
// their usual speed. Only their approach slows; the camera, the scenery and the enemies keep
// theirs. At 1 it does nothing.
#include "platform/core/Component.h"

namespace ss {

class BucketPace : public Component {
 public:
  /// Read from the settings at the round's start.
  float pace = 1;

 protected:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace ss
