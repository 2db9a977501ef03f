/*
 * Records each advert request and raises a card only once the service is initialised.
 */
#include "platform/services/AdService.h"

#include "platform/core/Log.h"

namespace ss {

void AdService::Initialize(const std::string& gameId, bool testMode) {
  initialized_ = true;
  gameId_ = gameId;
  testMode_ = testMode;
  ++initializeCount_;
}

void AdService::Show(const std::string& placementId) {
  // Counted and remembered before the check, so refused requests are recorded too.
  ++showCount_;
  lastPlacement_ = placementId;
  if (!initialized_) {
    log_->Info("ads: placement '" + placementId + "' requested before initialisation; nothing shown");
    return;
  }
  cardVisible_ = true;
  // A repeated request restarts the age of a card already showing.
  cardAge = 0;
}

}  // namespace ss
