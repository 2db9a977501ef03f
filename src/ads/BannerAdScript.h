#pragma once
// Puts the house banner at the bottom edge of the screen, 0.2 s after its object starts. The
// banner is never hidden; screens keep their controls clear of it.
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
