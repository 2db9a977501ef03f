#pragma once
// Puts the house banner at the bottom edge of the screen, 0.2 s after its object starts, for as
// long as its object lives: the banner leaves with its screen. Screens that carry one keep their
// controls clear of the strip.
#include "platform/core/Component.h"

namespace ss {

class BannerAdScript : public Component {
 protected:
  /// Initialises the banner layer unless it already is.
  void OnCreate() override;
  /// One more banner request per start, also when one is already showing.
  void OnStart() override;

 private:
  Routine WaitToShowAd();
};

}  // namespace ss
