// The tutorial scene as it ships, driven through its own buttons and the brush.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "equations/EquationController.h"
#include "menus/MenuTestSupport.h"
#include "platform/core/Log.h"
#include "platform/media/Button.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "presentation/BackgroundScrolling.h"
#include "presentation/Paints.h"
#include "round/GameController.h"
#include "scenes/MenuLayout.h"
#include "settings/GradePresets.h"
#include "tutorial/TutorialController.h"

namespace ss {
namespace {

using test::FindNamed;
using test::MenuRun;
using test::Press;

// Plays the tutorial scene the way a child does, with its buttons, the Escape key and a finger
// that leads the brush. Tutorial opens the scene, looks objects up by tag or name, and offers the
// moves the tests share: walk to a panel, hold the finger somewhere, put the brush out of the way.
// What happened is read from labels, tints, sound counts and the static game state. Grade and
// operation must be chosen before Open, because the scene takes up what it finds then. The
// constant is half the view's width, the limit for buttons on both sides.
constexpr float kHalfWidth = 5.625f / 2;

struct Tutorial {
  // Passing false leaves the scene closed, so that a test can choose grade and operation and then
  // call Open itself.
  explicit Tutorial(bool fresh = true) {
    if (!fresh) return;
    Open();
  }
  void Open() {
    run.t.engine->Start("Tutorial");
    // One frame runs the scene's start-up before a test looks at it.
    run.t.Step();
  }
  Scene& scene() { return run.t.scene(); }
  // The method has the same name as the type Camera. HoldAt can still write Camera::Main, because
  // a name before :: is looked up among types and namespaces, not functions.
  GameObject& Camera() { return *scene().FindWithTag("MainCamera"); }
  TutorialController& Controller() { return *Camera().Get<TutorialController>(); }
  GameObject& Player() { return *scene().FindWithTag("Player"); }
  // Relies on FindNamed passing over panels that are switched off. It gives -1 when none or
  // several are on, and so also after the tutorial has been left.
  int ShownPanel() {
    int shown = -1, count = 0;
    for (int i = 0; i < 7; ++i)
      if (FindNamed(scene(), "Panel" + std::to_string(i))) shown = i, ++count;
    return count == 1 ? shown : -1;
  }
  // Finds bucket groups by tag and skips those already removed, so a group that was just touched
  // does not count.
  std::vector<GameObject*> Groups() {
    std::vector<GameObject*> out;
    for (const auto& o : scene().Objects())
      if (o->tag == "BubblePar" && !o->Removed()) out.push_back(o.get());
    return out;
  }
  /// Holds the finger at a point of the view (units from its centre): the brush goes there.
  void HoldAt(Vec2 view) { run.t.engine->GetInput().PointerDown(Camera::Main(scene())->ViewToScreen(view)); }
  void LetGo() { run.t.engine->GetInput().PointerUp({0, 0}); }
  /// Takes the brush out of every bucket's way (it cannot be steered there: it keeps above the
  /// panel, where the buckets pass at every place across).
  void PutBrushAside() { Player().SetPosition({-20, Player().Position().y, 0}); }
  /// Presses "Next" on panels 0 to `panel` - 1.
  void NextUntil(int panel) {
    // A failed ASSERT leaves this method and not the test that called it, so callers for whom the
    // panel matters check it again.
    while (ShownPanel() < panel) {
      const int before = ShownPanel();
      ASSERT_TRUE(Press(run.t, "Button.Next")) << "on panel " << before;
      ASSERT_EQ(ShownPanel(), before + 1);
      // Gives the new panel 20 frames to grow before its own button is pressed.
      run.t.Step(20);
    }
  }
  // On the board, child 1 holds the operation sign and children 0, 2 and 4 the numbers; an empty
  // text means the slot is free.
  std::string Slot(int child) { return FindNamed(scene(), "EquationBoard")->Child(child).Get<TextLabel>()->text; }

