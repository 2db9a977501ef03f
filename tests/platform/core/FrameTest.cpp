// The frame's order, creation and start timing, spawning and removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

using Trace = std::vector<std::string>;

// Appends its id and the hook's name to a trace shared by several recorders, so one list shows the
// order across objects. OnStart builds the routine and OnFrame starts it, which makes the
// difference between starting and resuming visible. The trace is borrowed, not owned.
class Recorder : public Component {
 public:
  Recorder(Trace* trace, std::string id) : trace_(trace), id_(std::move(id)) {}
  Routine Tick() {
    for (;;) {
      // Written before the wait, so starting the routine leaves an entry at once and each resume
      // leaves one more.
      trace_->push_back(id_ + ".routine");
      co_await NextFrame();
    }
  }

 protected:
  void OnCreate() override { trace_->push_back(id_ + ".create"); }
  void OnStart() override {
    trace_->push_back(id_ + ".start");
    tick_ = Tick();
  }
  void OnFrame() override {
    trace_->push_back(id_ + ".frame");
    // Starts the routine in the first frame only; once it is running, later frames leave it to be
    // resumed after the frame hooks.
    if (!tick_.Running()) StartRoutine(tick_);
  }
  void OnQuit() override { trace_->push_back(id_ + ".quit"); }

 private:
  Trace* trace_;
  std::string id_;
  Routine tick_;
};

TEST(Frame, HooksRunInFrameOrderAndCreationOrder) {
  test::TestEngine t;
  Trace trace;
  t.Run([&](Scene& s) {
    s.CreateObject("a").Add<Recorder>(&trace, "a");
    s.CreateObject("b").Add<Recorder>(&trace, "b");
  });
  // Creation hooks have run before the first Step; start hooks have not.
  EXPECT_EQ(trace, (Trace{"a.create", "b.create"}));
  trace.clear();
  t.Step();
  // First frame: starts, frame hooks (which start the routine at once), no second resume.
  EXPECT_EQ(trace, (Trace{"a.start", "b.start", "a.frame", "a.routine", "b.frame", "b.routine"}));
  trace.clear();
  t.Step();
  // From the second frame on, every frame hook runs before the first routine resumes.
  EXPECT_EQ(trace, (Trace{"a.frame", "b.frame", "a.routine", "b.routine"}));
  trace.clear();
  // Quitting waits for the frame: the next Step still runs hooks and routines, then the quit
  // hooks, and the Step after that returns false.
  t.engine->Quit();
  t.Step();
  EXPECT_EQ(trace, (Trace{"a.frame", "b.frame", "a.routine", "b.routine", "a.quit", "b.quit"}));
  EXPECT_FALSE(t.engine->Step(1 / 60.f));
}

TEST(Frame, SpawnRunsCreationHooksOfTheWholeTreeBeforeReturning) {
  test::TestEngine t;
  Trace trace;
  Scene& s = t.Run([](Scene&) {});
  Template tree = [&](GameObject& root) {
    root.Add<Recorder>(&trace, "root");
    root.AddChild("kid").Add<Recorder>(&trace, "kid");
  };
  GameObject& parent = s.CreateObject("parent");
  parent.localPosition = {10, 0, 0};
  // The position is in world space even with a parent: under a parent at x = 10 the copy still
  // stands at x = 1, so its local x is -9.
  GameObject& copy = s.Spawn(tree, {1, 2, 0}, 90, &parent);
  EXPECT_EQ(trace, (Trace{"root.create", "kid.create"}));
  EXPECT_EQ(copy.Parent(), &parent);
  EXPECT_NEAR(copy.Position().x, 1, 1e-5);
  EXPECT_NEAR(copy.Position().y, 2, 1e-5);
  EXPECT_NEAR(copy.Rotation(), 90, 1e-5);
  EXPECT_EQ(copy.Child(0).name, "kid");
  trace.clear();
  t.Step();
  EXPECT_EQ(trace[0], "root.start");
  EXPECT_EQ(trace[1], "kid.start");
}

TEST(Frame, InactiveObjectsGetNoHooksUntilActivated) {
  test::TestEngine t;
  Trace trace;
  GameObject* hidden = nullptr;
  t.Run([&](Scene& s) {
    hidden = &s.CreateObject("hidden");
    // Switched off before the recorder is added, or the creation hook would run straight away.
    hidden->SetActive(false);
    hidden->Add<Recorder>(&trace, "h");
  });
  t.Step(3);
  EXPECT_TRUE(trace.empty());
  hidden->SetActive(true);
  // Activation runs the creation hook inside the call, while the start hook waits for the next
  // frame.
  EXPECT_EQ(trace, (Trace{"h.create"}));
  t.Step();
  EXPECT_EQ(trace[1], "h.start");
  hidden->SetActive(false);
  trace.clear();
  t.Step(2);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(t.scene().FindWithTag("none"), nullptr);
}

