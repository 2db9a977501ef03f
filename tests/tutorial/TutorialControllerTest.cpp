// The tutorial controller on a bare stage: markers for the templates, so that what it spawns,
// where and when can be read off directly.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "menus/ButtonSound.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextLabel.h"
#include "support/TestEngine.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialHooks.h"

namespace ss {

// Drives the tutorial controller through its panel methods and scene hooks and watches what
// appears, where and at what time. Stage builds a small scene whose templates merely name and tag
// the objects they make, so a spawned object stays where the controller put it. Tests step the
// clock by chosen amounts and compare the objects found before and after. The probe puts the
// controller into a state of its own, with the enemy routine running and the two spawn pairs set
// by hand. Score is static in the controller, so it is read from the class and not from a stage.
struct TutorialControllerProbe {
  static void SetPairs(TutorialController& c, bool top, bool bottom) {
    c.spawnEnemiesTop = top;
    c.spawnEnemiesBot = bottom;
  }
  static void StartEnemies(TutorialController& c) { c.StartRoutine(c.enemiesRoutine); }
};

namespace {

// The order matters: indexes 0 and 1 are the top pair, 2 and 3 the bottom pair, and tests tell the
// pairs apart by index. The four points differ, so a position names its point.
constexpr Vec3 kSpawnPoints[] = {{-3, 2, 0}, {3, 1.5f, 0}, {-3, -1, 0}, {3, -1.5f, 0}};
// No coordinate is zero, so a piece left at the origin would show. The three numbers are exact as
// floats, which lets x and z be compared with EXPECT_EQ.
constexpr Vec3 kBgStart{1.5f, -4, 0.25f};

// The returned template keeps the two pointers, not copies of the text, so pass string literals or
// other text that outlives the template.
Template Marker(const char* name, const char* tag = "") {
  return [name, tag](GameObject& o) {
    o.name = name;
    o.tag = tag;
  };
}

// A scene with a controller wired to markers. The registered build function captures this, so a
// Stage must stay where it was made and not be copied or moved.
struct Stage {
  explicit Stage(std::uint64_t seed = 3) : t(seed) {
    t.engine->RegisterScene("Tutorial", 5, [this](Scene& s) { Build(s); });
    t.engine->Start("Tutorial");
  }
  // Creates the controller first and then the objects it refers to, filling its fields before the
  // first frame is stepped. The pointers kept here belong to objects of the scene and are good for
  // as long as it lives.
  void Build(Scene& s) {
    GameObject& cam = s.CreateObject("Camera");
    cam.tag = "MainCamera";
    tutorial = &cam.Add<TutorialController>();
    GameObject& sound = s.CreateObject("ButtonSound");
    click = &sound.Add<AudioSource>();
    sound.Add<ButtonSound>();
    GameObject& parent = s.CreateObject("Parent");
    tutorial->parent = parent.Handle();
    tutorial->bgTemplate = Marker("Piece");
    tutorial->bubblesTemplate = Marker("Group", "BubblePar");
    tutorial->enemy = Marker("Enemy", "Enemy");
    for (int i = 0; i < 7; ++i) {
      GameObject& p = s.CreateObject("Panel" + std::to_string(i));
      // Just the first panel begins switched on, so ShownPanel reads 0 before anything is pressed.
      p.SetActive(i == 0);
      tutorial->panelNumber.push_back(p.Handle());
    }
    for (const Vec3 at : kSpawnPoints) {
      GameObject& p = s.CreateObject("Spawn");
      p.localPosition = at;
      tutorial->enemySpawns.push_back(p.Handle());
    }
    GameObject& bg = s.CreateObject("BgPos");
    bg.localPosition = kBgStart;
    // A rotation other than zero lets the background test see that pieces take it over.
    bg.localRotation = 12;
    tutorial->bgPos = bg.Handle();
    GameObject& bubbles = s.CreateObject("BubblePos");
    bubbles.localPosition = {0, 6, 0};
    tutorial->bubblePos = bubbles.Handle();
    GameObject& score = s.CreateObject("Score");
    label = &score.Add<TextLabel>();
    tutorial->scoreDisplay = RefOf(label);
  }

