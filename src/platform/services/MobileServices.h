#pragma once
// The banner layer: our own house banner, no network, nothing about the player leaves the device.
// A banner belongs to the screen that asked for it and goes with it, so it never lingers over a
// later screen's play area or controls.
#include "platform/core/Ref.h"

namespace ss {

class GameObject;

class MobileServices {
 public:
  enum class Position { Bottom };

  bool IsInitialized() const { return initialized_; }
  void Initialize() {
    initialized_ = true;
    ++initializeCount_;
  }
  /// Shows the house banner at the bottom edge (only once initialised) while `owner` lives.
  void ShowBanner(Position, Ref<GameObject> owner) {
    ++bannerRequests_;
    if (!initialized_) return;
    bannerVisible_ = true;
    owner_ = std::move(owner);
  }

  int InitializeCount() const { return initializeCount_; }
  int BannerRequests() const { return bannerRequests_; }
  bool BannerVisible() const { return bannerVisible_ && owner_; }

 private:
  bool initialized_ = false;
  int initializeCount_ = 0;
  int bannerRequests_ = 0;
  bool bannerVisible_ = false;
  Ref<GameObject> owner_;
};

}  // namespace ss
