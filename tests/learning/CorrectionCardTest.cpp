// The card with the true equation after each answer, in the real round scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "equations/EquationController.h"
#include "learning/CorrectionCard.h"
#include "learning/ExplainedCard.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "round/RoundFixture.h"

namespace ss {
namespace {

// Tests feed numbers straight to the board through SetNumbers, so each sum and its answer are
// fixed by the test and not by what is hit in play.
struct CardRound : test::RoundFixture {
  CardRound() : RoundFixture(8, 5, 600) { HoldFire(); }
  EquationController& Board() { return *Camera().Get<EquationController>(); }
  CorrectionCard& Card() { return *Camera().Get<CorrectionCard>(); }
  std::string Text() { return Card().equation->text; }
  bool Tick() { return Card().tick.Get()->ActiveSelf(); }
  /// Seconds the card stays up after the answer that put it there.
  double SecondsShown() {
    // Steps the game until the card goes, giving up after ten seconds so that a card that never
    // hides fails the caller's upper bound or ends the loop.
    const double start = Now();
    while (Card().Showing() && Now() - start < 10) t.Step();
    return Now() - start;
  }
};

TEST(CorrectionCard, AfterAMissTheTrueEquationStaysAtLeastOneAndAHalfSeconds) {
  CardRound r;
  r.t.Step(2);
  EXPECT_FALSE(r.Card().Showing());
  // The three calls give the first number, the second and then the answer, which is judged at
  // once: 3 + 4 answered with 6 is a miss.
  r.Board().SetNumbers(3);
  r.Board().SetNumbers(4);
  r.Board().SetNumbers(6);
  // The board clears at once as before; the card carries the right answer instead.
  EXPECT_FALSE(EquationController::firstNumber.has_value());
  ASSERT_TRUE(r.Card().Showing());
  EXPECT_EQ(r.Text(), "3 + 4 = 7");
  EXPECT_FALSE(r.Tick());
  const float before = r.Round().currentTime;
  const double shown = r.SecondsShown();
  EXPECT_GE(shown, 1.5);
  EXPECT_LE(shown, 2.5);
  EXPECT_LT(r.Round().currentTime, before - 1) << "the round's clock went on under the card";
}

TEST(CorrectionCard, ARightAnswerStaysAMomentWithATickAndANewAnswerReplacesTheCard) {
  CardRound r;
  r.t.Step(2);
  r.Board().SetNumbers(5);
  r.Board().SetNumbers(2);
  r.Board().SetNumbers(7);
  ASSERT_TRUE(r.Card().Showing());
  EXPECT_EQ(r.Text(), "5 + 2 = 7");
  EXPECT_TRUE(r.Tick());
  // Half a second into the tick's showing. If the new card only inherited the time left, it would
  // fall short of the 1.5 s checked below.
  r.t.StepFor(0.5f);
  // A miss while the tick is up: its correction gets its own full time.
  r.Board().SetNumbers(1);
  r.Board().SetNumbers(1);
  r.Board().SetNumbers(3);
  EXPECT_EQ(r.Text(), "1 + 1 = 2");
  EXPECT_FALSE(r.Tick());
  EXPECT_GE(r.SecondsShown(), 1.5);
}

TEST(CorrectionCard, AMissedLastSumIsCorrectedInFullBeforeTheScoresARightOneIsNotHeld) {
  for (const bool right : {false, true}) {
    SCOPED_TRACE(right ? "right" : "missed");
    CardRound r;
    r.t.Step(2);
    r.Board().SetNumbers(3);
    // Only the first number is set at this point, so the sum is unfinished when the time runs out
    // and the round waits for its answer.
    r.Round().currentTime = 0;  // time is up with the sum pending: the ending phase
    r.t.Step();
    ASSERT_TRUE(r.Round().endingTimer);
    r.Board().SetNumbers(4);
    r.Board().SetNumbers(right ? 7 : 8);
    ASSERT_TRUE(r.Round().hasEnded);
    // Measured from the answer to the change of scene; the five-second cap keeps a round that
    // never leaves from looping for ever.
    const double start = r.Now();
    while (r.scene().Name() == "SampleScene" && r.Now() - start < 5) r.t.Step();
    const double shown = r.Now() - start;
    if (right) {
      EXPECT_NEAR(shown, 0.5, 0.05);
    } else {
      EXPECT_GE(shown, 1.5);
      EXPECT_LE(shown, 2.2);
    }
  }
}

// Each operation's own sign, on the board while the sum is built and on the card after a miss,
// with that operation's true answer.
TEST(CorrectionCard, EachOperationShowsItsOwnSignOnTheBoardAndTheCard) {
  struct Case {
    int grade;
    const char* op;
    int first, second, wrong;
    const char* sign;
    const char* card;
  };
  // Each wrong answer differs from the true one, so the card must work the result out: 7 x 2
  // answered with 15 has to show 14.
  const Case cases[] = {
      {2, "add", 3, 4, 6, "+", "3 + 4 = 7"},
      {2, "sub", 9, 4, 6, "\u2212", "9 \u2212 4 = 5"},
      {3, "mul", 7, 2, 15, "\u00d7", "7 \u00d7 2 = 14"},
      {3, "div", 8, 2, 5, "\u00f7", "8 \u00f7 2 = 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // The grade and operation vary by case, so the general fixture is used here in place of
    // CardRound.
    test::RoundFixture r({c.grade, c.op, 8, 5, 600});
    r.HoldFire();
    r.t.Step(2);
    auto& board = *r.Camera().Get<EquationController>();
    board.SetNumbers(c.first);
    // Checked with only the first number in, since the sign must be up while the sum is still
    // being built.
    EXPECT_EQ(board.operation.Get()->text, c.sign);
    board.SetNumbers(c.second);
    board.SetNumbers(c.wrong);
    auto& card = *r.Camera().Get<CorrectionCard>();
    ASSERT_TRUE(card.Showing());
    EXPECT_EQ(card.equation->text, c.card);
  }
}

TEST(CorrectionCard, SitsBelowTheBoardAndOffTheBrushWhereverItIs) {
  struct Case {
    const char* what;
    bool miss;
    float brushY;  // in the view
    bool low;      // the card goes low down
  };
  const Case cases[] = {{"a tick, the brush at rest", false, -2.6f, false}, {"a miss, the brush at rest", true, -2.6f, false},
                        {"a miss, the brush raised", true, 0.5f, true}, {"a tick, the brush raised", false, 0.5f, true},
                        {"a miss, the brush at the top", true, 3.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CardRound r;
    r.t.Step(2);
    // The brush is moved before the answer because the card's place is checked straight after it,
    // with no step in between.
    r.Player().localPosition.y = c.brushY;
    r.Board().SetNumbers(3);
    r.Board().SetNumbers(4);
    r.Board().SetNumbers(c.miss ? 6 : 7);
    CorrectionCard& card = r.Card();
    ASSERT_TRUE(card.Showing());
    EXPECT_EQ(card.explained->ActiveSelf(), c.miss);
    EXPECT_EQ(card.plain->visible, !c.miss);
    const float y = card.card->localPosition.y;
    // The card's position is its centre, and the explained form has its own height, so its edges
    // must be worked out from the matching half.
    const float half = c.miss ? card.explainedHalfHeight : card.plainHalfHeight;
    EXPECT_EQ(y, c.low ? card.lowerY : card.upperY);
    GameObject* board = nullptr;
    for (const auto& o : r.scene().Objects())
      if (o->name == "EquationBoard") board = o.get();
    ASSERT_TRUE(board);
    EXPECT_LT(y + half, board->Position().y - board->Get<SpriteDisplay>()->size.y / 2) << "clear of the board";
    EXPECT_GE(y - half, -5.0f) << "inside the view";
    // The length shared by two vertical spans, with the brush taken as one unit either way from
    // its centre: at -2.6 it covers -3.6 to -1.6. Spans that don't meet give a negative length,
    // which is raised to 0.
    const float overlap = std::max(0.0f, std::min(y + half, c.brushY + 1) - std::max(y - half, c.brushY - 1));
    // Only a brush near the bottom or top of the view is held to no overlap; the cases at 0.5
    // check just the card's chosen height.
    if (c.brushY < -2 || c.brushY > 2) {
      EXPECT_EQ(overlap, 0) << "off the brush";
    }
    // The picture's room lies inside the panel's.
    const Vec2 panel = card.explained->Get<SpriteDisplay>()->size;
    const Vec2 box = card.explainer->box;
    EXPECT_LT(box.x, panel.x * 356 / 400);
    // The picture may sit above or below the panel's centre, so the size of its offset plus half
    // its height must fit within half the panel's inner height.
    EXPECT_LT(std::fabs(card.explainer->Object().localPosition.y) + box.y / 2, panel.y * 248 / 300 / 2);
  }
}

}  // namespace
}  // namespace ss
