// A whole round played by the autoplay bot ends on the real end-score screen, where the bot's
// typed name and the round's score land in the table of the grade and operation played.
#include <gtest/gtest.h>

#include "autoplay/Autoplay.h"
#include "scenes/EndScoreScene.h"
#include "scenes/RoundScene.h"
#include "scores/StoredArrays.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

TEST(RoundToTable, TheBotsNameAndScoreEnterTheTable) {
  const std::string name = "Robo|\xF0\x9F\x98\x80";
  test::TestEngine t(11);
  Globals::Reset();
  ASSERT_TRUE(ChooseGradeAndOperation(2, "sub"));
  ASSERT_TRUE(StoredArrays::WriteIntArray(*t.store, t.log, "ScoresSub2", std::vector<std::int32_t>{100000, 0}));
  ASSERT_TRUE(StoredArrays::WriteTextArray(*t.store, t.log, "NamesSub2", std::vector<std::string>{"Top", "Low"}));
  t.engine->RegisterScene("SampleScene", 1, BuildRoundScene);
  t.engine->RegisterScene("EndScoreScreen", 2, BuildEndScoreScene);
  t.engine->Start("SampleScene");
  Autoplay bot(*t.engine, {0.8f, 2, "sub", 1, name}, 11);
  const int maxFrames = static_cast<int>((Globals::gameDuration * 3 + 60) * 60);
  bool running = true;
  for (int frame = 0; running && frame < maxFrames; ++frame) {
    bot.Tick();
    running = t.engine->Step(Engine::kFixedFrameTime);
  }
  ASSERT_EQ(t.scene().Name(), "EndScoreScreen");
  ASSERT_GT(Globals::endScore, 0);
  EXPECT_EQ(StoredArrays::ReadIntArray(*t.store, t.log, "ScoresSub2"),
            (std::vector<std::int32_t>{100000, Globals::endScore, 0}));
  EXPECT_EQ(StoredArrays::ReadTextArray(*t.store, t.log, "NamesSub2"), (std::vector<std::string>{"Top", name, "Low"}));
  Globals::Reset();
}

}  // namespace
}  // namespace ss
