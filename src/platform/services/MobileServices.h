#pragma once
// The banner layer: our own house banner, no network, nothing about the player leaves the device.
namespace ss {

class MobileServices {
 public:
  enum class Position { Bottom };

  bool IsInitialized() const { return initialized_; }
  void Initialize() {
    initialized_ = true;
    ++initializeCount_;
  }
  /// Shows the house banner at the bottom edge (only once initialised).
  void ShowBanner(Position) {
    ++bannerRequests_;
    if (initialized_) bannerVisible_ = true;
  }

  int InitializeCount() const { return initializeCount_; }
  int BannerRequests() const { return bannerRequests_; }
  bool BannerVisible() const { return bannerVisible_; }

 private:
  bool initialized_ = false;
  int initializeCount_ = 0;
  int bannerRequests_ = 0;
  bool bannerVisible_ = false;
};

}  // namespace ss
