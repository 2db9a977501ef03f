/*
 * Initialises the adverts with the configured game id at start; CounterReached then requests one.
 */
#include "ads/InterstitialAd.h"

#include "platform/core/Engine.h"

namespace ss {

void InterstitialAd::OnStart() {
  gameId = GetEngine().Config().adGameId;
  GetEngine().Ads().Initialize(gameId, testMode);
}

void InterstitialAd::CounterReached() { GetEngine().Ads().Show(placementId); }

}  // namespace ss
