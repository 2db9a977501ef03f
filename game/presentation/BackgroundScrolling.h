#pragma once
// A background piece: slides down at a steady speed and is removed after a fixed lifetime.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ss {

class BackgroundScrolling : public Component {
 public:
  float lifetime = 20;
  float speed = 2.45f;

 protected:
  void OnStart() override {
    Remove(Object(), lifetime);
    // Calm screens: the steady backdrop behind the pieces shows instead of their scrolling.
    if (GetEngine().calmScreens) Object().SetActive(false);
  }
  void OnFrame() override { Object().Translate({0, -1 * DeltaTime() * speed, 0}); }
};

}  // namespace ss