  MenuRun run;
};

// Buttons that a child's finger finds: big enough, inside the view, above the banner strip, and
// no two live ones overlapping.
void ExpectReachableButtons(Scene& scene) {
  std::vector<Button*> live;
  // Counts buttons whose parents are switched on too, so those on hidden panels are left out.
  for (const auto& o : scene.Objects())
    if (o->ActiveInHierarchy())
      if (auto* b = o->Get<Button>()) live.push_back(b);
  ASSERT_FALSE(live.empty());
  for (Button* b : live) {
    SCOPED_TRACE(b->Object().name);
    const Vec2 c = b->Object().Position().XY();
    // The scale includes that of the parents, so a panel still growing would make its buttons look
    // too small; the caller waits until it has grown.
    const Vec3 s = b->Object().LossyScale();
    const Vec2 size{b->size.x * s.x, b->size.y * s.y};
    EXPECT_GE(size.x, 0.8f);
    EXPECT_GE(size.y, 0.8f);
    EXPECT_GE(c.x - size.x / 2, -kHalfWidth);
    EXPECT_LE(c.x + size.x / 2, kHalfWidth);
    // The view's top edge is 5 units above its centre, and its bottom limit is the banner's top.
    EXPECT_LE(c.y + size.y / 2, 5.0f);
    EXPECT_GE(c.y - size.y / 2, menu::kBannerTop);
    for (Button* other : live) {
      if (other == b) continue;
      const Vec2 d = other->Object().Position().XY() - c;
      const Vec3 os = other->Object().LossyScale();
      // Two boxes overlap when their centres are closer than half their summed sizes on both axes.
      // Two buttons 1 unit wide with centres 0.9 apart overlap across; at exactly 1 they touch and
      // pass.
      EXPECT_FALSE(std::abs(d.x) < (size.x + other->size.x * os.x) / 2 &&
                   std::abs(d.y) < (size.y + other->size.y * os.y) / 2)
          << "overlaps " << other->Object().name;
    }
  }
}

TEST(TutorialScene, NextLeadsThroughTheSevenPanelsEachGrowingInWithOneClick) {
  Tutorial tut;
  tut.PutBrushAside();  // no bucket touched on the way
  ASSERT_EQ(tut.ShownPanel(), 0);
  EXPECT_EQ(tut.Camera().Get<GameController>(), nullptr) << "no round runs in the tutorial";
  for (int panel = 0; panel < 7; ++panel) {
    SCOPED_TRACE("panel " + std::to_string(panel));
    GameObject& shown = *FindNamed(tut.scene(), "Panel" + std::to_string(panel));
    if (panel > 0) {
      EXPECT_LT(shown.localScale.x, 1) << "it grows into view";
    }
    tut.run.t.StepFor(0.5f);
    // Compared exactly, so the growth has to end on 1 itself and not merely near it.
    EXPECT_EQ(shown.localScale.x, 1);
    ExpectReachableButtons(tut.scene());
    // The last panel is checked like the rest but has no Next to press.
    if (panel == 6) break;
    const int clicks = tut.run.audio.Clicks("Tutorial");
    ASSERT_TRUE(Press(tut.run.t, "Button.Next"));
    EXPECT_EQ(tut.ShownPanel(), panel + 1);
    EXPECT_EQ(tut.run.audio.Clicks("Tutorial"), clicks + 1);
  }
  EXPECT_FALSE(FindNamed(tut.scene(), "Button.Next")) << "the last panel has no Next";
}

TEST(TutorialScene, TheLastPanelPlaysOrGoesBackAndTheMenuIsAlwaysOneStepAway) {
  struct Case {
    int panel;  // where the child is
    const char* press;
    const char* then;
  };
  // Each case opens a tutorial of its own, since the press under test leaves the scene.
  const Case cases[] = {{6, "Button.Play", "GradeChoose"}, {6, "Button.Menu", "Menu"}, {6, "Button.Back", "Menu"},
                        {2, "Button.Back", "Menu"},        {4, "Escape", "Menu"},      {0, "Escape", "Menu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.press) + " on panel " + std::to_string(c.panel));
    Tutorial tut;
    tut.NextUntil(c.panel);
    const int clicks = tut.run.audio.Clicks("Tutorial");
    if (std::string(c.press) == "Escape") {
      tut.run.t.engine->GetInput().Key(InputEvent::Kind::Escape);
      // The key is queued as input and takes effect in the next frame.
      tut.run.t.Step();
    } else {
      ASSERT_TRUE(Press(tut.run.t, c.press));
    }
    EXPECT_EQ(tut.run.SceneName(), c.then);
    // The click is counted under "Tutorial" although another scene is open by now: the button
    // sounds before the scene changes.
    EXPECT_EQ(tut.run.audio.Clicks("Tutorial"), clicks + 1);
  }
}

TEST(TutorialScene, TappingTheAnswerBucketsFadesTheAnswerBoxToExactlyGreenOrRed) {
  Tutorial tut;
  tut.NextUntil(6);
  SpriteDisplay& box = *FindNamed(tut.scene(), "AnswerBox")->Get<SpriteDisplay>();
  SpriteDisplay& splat = *FindNamed(tut.scene(), "Splat")->Get<SpriteDisplay>();
  TextLabel& answer = *FindNamed(tut.scene(), "Answer")->Get<TextLabel>();
  struct Tap {
    const char* bucket;
    Color colour;
    const char* shows;
  };
  // No operation was chosen, so the sum is 3 + 4. The right answer is tapped between two wrong
  // ones, so the last tap also shows that a wrong answer takes the 7 away again.
  for (const Tap& tap :
       {Tap{"Button.Answer6", PaintColor(kRedPaint), "?"}, Tap{"Button.Answer7", PaintColor(kGreenPaint), "7"},
        Tap{"Button.Answer8", PaintColor(kRedPaint), "?"}}) {
    SCOPED_TRACE(tap.bucket);
    ASSERT_TRUE(Press(tut.run.t, tap.bucket));
    tut.run.t.Step(3);
    EXPECT_NE(box.tint, tap.colour) << "a fade, not a jump";
    // Longer than the fade, which must end on the very colour and not close to it.
    tut.run.t.StepFor(1.2f);
    EXPECT_EQ(box.tint, tap.colour);
    EXPECT_EQ(splat.tint, tap.colour);
    EXPECT_EQ(answer.text, tap.shows);
  }
}

TEST(TutorialScene, EnemiesComeOnlyWithTheSecondAndThirdPanelsFromTheirPairs) {
  Tutorial tut;
  const std::vector<Ref<GameObject>>& spawns = tut.Controller().enemySpawns;
  ASSERT_EQ(spawns.size(), 4u);
  // Confirms the order newFrom relies on: points 0 and 1 are the higher pair.
  EXPECT_GT(spawns[0]->Position().y, spawns[2]->Position().y);
  EXPECT_GT(spawns[1]->Position().y, spawns[3]->Position().y);
  auto enemies = [&] {
    int n = 0;
    for (const auto& o : tut.scene().Objects()) n += o->tag == "Enemy" && !o->Removed();
    return n;
  };
  std::set<GameObject*> seen;
  // Which pair each new enemy came from: 0 top, 1 bottom, by the height it was spawned at.
  auto newFrom = [&] {
    std::set<int> pairs;
    for (const auto& o : tut.scene().Objects()) {
      // The insertion comes last in the condition, so just live enemies are remembered, and its
      // result is true the first time one is met.
      if (o->tag != "Enemy" || o->Removed() || !seen.insert(o.get()).second) continue;
      // The view rises, so the enemy's height is taken relative to the camera before it is
      // compared with the spawn points' local heights. What is not within 0.1 of an upper point
      // counts as bottom, so an enemy must be looked at in the frame it appears.
      const float y = o->Position().y - tut.Camera().Position().y;
      const bool top =
          std::abs(y - spawns[0]->localPosition.y) < 0.1f || std::abs(y - spawns[1]->localPosition.y) < 0.1f;
      pairs.insert(top ? 0 : 1);
    }
    return pairs;
  };
  tut.run.t.StepFor(6);
  EXPECT_EQ(enemies(), 0);
  tut.NextUntil(1);
  tut.run.t.StepFor(0.7f);  // from here each frame catches an enemy at its spawn point
  std::set<int> top;
  // The step is in the loop's head, so newFrom looks at the scene before each of the 360 frames.
  for (int f = 0; f < 360; ++f, tut.run.t.Step())
    for (int p : newFrom()) top.insert(p);
  EXPECT_EQ(top, std::set<int>{0});
  tut.NextUntil(2);
  tut.run.t.StepFor(1.6f);  // the straggler from the top
  // Marks the straggler as seen, so it is not taken for one of the bottom pair's enemies.
  newFrom();
  std::set<int> bottom;
  for (int f = 0; f < 360; ++f, tut.run.t.Step())
    for (int p : newFrom()) bottom.insert(p);
  EXPECT_EQ(bottom, std::set<int>{1});
  tut.NextUntil(3);
  // No more are sent after this panel, so the wait just has to outlast those already on their way.
  tut.run.t.StepFor(11);  // the last ones cross or time out
  EXPECT_EQ(enemies(), 0);
}

TEST(TutorialScene, EnemiesScoreForTheTutorialAndAnswersDoNot) {
  Tutorial tut;
  TextLabel& label = *FindNamed(tut.scene(), "Score")->Get<TextLabel>();
  TutorialController& c = tut.Controller();
  GameObject& cam = tut.Camera();

  // One standing still (x = 0) in the line of fire.
  GameObject& target = tut.scene().Spawn(c.enemy, tut.Player().Child(0).Position() + Vec3{0, 1.2f, 0}, 0, &cam);
  // The handle turns null when the enemy is destroyed, whereas the reference would then point at
  // nothing valid.
  const Ref<GameObject> shot = target.Handle();
  for (int f = 0; f < 60 && shot.Get(); ++f) tut.run.t.Step();
  ASSERT_FALSE(shot.Get()) << "never shot";
  // One more frame, so that the label shows the score the hit has just changed.
  tut.run.t.Step();
  EXPECT_EQ(TutorialController::score, 1);
  EXPECT_EQ(label.text, "1");

  // One that reaches the brush: 1 - 3 shows -2 for a frame, then 0.
  tut.scene().Spawn(c.enemy, tut.Player().Position() + Vec3{0, -0.35f, 0}, 0, &cam);
  std::vector<std::string> shown;
  for (int f = 0; f < 4; ++f) {
    tut.run.t.Step();
    shown.push_back(label.text);
  }
  // The label is written before the clamp, so the negative score is seen for a single frame.
  EXPECT_EQ(shown, (std::vector<std::string>{"-2", "0", "0", "0"}));
  EXPECT_EQ(shown.back(), "0");
  EXPECT_EQ(TutorialController::score, 0);

  // A whole right answer on the board: judged, but no points.
  EquationController& board = *cam.Get<EquationController>();
  board.SetNumbers(2);
  board.SetNumbers(3);
  // By now both numbers are on the board, and the static answer worked out from them is handed in
  // as the third, which makes the sum right.
  board.SetNumbers(EquationController::calculateAnswer);
  tut.run.t.Step(3);
  EXPECT_EQ(TutorialController::score, 0);
  EXPECT_EQ(label.text, "0");
  // Shows that the answer was really judged, so the unchanged score does not come from a sum still
  // waiting.
  EXPECT_FALSE(EquationController::Pending());
}

TEST(TutorialScene, ABucketComesWithThePanelThatSaysToTouchOneAndTheyKeepComingUntilASumIsMade) {
  Tutorial tut;
  tut.run.t.StepFor(5);
  EXPECT_TRUE(tut.Groups().empty());
  tut.PutBrushAside();
  tut.NextUntil(3);
  tut.run.t.Step();
  EXPECT_EQ(tut.Groups().size(), 1u) << "\"Touch it with your brush!\" brings one at once";
  tut.NextUntil(4);
  // Each group that reaches the panel's edge untouched is replaced at once, by exactly one.
  std::set<GameObject*> groups;
  // Twelve seconds at 60 frames each, long enough for several groups to cross and be replaced.
  for (int f = 0; f < 60 * 12; ++f) {
    tut.run.t.Step();
    const auto live = tut.Groups();
    // The first frames are left out of the count; from frame 21 on exactly one group must be
    // there, so a replacement has to come in the same frame as the loss.
    if (f > 20) {
      ASSERT_EQ(live.size(), 1u) << "frame " << f;
    }
    groups.insert(live.begin(), live.end());
  }
  // Each group is collected once, so three entries mean at least two replacements.
  EXPECT_GE(groups.size(), 3u);
  EXPECT_EQ(tut.ShownPanel(), 4);

  // Now into the buckets' way.
  tut.HoldAt({0, 0.6f});
  // Gives up after 20 s, so a bucket that misses the brush fails the check below and does not hang
  // the test.
  for (int f = 0; f < 60 * 20 && tut.ShownPanel() == 4; ++f) tut.run.t.Step();
  ASSERT_EQ(tut.ShownPanel(), 5) << "the first touch moves on";
  EXPECT_FALSE(tut.Slot(0).empty()) << "the number went to the board";
  tut.run.t.Step();
  EXPECT_TRUE(tut.Groups().empty()) << "the touched group is gone";
  // Together with the 0.3 s further down this brackets the delay: nothing after 1.8 s, one group
  // by 2.1 s.
  tut.run.t.StepFor(1.8f);
  EXPECT_TRUE(tut.Groups().empty()) << "the next one comes 2 s after the touch";
  tut.run.t.StepFor(0.3f);
  EXPECT_EQ(tut.Groups().size(), 1u);
  // Staying in their way makes the whole sum: the second number, then the answer is judged.
  for (int f = 0; f < 60 * 20 && Globals::colourChosenNum != kGreenPaint && Globals::colourChosenNum != kRedPaint; ++f)
    tut.run.t.Step();
  // The loop above also ends when its time runs out, so the outcome has to be checked once more.
  EXPECT_TRUE(Globals::colourChosenNum == kGreenPaint || Globals::colourChosenNum == kRedPaint) << "a sum was judged";
  EXPECT_EQ(tut.ShownPanel(), 5) << "later touches change no panel";

  // The last card covers the play area, and the buckets stop.
  tut.LetGo();
  tut.NextUntil(6);
  tut.run.t.Step();
  EXPECT_TRUE(tut.Groups().empty());
  // Far longer than the 2 s between a touch and the next group, so one still on its way would have
  // arrived.
  tut.run.t.StepFor(10);
  EXPECT_TRUE(tut.Groups().empty());
}

TEST(TutorialScene, TheLastCardAsksItsOwnSumOverAnEmptyBoard) {
  Tutorial tut;
  tut.NextUntil(4);
  tut.HoldAt({0, 0.6f});
  for (int f = 0; f < 60 * 20 && tut.ShownPanel() == 4; ++f) tut.run.t.Step();
  ASSERT_EQ(tut.ShownPanel(), 5);
  // Without a number on the board the empty slots at the end would prove nothing.
  ASSERT_FALSE(tut.Slot(0).empty()) << "a sum half made";
  tut.LetGo();
  tut.run.t.Step(20);  // the panel grows in
  tut.NextUntil(6);
  tut.run.t.Step();
  for (int slot : {0, 2, 4}) EXPECT_EQ(tut.Slot(slot), "") << "board slot " << slot;
}

TEST(TutorialScene, PressingNextLeavesTheBrushAndTheBrushNeverGoesBehindAPanel) {
  Tutorial tut;
  tut.run.t.StepFor(1);  // the panel has grown in
  const Vec3 before = tut.Player().localPosition;  // in the rising view
  // The finger stays down for 30 frames on the button, time enough for the brush to follow if the
  // press steered it.
  ASSERT_TRUE(Press(tut.run.t, "Button.Next", 30)) << "held for half a second";
  EXPECT_EQ(tut.ShownPanel(), 1);
  EXPECT_NEAR(tut.Player().localPosition.x, before.x, 1e-4f);
  EXPECT_NEAR(tut.Player().localPosition.y, before.y, 1e-4f);

  // A finger (or a mouse) over the panel: the brush goes along above the panel's top edge, its
  // bristles (1 unit below its centre) clear of it.
  const GameObject& panel = *FindNamed(tut.scene(), "Panel1");
  // The sprite is placed by its centre, so half its height is added to find the top edge.
  const float top = panel.Position().y + panel.Get<SpriteDisplay>()->size.y / 2;
  const float camY = tut.Camera().Position().y;
  // This point lies low on the panel: the brush should follow it across to 1.8 but stay above the
  // panel's edge.
  tut.HoldAt({1.8f, -3.9f});
  tut.run.t.StepFor(1);
  EXPECT_NEAR(tut.Player().Position().x - tut.Camera().Position().x, 1.8f, 0.01f);
  // Takes off the 1 unit the bristles hang down, then allows 0.05 for rounding.
  EXPECT_GE(tut.Player().Position().y - tut.Camera().Position().y - 1.0f, top - camY - 0.05f);
  tut.LetGo();
}

TEST(TutorialScene, TheSumPanelsShowTheOperationOfTheBoardAbove) {
  struct Case {
    int grade;
    const char* op;  // null: none chosen, the tutorial practises addition
    const char* sum, *right;
  };
  const Case cases[] = {{0, nullptr, "3 + 4 =", "7"}, {2, "sub", "7 \u2212 4 =", "3"},
                        {3, "mul", "3 \u00d7 4 =", "12"}, {4, "div", "12 \u00f7 4 =", "3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sum);
    Tutorial tut(false);
    if (c.op) ChooseGradeAndOperation(c.grade, c.op);
    tut.Open();
    tut.NextUntil(5);
    // The sign is read from the board and compared with both panels, so the cards cannot show one
    // operation while the board practises another.
    const std::string boardOp = tut.Slot(1);
    EXPECT_EQ(FindNamed(tut.scene(), "Op")->Get<TextLabel>()->text, boardOp);
    EXPECT_EQ(FindNamed(tut.scene(), "NAnswer")->Get<TextLabel>()->text, c.right);
    tut.NextUntil(6);
    EXPECT_EQ(FindNamed(tut.scene(), "Sum")->Get<TextLabel>()->text, c.sum);
    EXPECT_NE(std::string(c.sum).find(boardOp), std::string::npos);
    // The buckets are named after the number they carry, so the third case presses
    // "Button.Answer12".
    ASSERT_TRUE(Press(tut.run.t, std::string("Button.Answer") + c.right));
    EXPECT_EQ(FindNamed(tut.scene(), "Answer")->Get<TextLabel>()->text, c.right);
  }
}

TEST(TutorialScene, TheRightAnswerMovesAboutAndGivesTheStarTheLastPanelPromisesOnce) {
  struct Case {
    int grade;
    const char* op;
    const char* right;
  };
  const Case cases[] = {{0, nullptr, "7"}, {2, "sub", "3"}, {3, "mul", "12"}, {4, "div", "3"}};
  // Collects the distinct places of the right answer; four sums must give two, so its place
  // differs between some of them.
  std::set<float> places;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right);
    Tutorial tut(false);
    if (c.op) ChooseGradeAndOperation(c.grade, c.op);
    tut.Open();
    tut.PutBrushAside();
    tut.NextUntil(6);
    tut.run.t.StepFor(0.5f);
    const std::string right = std::string("Button.Answer") + c.right;
    const float x = FindNamed(tut.scene(), right)->localPosition.x;
    EXPECT_NE(x, 0) << "not in the middle";
    places.insert(x);
    // The score is static, so the star is measured as a difference and not as a fixed number.
    const int before = TutorialController::score;
    ASSERT_TRUE(Press(tut.run.t, right));
    tut.run.t.Step();
    EXPECT_EQ(TutorialController::score, before + 1) << "the star";
    // Pressing the right answer again must go through as a press but add nothing.
    ASSERT_TRUE(Press(tut.run.t, right));
    tut.run.t.Step();
    EXPECT_EQ(TutorialController::score, before + 1) << "once";
    EXPECT_EQ(FindNamed(tut.scene(), "Score")->Get<TextLabel>()->text, std::to_string(before + 1));
  }
  EXPECT_EQ(places.size(), 2u) << "left for some sums, right for others";
}

TEST(TutorialScene, WithNoOperationChosenTheTutorialPractisesAdditionAndKeepsAChosenOne) {
  struct Case {
    const char* what;
    int grade;       // chosen before the tutorial opens, 0 for none
    const char* op;  // or null
    // Points at the global switch expected to be on; it is read after Open, when the tutorial has
    // made its choice.
    bool* flag;      // set afterwards
    // The lowest number is allowed and the bound is not, so a bound of 9 permits 0 to 8.
    int lowest, bound;
  };
  const Case cases[] = {
      {"fresh start", 0, nullptr, &Globals::opAdd, 0, 9},
      {"grade chosen, no operation", 2, nullptr, &Globals::opAdd, 0, 10},
      {"grade 3 multiplication", 3, "mul", &Globals::opMult, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tutorial tut(false);
    if (c.op)
      ChooseGradeAndOperation(c.grade, c.op);
    else if (c.grade)
      ApplyGradePreset(c.grade);
    tut.Open();
    EXPECT_TRUE(*c.flag);
    // The four switches add up as 0 or 1 each, so a sum of 1 means exactly one operation is on.
    EXPECT_EQ(Globals::opAdd + Globals::opSub + Globals::opMult + Globals::opDiv, 1);
    // With no grade chosen the tutorial settles on grade 1; a chosen grade is left alone.
    EXPECT_EQ(Globals::grade, c.grade ? c.grade : 1);
    tut.PutBrushAside();
    tut.NextUntil(4);
    tut.run.t.StepFor(1.9f);
    ASSERT_EQ(tut.Groups().size(), 1u);
    for (std::size_t i = 0; i < 3; ++i) {
      GameObject& bubble = tut.Groups().front()->Child(i);
      // A group need not use its three places, and a bubble that is switched off is passed over.
      if (!bubble.ActiveSelf()) continue;
      const std::string label = bubble.GetInChildren<TextLabel>()->text;
      ASSERT_FALSE(label.empty());
      // Stops before std::stoi, which throws on text that does not begin with a number.
      ASSERT_TRUE(std::all_of(label.begin(), label.end(), ::isdigit)) << label;
      EXPECT_GE(std::stoi(label), c.lowest);
      EXPECT_LT(std::stoi(label), c.bound);
    }
  }
}

TEST(TutorialScene, ABucketWithoutANumberIsTouchedWithoutHarm) {
  Tutorial tut;
  Globals::opAdd = false;  // the labeller then leaves the template's "?" on the buckets
  tut.PutBrushAside();
  tut.NextUntil(4);
  tut.HoldAt({0, 0.6f});
  // Waits up to 20 s for a bucket to meet the brush held in its way.
  for (int f = 0; f < 60 * 20 && tut.ShownPanel() == 4; ++f) tut.run.t.Step();
  EXPECT_EQ(tut.ShownPanel(), 5) << "the touch still moves on";
  EXPECT_TRUE(tut.Slot(0).empty()) << "no made-up number on the board";
  // The touch leaves a trace in the log, which tells an ignored label apart from a touch that did
  // not reach the board.
  const auto& lines = tut.run.t.log.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const Log::Line& l) { return l.text.find("is not a number") != std::string::npos; }));
}

