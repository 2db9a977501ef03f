#pragma once
// A round by the bot with the review of missed facts on, seen equation by equation: what was
// judged, and which equations were review ones (their buckets offered one number alone).
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "autoplay/Autoplay.h"
#include "equations/EquationController.h"
#include "equations/Judgement.h"
#include "scenes/RoundScene.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"
#include "settings/GrownUpSettings.h"
#include "support/TestEngine.h"

namespace ss::test {

inline constexpr std::int64_t kReviewNow = 1'800'000'000;

struct ReviewRound {
  std::vector<Judgement> judged;
  std::set<int> reviews;  ///< equations (by index) whose buckets offered one number alone
};

// A round by the bot (grade 3 multiplication unless told), with the review on.
inline ReviewRound PlayWithReview(TestEngine& t, float accuracy, std::uint64_t seed, int grade = 3,
                           const char* op = "mul") {
  GrownUpSettings::Set(*t.store, setting::kReviewMissed, 1);
  t.engine->wallClock = [] { return kReviewNow; };
  const std::int64_t child = Globals::profile;  // who plays stays
  Globals::Reset();
  Globals::profile = child;
  EXPECT_TRUE(ChooseGradeAndOperation(grade, op));
  t.engine->RegisterScene("SampleScene", 1, BuildRoundScene);
  t.engine->RegisterScene("EndScoreScreen", 2, [](Scene&) {});
  t.engine->Start("SampleScene");
  ReviewRound r;
  t.scene().FindWithTag("MainCamera")->Get<EquationController>()->judged.push_back(
      [&r](const Judgement& j) { r.judged.push_back(j); });
  Autoplay bot(*t.engine, {accuracy, grade, op, 1, "Test"}, seed);
  std::set<const GameObject*> seen;
  for (int f = 0; f < 60 * 400 && t.scene().Name() == "SampleScene"; ++f) {
    bot.Tick();
    t.engine->Step(Engine::kFixedFrameTime);
    if (t.scene().Name() != "SampleScene") break;
    for (const auto& o : t.scene().Objects()) {
      if (o->tag != "BubblePar" || o->Removed() || !seen.insert(o.get()).second || EquationController::answerTime)
        continue;
      int visible = 0;
      for (std::size_t i = 0; i < o->ChildCount(); ++i) visible += o->Child(i).ActiveSelf();
      if (visible == 1) r.reviews.insert(static_cast<int>(r.judged.size()));
    }
  }
  EXPECT_EQ(t.scene().Name(), "EndScoreScreen");
  return r;
}

}  // namespace ss::test
