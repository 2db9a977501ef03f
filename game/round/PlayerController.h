#pragma once
// The character's reactions to its own contacts: a surprised face on a bubble; the "Hit"
// animation and the timer flash on an enemy.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class Animator;

class PlayerController : public Component {
 protected:
  void OnStart() override;
  void OnContact(GameObject& other) override;

 private:
  Ref<Animator> ani_;
};

}  // namespace ss