  // Passes over objects marked as removed, which can still be in the scene's list.
  std::vector<GameObject*> Named(const std::string& name) {
    std::vector<GameObject*> out;
    for (const auto& o : t.scene().Objects())
      if (o->name == name && !o->Removed()) out.push_back(o.get());
    return out;
  }
  /// The one panel shown, or -1 when it is not exactly one.
  int ShownPanel() {
    // The count is what makes the answer reliable: with panels 1 and 2 both on, shown would be 2,
    // but a count of 2 turns the result into -1.
    int shown = -1, count = 0;
    for (int i = 0; i < 7; ++i)
      if (tutorial->panelNumber[static_cast<std::size_t>(i)]->ActiveSelf()) shown = i, ++count;
    return count == 1 ? shown : -1;
  }
  /// Which spawn point each enemy spawned since the last call stands on.
  std::vector<int> NewEnemies() {
    // An enemy that stands on none of the four points is reported as -1. Calling late does no
    // harm, since marker enemies do not move.
    std::vector<int> points;
    for (GameObject* e : Named("Enemy")) {
      if (seen.count(e)) continue;
      seen.insert(e);
      int at = -1;
      for (int i = 0; i < 4; ++i)
        if (e->Position() == kSpawnPoints[i]) at = i;
      EXPECT_EQ(e->Parent(), tutorial->parent.Get());
      points.push_back(at);
    }
    return points;
  }

  test::TestEngine t;
  TutorialController* tutorial = nullptr;
  AudioSource* click = nullptr;
  TextLabel* label = nullptr;
  // Enemies are told apart by address, which works while none is destroyed and its memory used
  // again.
  std::set<GameObject*> seen;
};

TEST(TutorialPanels, EachOperationClicksShowsTheNextPanelAndSwitchesOnItsPart) {
  Stage s;
  s.t.Step();
  ASSERT_EQ(s.ShownPanel(), 0);
  // Five seconds is longer than both the 1.5 s between enemies and the 2 s before a group, so
  // either would have shown itself.
  s.t.StepFor(5);
  EXPECT_TRUE(s.Named("Enemy").empty()) << "no enemies before the second panel";
  EXPECT_TRUE(s.Named("Group").empty()) << "no bubbles before the fifth panel";

  struct Row {
    const char* op;
    void (TutorialController::*call)();
    int shown;
    bool top, bottom;
    bool enemiesAfter;  // enemies keep coming in the 4 s that follow
    bool groupAfter;    // one group arrives 2 s later
    bool groupNow = false;  // one group at once
  };
  // The rows run in order on one stage, so each begins with what the one before left behind,
  // including the group from the fourth panel.
  const Row rows[] = {
      {"SecondPanelTime", &TutorialController::SecondPanelTime, 1, true, false, true, false},
      {"ThirdPanelTime", &TutorialController::ThirdPanelTime, 2, false, true, true, false},
      {"FourthPanelTime", &TutorialController::FourthPanelTime, 3, false, false, false, false, true},
      // The fourth panel's group is still on its way (nothing here takes it): no other comes.
      {"FifthPanelTime", &TutorialController::FifthPanelTime, 4, false, false, false, false},
      {"SixthPanelTime", &TutorialController::SixthPanelTime, 5, false, false, false, false},
      {"SeventhPanelTime", &TutorialController::SeventhPanelTime, 6, false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.op);
    const int clicks = s.click->PlayCount();
    const std::size_t before = s.Named("Group").size();
    (s.tutorial->*r.call)();
    s.t.Step();
    if (r.groupNow) {
      EXPECT_EQ(s.Named("Group").size(), before + 1) << "at once";
    }
    EXPECT_EQ(s.click->PlayCount(), clicks + 1);
    EXPECT_EQ(s.ShownPanel(), r.shown);
    EXPECT_EQ(s.tutorial->SpawnEnemiesTop(), r.top);
    EXPECT_EQ(s.tutorial->SpawnEnemiesBot(), r.bottom);
    // Called to mark the enemies already present as seen; the later call then reports just those
    // that came in the 4 s.
    s.NewEnemies();
    const std::size_t groups = s.Named("Group").size();
    // The wait is split at 1.9 s so that a group due at 2 s would fall in the second part: 1.9 +
    // 2.1 = 4 s.
    s.t.StepFor(1.9f);
    EXPECT_EQ(s.Named("Group").size(), groups) << "not before 2 s";
    s.t.StepFor(2.1f);
    EXPECT_EQ(!s.NewEnemies().empty(), r.enemiesAfter);
    EXPECT_EQ(s.Named("Group").size(), groups + (r.groupAfter ? 1 : 0));
  }
}

TEST(TutorialPanels, OnlyTheFirstBubbleTouchMovesOnAndOnlyFromTheFifthPanel) {
  Stage s;
  s.t.Step();
  // Panels change within the call itself, so the four steps need no frames between them.
  for (auto op : {&TutorialController::SecondPanelTime, &TutorialController::ThirdPanelTime,
                  &TutorialController::FourthPanelTime, &TutorialController::FifthPanelTime})
    (s.tutorial->*op)();
  ASSERT_EQ(s.ShownPanel(), 4);
  TutorialBubbleTouched(s.t.scene());
  EXPECT_EQ(s.ShownPanel(), 5);
  s.tutorial->SeventhPanelTime();
  // Counted after the seventh panel's own click, so a click from the touches below would show.
  const int clicks = s.click->PlayCount();
  TutorialBubbleTouched(s.t.scene());
  TutorialBubbleTouched(s.t.scene());
  EXPECT_EQ(s.ShownPanel(), 6) << "later touches change no panel";
  EXPECT_EQ(s.click->PlayCount(), clicks);
}

TEST(TutorialEnemies, EachPairSendsFromItsOwnPointsEveryOneAndAHalfSeconds) {
  // Repeated with several seeds, as the choice between a pair's two points differs from run to
  // run.
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Stage s(seed);
    s.t.Step();
    s.tutorial->SecondPanelTime();
    const double start = s.t.engine->GetClock().time;
    std::vector<double> times;
    std::set<int> top, bottom;
    // In 15.3 s enemies are due at 1.5, 3.0 and so on up to 15.0, which makes ten; the next would
    // come at 16.5.
    while (s.t.engine->GetClock().time - start < 15.3) {
      // One frame at a time, so each arrival is timed to the frame it happened in.
      s.t.Step();
      for (int at : s.NewEnemies()) {
        times.push_back(s.t.engine->GetClock().time - start);
        top.insert(at);
      }
    }
    EXPECT_EQ(top, (std::set<int>{0, 1}));
    ASSERT_EQ(times.size(), 10u);
    // Each arrival is measured from the start, not from the one before, so small delays may not
    // add up: i = 9 must still fall within 0.02 s of 15.0.
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 1.5 * (i + 1), 0.02);

