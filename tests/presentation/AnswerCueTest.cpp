// What a judged answer sounds like, through the real round scene's board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equations/EquationController.h"
#include "platform/media/AudioOut.h"
#include "round/RoundFixture.h"

namespace ss {
namespace {

// Takes the place of the front end's mixer: every clip asked for, in order.
struct HeardClips : AudioOut {
  std::vector<std::string> clips;
  void Play(const std::string& clip, float) override { clips.push_back(clip); }
};

TEST(AnswerCue, EveryJudgedAnswerPlaysTheSplatAndTheCueOfItsJudgement) {
  test::RoundFixture f;  // grade-2 addition
  HeardClips heard;
  f.t.engine->audio = &heard;
  f.t.Step();
  auto& board = *f.Camera().Get<EquationController>();
  struct Case {
    int answer;
    const char* cue;
  };
  // One after another on the same board, so a cue cannot stick to the judgement before it.
  for (const Case c : {Case{7, "right"}, Case{8, "wrong"}, Case{7, "right"}, Case{1, "wrong"}}) {
    SCOPED_TRACE(c.answer);
    board.SetNumbers(3);
    board.SetNumbers(4);
    heard.clips.clear();
    board.SetNumbers(c.answer);
    EXPECT_EQ(heard.clips, (std::vector<std::string>{"splat", c.cue}));
  }
  f.t.engine->audio = nullptr;
}

}  // namespace
}  // namespace ss
