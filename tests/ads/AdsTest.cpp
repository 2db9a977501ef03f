#include <gtest/gtest.h>

#include "ads/BannerAdScript.h"
#include "ads/InterstitialAd.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

// An engine with its own advert game identifier, as the game's settings give it.
struct AdsTest : ::testing::Test {
  AdsTest() {
    GameConfig config;
    config.adGameId = "7654321";
    t.engine = std::make_unique<Engine>(t.log, *t.store, 1, config);
    InstallUiInput(*t.engine);
  }
  test::TestEngine t;
};

TEST_F(AdsTest, InterstitialInitialisesOnEveryStartAndShowsItsPlacement) {
  InterstitialAd* ad = nullptr;
  t.engine->RegisterScene("Other", 1, [](Scene&) {});
  t.Run([&](Scene& s) { ad = &s.CreateObject("Scores").Add<InterstitialAd>(); });
  AdService& ads = t.engine->Ads();
  EXPECT_FALSE(ads.Initialized());  // not before its start hook
  t.Step();
  EXPECT_EQ(ads.GameId(), "7654321");
  EXPECT_TRUE(ads.TestMode());
  EXPECT_EQ(ads.InitializeCount(), 1);
  EXPECT_EQ(ads.ShowCount(), 0);

  ad->CounterReached();
  EXPECT_EQ(ads.ShowCount(), 1);
  EXPECT_EQ(ads.LastPlacement(), "PerTen");
  EXPECT_TRUE(ads.CardVisible());

  ad->placementId = "Other";
  ad->CounterReached();
  EXPECT_EQ(ads.LastPlacement(), "Other");

  t.engine->LoadScene("Test");  // the screen again: initialised again
  t.Step(2);
  EXPECT_EQ(ads.InitializeCount(), 2);
}

TEST_F(AdsTest, EveryBannerStartRequestsOneBannerAfterAFifthOfASecond) {
  t.engine->RegisterScene("Again", 1, [](Scene& s) { s.CreateObject("Banner").Add<BannerAdScript>(); });
  t.Run([](Scene& s) { s.CreateObject("Banner").Add<BannerAdScript>(); });
  MobileServices& mobile = t.engine->Mobile();
  EXPECT_TRUE(mobile.IsInitialized());  // in its creation hook
  EXPECT_EQ(mobile.InitializeCount(), 1);
  t.StepFor(0.15f);
  EXPECT_EQ(mobile.BannerRequests(), 0);
  t.StepFor(0.1f);
  EXPECT_EQ(mobile.BannerRequests(), 1);
  EXPECT_TRUE(mobile.BannerVisible());

  t.engine->LoadScene("Again");
  t.Step();
  EXPECT_EQ(mobile.InitializeCount(), 1);  // already initialised: not again
  t.StepFor(0.15f);
  EXPECT_EQ(mobile.BannerRequests(), 1);
  t.StepFor(0.1f);
  EXPECT_EQ(mobile.BannerRequests(), 2);
  t.StepFor(2.0f);
  EXPECT_EQ(mobile.BannerRequests(), 2);  // once per start
}

// A banner shown on one screen must not stay over the next one's play area and controls.
TEST_F(AdsTest, TheBannerLeavesWithTheScreenThatAskedForIt) {
  t.engine->RegisterScene("Round", 1, [](Scene& s) { s.CreateObject("Board"); });
  t.Run([](Scene& s) { s.CreateObject("Banner").Add<BannerAdScript>(); });
  MobileServices& mobile = t.engine->Mobile();
  t.StepFor(0.3f);
  ASSERT_TRUE(mobile.BannerVisible());
  t.engine->LoadScene("Round");
  t.Step(2);
  EXPECT_FALSE(mobile.BannerVisible());
  t.engine->LoadScene("Test");
  t.StepFor(0.3f);
  EXPECT_TRUE(mobile.BannerVisible()) << "the screen's next visit shows it again";
}

}  // namespace
}  // namespace ss
