#pragma once
// A short effect that pops up, grows and fades, then removes its own object: sprays, sparkles.
#include "platform/core/Component.h"

namespace ss {

class Burst : public Component {
 public:
  float lifetime = 0.6f;  ///< seconds until the object is removed
  float growTo = 1.6f;    ///< scale reached at the end

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  float age_ = 0;
};

}  // namespace ss