    // The switch in the middle of a wait: that enemy still comes from the top, the rest below.
    s.t.StepFor(0.5f);
    s.tutorial->ThirdPanelTime();
    // The switch came at about 15.8 s, inside the wait that ends at 16.5. Stepping to about 16.9
    // catches that one enemy and stops before the next at 18.0.
    s.t.StepFor(1.1f);
    const std::vector<int> straggler = s.NewEnemies();
    ASSERT_EQ(straggler.size(), 1u);
    // The pair is settled when a wait begins, so this enemy still has index 0 or 1.
    EXPECT_LT(straggler[0], 2);
    s.t.StepFor(15);
    for (int at : s.NewEnemies()) bottom.insert(at);
    EXPECT_EQ(bottom, (std::set<int>{2, 3}));

    // Stopped in the middle of a wait: that enemy never comes.
    s.t.StepFor(0.7f);
    // At about 32.6 s the enemy due at 33.0 is still being waited for, and stopping the routine
    // drops it.
    s.tutorial->FourthPanelTime();
    s.t.StepFor(10);
    EXPECT_TRUE(s.NewEnemies().empty());
  }
}

TEST(TutorialEnemies, WithNeitherPairOnTheRoutineWaitsFrameByFrameAndPicksUpASwitch) {
  Stage s;
  s.t.Step();
  TutorialControllerProbe::StartEnemies(*s.tutorial);  // running, neither pair on
  s.t.StepFor(6);                                      // each frame returns: no spin inside one
  EXPECT_TRUE(s.NewEnemies().empty());
  TutorialControllerProbe::SetPairs(*s.tutorial, false, true);
  // 1.45 s falls just short of a full wait counted from the switch, and the 0.1 s that follows
  // passes 1.5.
  s.t.StepFor(1.45f);
  EXPECT_TRUE(s.NewEnemies().empty()) << "the wait begins when the switch is seen";
  s.t.StepFor(0.1f);
  const std::vector<int> first = s.NewEnemies();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_GE(first[0], 2);
}

