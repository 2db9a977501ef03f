// Timed routines: start, wait, stop, resume, and their end with their owner.
#include <gtest/gtest.h>

#include <vector>

#include "support/TestEngine.h"

namespace ss {
namespace {

// Counts how often its routines get past a wait and exposes the start and stop calls, so the tests
// can drive them from outside.
class Waiter : public Component {
 public:
  std::vector<double> stamps;
  int steps = 0;
  Routine routine;

  // Counts before it waits, so the start itself is step 1 and each finished wait adds one.
  Routine Every(float seconds) {
    for (;;) {
      ++steps;
      stamps.push_back(Time());
      co_await Wait(seconds);
    }
  }
  // Counts only after the wait, so steps stays 0 until the routine has been resumed.
  Routine Once(float seconds) {
    co_await Wait(seconds);
    ++steps;
  }
  using Component::StartRoutine;
  using Component::StopRoutine;
};

// Each test gets its own engine with one Waiter in the scene.
struct RoutineTest : ::testing::Test {
  test::TestEngine t;
  Waiter* w = nullptr;
  void SetUp() override {
    t.Run([&](Scene& s) { w = &s.CreateObject("w").Add<Waiter>(); });
  }
};

TEST_F(RoutineTest, BuildingDoesNotRunAndStartingRunsToTheFirstWait) {
  w->routine = w->Every(1);
  EXPECT_EQ(w->steps, 0);
  w->StartRoutine(w->routine);
  EXPECT_EQ(w->steps, 1);
  EXPECT_TRUE(w->routine.Running());
}

TEST_F(RoutineTest, AWaitEndsInTheFirstFrameWhoseClockPassedIt) {
  w->routine = w->StartRoutine(w->Every(1));
  t.Step(59);
  EXPECT_EQ(w->steps, 1);
  t.Step(1);  // 60 frames of 1/60 s
  EXPECT_EQ(w->steps, 2);
  EXPECT_NEAR(w->stamps[1], 1.0, 1e-6);
}

TEST_F(RoutineTest, ATinyWaitMeansTheNextFrame) {
  w->routine = w->StartRoutine(w->Once(0.0001f));
  EXPECT_EQ(w->steps, 0);
  t.Step();
  EXPECT_EQ(w->steps, 1);
  EXPECT_TRUE(w->routine.Done());
}

TEST_F(RoutineTest, StoppedRoutinesStayPutAndStartingAgainGoesOnWhereTheyWere) {
  w->routine = w->StartRoutine(w->Every(0.5f));
  t.StepFor(0.5f);
  EXPECT_EQ(w->steps, 2);
  w->StopRoutine(w->routine);
  t.StepFor(2);
  EXPECT_EQ(w->steps, 2);
  w->StartRoutine(w->routine);  // resumes after its wait: the loop goes on
  // Counted inside StartRoutine, with no frame in between; the new wait then begins from here.
  EXPECT_EQ(w->steps, 3);
  t.StepFor(0.5f);
  EXPECT_EQ(w->steps, 4);
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectAndKeptHandlesSeeIt) {
  w->routine = w->StartRoutine(w->Every(0.1f));
  // A second handle to the same routine, kept to be asked after the object is gone.
  Routine kept = w->routine;
  t.scene().Remove(w->Object());
  t.Step();
  EXPECT_TRUE(kept.Done());
  EXPECT_FALSE(kept.Running());
  t.StepFor(1);  // nothing resumes a destroyed routine
}

TEST_F(RoutineTest, RoutinesOfAnInactiveObjectWait) {
  w->routine = w->StartRoutine(w->Every(0.1f));
  w->Object().SetActive(false);
  t.StepFor(1);
  EXPECT_EQ(w->steps, 1);
  w->Object().SetActive(true);
  t.Step();
  // The wait ran out while the object was inactive, yet only one resume follows: the ten intervals
  // in that second are not made up.
  EXPECT_EQ(w->steps, 2);
}

}  // namespace
}  // namespace ss
