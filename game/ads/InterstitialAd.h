#pragma once
// The full-screen advert after every tenth round, on the end-score screen's object beside
// Scoring. Only the game identifier and the placement ever reach the advert layer.
#include <string>

#include "platform/core/Component.h"

namespace ss {

class InterstitialAd : public Component {
 public:
  /// The placement shown; scene data may replace it.
  std::string placementId = "PerTen";

  /// Asks the advert layer to show the placement. Whether it can is not asked.
  void CounterReached();

 protected:
  /// Initialises the advert layer with the game identifier from the game's settings, every
  /// time the screen starts (the layer accepts repeated initialisation).
  void OnStart() override;

 private:
  std::string gameId;
  bool testMode = true;
};

}  // namespace ss
