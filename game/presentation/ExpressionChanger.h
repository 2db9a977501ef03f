#pragma once
// The character's face: shows an expression for a moment, then the default face again by itself.
// Every reset routine that ends shows the default face, whatever shows then.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/Sprite.h"

namespace ss {

class SpriteDisplay;

class ExpressionChanger : public Component {
 public:
  Sprite angry{"face_angry", ""};
  Sprite def{"face_default", ""};
  Sprite tongue{"face_tongue", ""};
  Sprite surprised{"face_surprised", ""};
  Sprite pain{"face_pain", ""};

  void Angry() { Show(angry, 1); }
  void Tongue() { Show(tongue, 1); }
  void Surprised() { Show(surprised, 0.5f); }
  void Pain() { Show(pain, 1); }
  void Def();

 protected:
  void OnStart() override;

 private:
  void Show(const Sprite& face, float delay);
  Routine DelayToDefault(float delay);
  Ref<SpriteDisplay> rend_;
};

}  // namespace ss
