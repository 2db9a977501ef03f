#pragma once
// Fades two sprites from the colours they had at start-up to one target colour, on request,
// through the value tween. It must sit on the object of one of the two sprites: the tween
// delivers its colours by name to the components of the object it runs on.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/ValueTween.h"

namespace ss {

class SpriteDisplay;

class TweenSpriteRenderer : public Component, public ColorReceiver {
 public:
  Ref<SpriteDisplay> targetSpriteRenderer;
  Ref<SpriteDisplay> targetHandle;
  Color targetColor = Color::Red();
  float tweenDuration = 1;

  /// Starts two fades from the start-up colours: one on the object of `targetSpriteRenderer`,
  /// one on that of `targetHandle`. Called again, both sprites jump back to those colours and
  /// fade anew. Before the start hook there are no colours to fade from, and it does nothing.
  void DoTheThing();

  /// Takes "OnColorUpdated"; every other name is not this component's.
  bool ReceiveColor(std::string_view method, Color value) override;

 protected:
  /// Takes both start colours now, not when a fade is asked for.
  void OnStart() override;

 private:
  /// Sets both sprites to `c`: they show the colour of whichever fade called last.
  void OnColorUpdated(Color c);

  TweenParams tweenParams;
  TweenParams tweenParams2;
};

}  // namespace ss