TEST(TutorialScore, EnemiesChangeItTheLabelShowsItAndANegativeScoreIsPutBackToZero) {
  Stage s;
  s.t.Step();
  struct Step {
    int change;
    const char* shown;  // the label after the frame that follows
    int after;          // the score after that frame's clamp
  };
  // The label is written before the score is clamped: 2 - 3 shows "-1" for one frame and leaves 0,
  // so the next row shows "0". Each row starts from the score the row before left.
  const Step steps[] = {{+1, "1", 1}, {+1, "2", 2}, {-3, "-1", 0}, {0, "0", 0}, {-3, "-3", 0}, {+1, "1", 1}};
  for (const Step& st : steps) {
    SCOPED_TRACE(std::to_string(st.change));
    TutorialChangeScore(s.t.scene(), st.change);
    s.t.Step();
    EXPECT_EQ(s.label->text, st.shown);
    EXPECT_EQ(TutorialController::score, st.after);
  }
}

TEST(TutorialBubbles, ReportsWithinOneHundredthOfASecondBringOneGroup) {
  Stage s;
  s.t.Step();
  for (int i = 0; i < 3; ++i) TutorialBubbleMissed(s.t.scene());  // a group's three bubbles
  EXPECT_EQ(s.Named("Group").size(), 1u);
  // 0.005 s after the first report is still within the 0.01 s that count as the same group.
  s.t.Step(1, 0.005f);
  TutorialBubbleMissed(s.t.scene());
  EXPECT_EQ(s.Named("Group").size(), 1u);
  // 0.005 + 0.006 = 0.011 s since the group came, just past the limit.
  s.t.Step(1, 0.006f);
  TutorialBubbleMissed(s.t.scene());
  EXPECT_EQ(s.Named("Group").size(), 2u) << "a later crossing brings the next";
  for (GameObject* g : s.Named("Group")) {
    EXPECT_EQ(g->Position(), (Vec3{0, 6, 0}));
    // Unlike enemies and background pieces, a group is not placed under the parent object.
    EXPECT_EQ(g->Parent(), nullptr);
  }
}

TEST(TutorialBackground, PiecesComeEveryEightPointSixSecondsTwentyOnePointOneSevenHigherAtTheSameX) {
  Stage s;
  s.t.Step();
  ASSERT_EQ(s.Named("Piece").size(), 1u) << "the first piece comes at once";
  // Stops shortly before the second piece is due at 8.6 s; the next 0.1 s goes past it.
  s.t.StepFor(8.55f);
  EXPECT_EQ(s.Named("Piece").size(), 1u);
  s.t.StepFor(0.1f);
  const std::vector<GameObject*> pieces = s.Named("Piece");
  ASSERT_EQ(pieces.size(), 2u);
  const Vec3 a = pieces[0]->Position(), b = pieces[1]->Position();
  EXPECT_EQ(a.x, kBgStart.x);
  EXPECT_EQ(b.x, kBgStart.x);
  EXPECT_EQ(a.z, kBgStart.z);
  EXPECT_EQ(b.z, kBgStart.z);
  EXPECT_FLOAT_EQ(a.y, kBgStart.y);
  EXPECT_FLOAT_EQ(b.y - a.y, 21.17f);
  for (GameObject* p : pieces) {
    EXPECT_FLOAT_EQ(p->Rotation(), 12);
    EXPECT_EQ(p->Parent(), s.tutorial->parent.Get());
  }
  // The marker moves up once for each piece placed, so after two it stands where the third will
  // go: -4 + 42.34 = 38.34.
  EXPECT_FLOAT_EQ(s.tutorial->bgPos->Position().y, kBgStart.y + 2 * 21.17f);
}

TEST(TutorialHooks, DoNothingInASceneWithoutATutorialController) {
  test::TestEngine t;
  // The camera has the tag but no controller, so each hook has to cope with the missing component.
  t.Run([](Scene& s) { s.CreateObject("Camera").tag = "MainCamera"; });
  TutorialController::score = 5;
  TutorialBubbleTouched(t.scene());
  TutorialBubbleMissed(t.scene());
  TutorialChangeScore(t.scene(), -3);
  t.Step();
  // 5 is neither the starting score nor what is left after a change, as 5 - 3 would read 2.
  EXPECT_EQ(TutorialController::score, 5);
}

}  // namespace
}  // namespace ss
