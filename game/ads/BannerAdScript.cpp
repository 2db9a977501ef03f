/*
 * Gets the banner layer ready on creation, then shows a banner from a routine begun at start.
 */
#include "ads/BannerAdScript.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ss {

void BannerAdScript::OnCreate() {
  MobileServices& mobile = GetEngine().Mobile();
  if (!mobile.IsInitialized()) mobile.Initialize();
}

void BannerAdScript::OnStart() { StartRoutine(WaitToShowAd()); }

Routine BannerAdScript::WaitToShowAd() {
  // Suspends only this routine; OnStart has already returned.
  co_await Wait(0.2f);
  GetEngine().Mobile().ShowBanner(MobileServices::Position::Bottom, Object().Handle());
}

}  // namespace ss