TEST(TutorialScene, TheBackgroundFillsTheViewFromTheStartForTwelveMinutes) {
  Tutorial tut;
  // Start at impossible extremes, so the first frame replaces both; after that one keeps the
  // lowest top and the other the highest bottom seen.
  double worstTop = 1e9, worstBottom = -1e9;
  // 30 * 60 * 12 = 21600 frames of 1/30 s make 720 s, twelve minutes.
  for (int f = 0; f < 30 * 60 * 12; ++f) {
    tut.run.t.Step(1, 1.0f / 30);
    const float camY = tut.Camera().Position().y;
    // The pieces stand end to end; the view is covered when they reach from below its bottom to
    // above its top without a gap.
    std::vector<std::pair<float, float>> spans;
    for (const auto& o : tut.scene().Objects())
      if (!o->Removed() && o->Get<BackgroundScrolling>()) {
        const float y = o->Position().y - camY;
        // A piece is 21.17 units high around its centre, so one level with the camera covers
        // -10.585 to 10.585.
        spans.push_back({y - 21.17f / 2, y + 21.17f / 2});
      }
    // The sweep below needs the pieces ordered by their lower edge.
    std::sort(spans.begin(), spans.end());
    ASSERT_FALSE(spans.empty());
    float reach = spans.front().first;
    for (const auto& [low, high] : spans) {
      // A piece must begin no higher than the ones before it reach. After one ending at 10.585,
      // the next may start at up to 10.605; the 0.02 absorbs rounding.
      ASSERT_LE(low, reach + 0.02f) << "a gap in the background at " << f / 30.0 << " s";
      reach = std::max(reach, high);
    }
    worstBottom = std::max(worstBottom, static_cast<double>(spans.front().first));
    worstTop = std::min(worstTop, static_cast<double>(reach));
  }
  // The view runs from 5 below its centre to 5 above, so even the worst frame must reach past both
  // edges.
  EXPECT_LE(worstBottom, -5);
  EXPECT_GE(worstTop, 5);
}

}  // namespace
}  // namespace ss