TEST(Frame, RemovalHappensAtTheEndOfTheFrameWithChildrenAndHandlesTurnEmpty) {
  test::TestEngine t;
  Scene& s = t.Run([](Scene&) {});
  GameObject& parent = s.CreateObject("p");
  parent.tag = "Thing";
  GameObject& child = parent.AddChild("c");
  Ref<GameObject> p = parent.Handle(), c = child.Handle();
  s.Remove(parent);
  EXPECT_TRUE(p) << "still there until the end of the frame";
  EXPECT_TRUE(parent.Removed());
  t.Step();
  EXPECT_FALSE(p);
  EXPECT_FALSE(c);
  EXPECT_EQ(s.FindWithTag("Thing"), nullptr);
  EXPECT_TRUE(s.Objects().empty());
}

TEST(Frame, DelayedRemovalWaitsForItsTime) {
  test::TestEngine t;
  Scene& s = t.Run([](Scene&) {});
  GameObject& o = s.CreateObject("o");
  Ref<GameObject> ref = o.Handle();
  s.Remove(o, 0.5f);
  // 0.48 s lies just before the 0.5 s delay; the further 0.04 s takes the clock to 0.52 s, just
  // past it.
  t.StepFor(0.48f);
  EXPECT_TRUE(ref);
  t.StepFor(0.04f);
  EXPECT_FALSE(ref);
}

TEST(Frame, RemovingAChildDetachesItFromItsParent) {
  test::TestEngine t;
  Scene& s = t.Run([](Scene&) {});
  GameObject& parent = s.CreateObject("p");
  parent.AddChild("a");
  GameObject& b = parent.AddChild("b");
  parent.AddChild("c");
  s.Remove(b);
  t.Step();
  ASSERT_EQ(parent.ChildCount(), 2u);
  // Removing the middle child closes the gap, so "c" moves from index 2 to index 1.
  EXPECT_EQ(parent.Child(1).name, "c");
}

TEST(Frame, FindsComponentsOnTheObjectThenDepthFirst) {
  test::TestEngine t;
  Scene& s = t.Run([](Scene&) {});
  GameObject& root = s.CreateObject("root");
  GameObject& a = root.AddChild("a");
  GameObject& a1 = a.AddChild("a1");
  GameObject& b = root.AddChild("b");
  // Added before the collider on a1, so a search in creation order would find this one first and
  // fail the test.
  b.Add<Collider>();
  a1.Add<Collider>();
  EXPECT_EQ(root.Get<Collider>(), nullptr);
  EXPECT_EQ(root.GetInChildren<Collider>(), a1.Get<Collider>());
}

TEST(Frame, TransformsCombineThroughParents) {
  test::TestEngine t;
  Scene& s = t.Run([](Scene&) {});
  GameObject& parent = s.CreateObject("p");
  parent.localPosition = {1, 1, 0};
  parent.localRotation = 90;
  parent.localScale = {2, 2, 1};
  GameObject& child = parent.AddChild("c");
  child.localPosition = {1, 0, 3};
  // Scale comes first, then rotation, then the offset: (1, 0) becomes (2, 0), turns by 90 degrees
  // to (0, 2) and lands on (1, 3).
  EXPECT_NEAR(child.Position().x, 1, 1e-5);
  EXPECT_NEAR(child.Position().y, 3, 1e-5);
  EXPECT_NEAR(child.Position().z, 3, 1e-5);
  EXPECT_NEAR(child.Up().x, -1, 1e-5);
  child.SetPosition({5, 5, 0});
  EXPECT_NEAR(child.Position().x, 5, 1e-5);
  EXPECT_NEAR(child.Position().y, 5, 1e-5);
  // Moving along its own axes ignores scale, even a mirroring one.
  parent.localScale = {-3, 3, 1};
  const Vec3 before = child.Position();
  child.Translate({0, 1, 0});
  // The child's up axis points to -x under the turned parent, so one unit along it changes x by
  // -1, not by 3.
  EXPECT_NEAR(child.Position().x - before.x, -1, 1e-5);
  EXPECT_NEAR(child.Position().y - before.y, 0, 1e-5);
}

TEST(Frame, SceneLoadsAtTheEndOfTheFrameAndUnknownScenesAreRefused) {
  test::TestEngine t;
  Trace trace;
  t.engine->RegisterScene("Other", 3, [&](Scene& s) { s.CreateObject("x").Add<Recorder>(&trace, "x"); });
  Scene& first = t.Run([&](Scene& s) { s.CreateObject("a").Add<Recorder>(&trace, "a"); });
  t.Step();
  t.engine->LoadScene("Nowhere");
  EXPECT_TRUE(t.log.Contains("scene 'Nowhere' is not registered; staying in the current scene"));
  t.engine->LoadScene(42);
  t.Step();
  // Comparing addresses shows that the same scene object is still there, not a reloaded copy with
  // the same name.
  EXPECT_EQ(&t.scene(), &first);
  trace.clear();
  t.engine->LoadScene(3);
  EXPECT_EQ(t.scene().Name(), "Test") << "a load waits for the end of the frame";
  t.Step();
  // The old scene finishes its whole frame before the new one is built in the same Step. The start
  // hook of "x" has to wait for the next frame, and "a" gets no quit entry.
  EXPECT_EQ(trace, (Trace{"a.frame", "a.routine", "x.create"}));
  EXPECT_EQ(t.scene().Name(), "Other");
  EXPECT_EQ(t.scene().BuildIndex(), 3);
}

}  // namespace
}  // namespace ss
