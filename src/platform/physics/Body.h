#pragma once
// A body moves its object by its own velocity, integrated by the physics step (fast bodies are
// swept, so they do not pass through thin colliders). An object with a collider and no body
// simply follows its object.
#include "platform/core/Component.h"

namespace ss {

class Body : public Component {
 public:
  Vec2 velocity{};  ///< world units per second

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class PhysicsWorld;
};

}  // namespace ss
