// A whole round played by the autoplay bot ends on the real end-score screen, where the bot's
// typed name and the round's score land in the table of the grade and operation played.
#include <gtest/gtest.h>

#include "autoplay/Autoplay.h"
#include "scenes/EndScoreScene.h"
#include "scenes/RoundScene.h"
#include "scores/StoredArrays.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"
#include "settings/GrownUpSettings.h"
#include "platform/media/TextLabel.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

// Timed, the score joins the grade's table; relaxed (no clock), it goes to a table of its own,
// named so on the end screen, and the timed table's stored bytes stay exactly as they were.
TEST(RoundToTable, TheBotsNameAndScoreEnterTheTable) {
  for (const bool relaxed : {false, true}) {
    SCOPED_TRACE(relaxed ? "relaxed" : "timed");
    const std::string name = "Robo|\xF0\x9F\x98\x80";
    test::TestEngine t(11);
    Globals::Reset();
    ASSERT_TRUE(ChooseGradeAndOperation(2, "sub"));
    ASSERT_TRUE(StoredArrays::WriteIntArray(*t.store, t.log, "ScoresSub2", std::vector<std::int32_t>{100000, 0}));
    ASSERT_TRUE(StoredArrays::WriteTextArray(*t.store, t.log, "NamesSub2", std::vector<std::string>{"Top", "Low"}));
    const std::string timedScores = t.store->GetString("ScoresSub2"), timedNames = t.store->GetString("NamesSub2");
    if (relaxed) {
      ASSERT_TRUE(GrownUpSettings::Set(*t.store, setting::kRelaxedRound, 1));
      ASSERT_TRUE(GrownUpSettings::Set(*t.store, setting::kRelaxedEquations, 10));
    }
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
    std::string title;
    for (const auto& o : t.scene().Objects())
      if (o->name == "Table") title = o->Get<TextLabel>()->text;
    if (relaxed) {
      EXPECT_EQ(StoredArrays::ReadIntArray(*t.store, t.log, "RelaxedScoresSub2"),
                (std::vector<std::int32_t>{Globals::endScore}));
      EXPECT_EQ(StoredArrays::ReadTextArray(*t.store, t.log, "RelaxedNamesSub2"), (std::vector<std::string>{name}));
      EXPECT_EQ(t.store->GetString("ScoresSub2"), timedScores);
      EXPECT_EQ(t.store->GetString("NamesSub2"), timedNames);
      EXPECT_EQ(title, "Grade 2 · Subtraction · relaxed round");
    } else {
      EXPECT_EQ(StoredArrays::ReadIntArray(*t.store, t.log, "ScoresSub2"),
                (std::vector<std::int32_t>{100000, Globals::endScore, 0}));
      EXPECT_EQ(StoredArrays::ReadTextArray(*t.store, t.log, "NamesSub2"),
                (std::vector<std::string>{"Top", name, "Low"}));
      EXPECT_FALSE(t.store->HasKey("RelaxedScoresSub2"));
      EXPECT_EQ(title, "Grade 2 · Subtraction");
    }
    Globals::Reset();
  }
}

}  // namespace
}  // namespace ss
