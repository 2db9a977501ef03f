// Which pairs report, when, to whom and in what order, through the real frame loop.
#include <gtest/gtest.h>

#include "Touches.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

using test::AddCircle;
using test::Box;
using test::Circle;
using test::Trace;

// A trace line names the object that was told first, then the one it touched.
TEST(Contact, SolidPairsMakeContactsTriggerPairsOverlapsAndBothObjectsHearOfTheOther) {
  test::TestEngine t;
  Trace trace;
  t.Run([&](Scene& s) {
    Circle(s, "a", {0, 0}, 0.5f, &trace);
    // The box's left side is at 0.9 - 0.5 = 0.4, inside the circle's reach of 0.5.
    Box(s, "b", {0.9f, 0}, {1, 1}, &trace);
    Circle(s, "c", {10, 0}, 0.5f, &trace);
    // One trigger is enough to make the pair an overlap: c is solid, yet both sides hear of an
    // overlap.
    Circle(s, "d", {10.5f, 0}, 0.5f, &trace).Get<Collider>()->isTrigger = true;
    Circle(s, "far", {20, 0}, 0.5f, &trace);
  });
  t.Step();
  EXPECT_EQ(trace, (Trace{"a>b contact", "b>a contact", "c>d overlap", "d>c overlap"}));
}

TEST(Contact, APairReportsWhenItBeginsAndAgainOnlyAfterSeparating) {
  test::TestEngine t;
  Trace trace;
  GameObject* mover = nullptr;
  t.Run([&](Scene& s) {
    Circle(s, "still", {0, 0}, 0.5f, &trace);
    mover = &Circle(s, "mover", {0.8f, 0}, 0.5f, &trace);
  });
  t.Step();
  EXPECT_EQ(trace.size(), 2u);
  trace.clear();
  mover->localPosition = {0.5f, 0, 0};  // still touching, deeper
  t.Step(3);
  EXPECT_TRUE(trace.empty());
  mover->localPosition = {3, 0, 0};
  // A step has to run while the two are apart. Moving away and back between two steps would leave
  // the pair touching in both, and nothing new would begin.
  t.Step();
  mover->localPosition = {0.9f, 0, 0};
  // Two steps but one report for each side, since the second step finds the pair already touching.
  t.Step(2);
  EXPECT_EQ(trace, (Trace{"still>mover contact", "mover>still contact"}));
}

TEST(Contact, InactiveObjectsTakeNoPartAndTheirPairsEnd) {
  test::TestEngine t;
  Trace trace;
  GameObject *b = nullptr, *holder = nullptr;
  t.Run([&](Scene& s) {
    Circle(s, "a", {0, 0}, 0.5f, &trace);
    b = &Circle(s, "b", {0.5f, 0}, 0.5f, &trace);
    // A collider under an inactive parent, overlapping a, from the start.
    holder = &s.CreateObject("holder");
    // The kid sits at the origin, right on a, so only the inactive parent keeps it out of the
    // first step's trace.
    holder->SetActive(false);
    GameObject& kid = holder->AddChild("kid");
    kid.Add<test::Touches>(&trace);
    AddCircle(kid, 0.5f);
  });
  t.Step();
  EXPECT_EQ(trace, (Trace{"a>b contact", "b>a contact"}));
  trace.clear();
  b->SetActive(false);
  t.Step(2);
  EXPECT_TRUE(trace.empty());
  // Back while still overlapping: the pair ended, so it begins again.
  b->SetActive(true);
  // Now a, b and the kid all overlap one another, which makes three pairs and six lines. The kid's
  // collider was added last, so its pairs come after a and b.
  holder->SetActive(true);
  t.Step();
  EXPECT_EQ(trace, (Trace{"a>b contact", "b>a contact", "a>kid contact", "kid>a contact", "b>kid contact",
                          "kid>b contact"}));
}

/// Removes its own object when it first touches something.
class RemoveOnTouch : public Component {
 protected:
  // Runs while the step's events are still being handed out, so the object is removed with some of
  // its own events yet to come.
  void OnContact(GameObject&) override { Remove(Object()); }
};

/// Removes its own object in its start hook, before the physics step of that frame.
class RemoveOnStart : public Component {
 protected:
  void OnStart() override { Remove(Object()); }
};

TEST(Contact, AnObjectRemovedThisFrameStillGetsEveryEventOfTheFrame) {
  test::TestEngine t;
  Trace trace;
  Ref<GameObject> bullet, early;
  t.Run([&](Scene& s) {
    GameObject& b = Circle(s, "bullet", {0, 0}, 0.5f, &trace);
    b.Add<RemoveOnTouch>();
    // A handle, unlike a plain pointer, can be asked after the step whether its object still
    // exists.
    bullet = b.Handle();
    Circle(s, "x", {0.6f, 0}, 0.5f, &trace);
    // x and y are 1.2 apart, more than their radii together, so the bullet is all that either
    // touches. The bullet asks for its removal on touching x and must still hear of y.
    Circle(s, "y", {-0.6f, 0}, 0.5f, &trace);
    GameObject& e = Circle(s, "early", {30, 0}, 0.5f, &trace);
    e.Add<RemoveOnStart>();
    early = e.Handle();
    Circle(s, "z", {30.5f, 0}, 0.5f, &trace);
  });
  t.Step();
  EXPECT_EQ(trace, (Trace{"bullet>x contact", "x>bullet contact", "bullet>y contact", "y>bullet contact",
                          "early>z contact", "z>early contact"}));
  // The removals wait for the events, but both are done by the time the step returns.
  EXPECT_FALSE(bullet);
  EXPECT_FALSE(early);
  trace.clear();
  t.Step(2);
  EXPECT_TRUE(trace.empty());
  // The world forgot the removed colliders: a newcomer in the same place begins fresh pairs.
  Circle(t.scene(), "again", {0, 0}, 0.5f, &trace);
  // The newcomer is 0.6 from both x and y, as the bullet was. A pair left over from the bullet
  // would show up here as a missing or an extra line.
  t.Step();
  EXPECT_EQ(trace, (Trace{"x>again contact", "again>x contact", "y>again contact", "again>y contact"}));
}

/// Spawns a collider object on top of its own object when it first touches something.
class SpawnOnTouch : public Component {
 public:
  explicit SpawnOnTouch(Trace* trace) : trace_(trace) {}

 protected:
  void OnContact(GameObject&) override {
    // The spawned circle touches this object in its turn and brings the hook back here. Without
    // the flag each new circle would spawn another.
    if (spawned_) return;
    spawned_ = true;
    // The function fits out the new object with its name, its recorder and its collider. It lands
    // on this object's position, so the two are sure to overlap.
    Spawn(
        [this](GameObject& o) {
          o.name = "spawned";
          o.Add<test::Touches>(trace_);
          AddCircle(o, 0.5f);
        },
        Object().Position(), 0);
  }

 private:
  Trace* trace_;
  bool spawned_ = false;
};

TEST(Contact, AColliderSpawnedInAHookJoinsTheNextStep) {
  test::TestEngine t;
  Trace trace;
  t.Run([&](Scene& s) {
    Circle(s, "a", {0, 0}, 0.5f, &trace).Add<SpawnOnTouch>(&trace);
    Circle(s, "b", {0.5f, 0}, 0.5f, &trace);
  });
  t.Step();
  // The new circle already lies on both a and b by the end of this step, but no event speaks of it
  // yet.
  EXPECT_EQ(trace, (Trace{"a>b contact", "b>a contact"}));
  trace.clear();
  t.Step();
  EXPECT_EQ(trace,
            (Trace{"a>spawned contact", "spawned>a contact", "b>spawned contact", "spawned>b contact"}));
}

TEST(Contact, CollidersOfOneObjectNeverPairButAChildAndItsParentDo) {
  test::TestEngine t;
  Trace trace;
  t.Run([&](Scene& s) {
    GameObject& twin = Circle(s, "twin", {0, 0}, 0.5f, &trace);
    // Lies wholly inside the twin's first circle, so a pair of the two would be reported at once
    // if it were allowed.
    AddCircle(twin, 0.3f);
    GameObject& parent = Circle(s, "parent", {10, 0}, 0.5f, &trace);
    GameObject& kid = parent.AddChild("kid");
    kid.localPosition = {0.5f, 0, 0};
    kid.Add<test::Touches>(&trace);
    AddCircle(kid, 0.5f);
  });
  t.Step();
  EXPECT_EQ(trace, (Trace{"parent>kid contact", "kid>parent contact"}));
}

TEST(Contact, EventsFollowTheOrderInWhichCollidersWereAdded) {
  test::TestEngine t;
  Trace trace;
  t.Run([&](Scene& s) {
    // Objects are created in one order and get their colliders in the reverse one.
    std::vector<GameObject*> ring;
    for (const char* name : {"n1", "n2", "n3", "n4"}) {
      GameObject& o = s.CreateObject(name);
      o.Add<test::Touches>(&trace);
      ring.push_back(&o);
    }
    GameObject& hub = s.CreateObject("hub");
    AddCircle(hub, 1);
    // The hub's collider comes first, then those of n4 down to n1. The expected trace follows this
    // order, not the order of creation.
    for (auto it = ring.rbegin(); it != ring.rend(); ++it) AddCircle(**it, 0.25f);
    ring[0]->localPosition = {0.5f, 0, 0};
    ring[1]->localPosition = {0, 0.5f, 0};
    ring[2]->localPosition = {-0.5f, 0, 0};
    // Neighbours on the ring are about 0.71 apart and their radii add up to 0.5, so each touches
    // the hub alone. The hub has no recorder, which leaves one line per pair.
    ring[3]->localPosition = {0, -0.5f, 0};
  });
  t.Step();
  EXPECT_EQ(trace, (Trace{"n4>hub contact", "n3>hub contact", "n2>hub contact", "n1>hub contact"}));
}

// Both directions must agree: a's category with b's mask, and b's category with a's mask. In the
// last case 0x0003 and 0x0001 share a bit, and 0x0004 is in a's mask, so the pair forms.
TEST(Contact, PairsFormOnlyWhenEachCategoryIsInTheOthersMask) {
  struct Case {
    std::uint16_t categoryA, maskA, categoryB, maskB;
    bool pairs;
  };
  const Case cases[] = {
      {0x0001, 0xffff, 0x0001, 0xffff, true},   // defaults
      {0x0002, 0x0004, 0x0004, 0x0002, true},   // each names the other
      {0x0002, 0x0004, 0x0004, 0x0001, false},  // b does not want a
      {0x0002, 0x0001, 0x0004, 0x0002, false},  // a does not want b
      {0x0002, 0x0000, 0x0004, 0xffff, false},  // a wants nothing
      {0x0003, 0x0004, 0x0004, 0x0001, true},   // any shared bit is enough
  };
  for (const Case& c : cases) {
    test::TestEngine t;
    Trace trace;
    t.Run([&](Scene& s) {
      Collider& a = *Circle(s, "a", {0, 0}, 0.5f, &trace).Get<Collider>();
      Collider& b = *Circle(s, "b", {0.5f, 0}, 0.5f, &trace).Get<Collider>();
      a.category = c.categoryA, a.mask = c.maskA;
      b.category = c.categoryB, b.mask = c.maskB;
    });
    t.Step();
    // A pair that forms writes two lines, one for each side.
    EXPECT_EQ(trace.size(), c.pairs ? 2u : 0u)
        << std::hex << "a " << c.categoryA << "/" << c.maskA << ", b " << c.categoryB << "/" << c.maskB;
  }
}

TEST(Contact, BodiesMoveTheirObjectsBeforeContactsAreFound) {
  test::TestEngine t;
  Trace trace;
  GameObject *mover = nullptr, *asleep = nullptr;
  t.Run([&](Scene& s) {
    mover = &Circle(s, "mover", {0, 0}, 0.5f, &trace);
    mover->Add<Body>().velocity = {20, 0};
    // At 1.8 apart the circles do not touch at first, as their radii add up to 1.
    Circle(s, "target", {1.8f, 0}, 0.5f, &trace);
    asleep = &s.CreateObject("asleep");
    asleep->Add<Body>().velocity = {5, 5};
    asleep->SetActive(false);
  });
  // 20 units a second for 0.05 s move the body to x = 1, which leaves 0.8 to the target. Finding
  // contacts before moving would give an empty trace after this single step.
  t.Step(1, 0.05f);
  EXPECT_NEAR(mover->Position().x, 1.0f, 1e-5);
  EXPECT_EQ(trace, (Trace{"mover>target contact", "target>mover contact"}));
  EXPECT_EQ(asleep->Position(), (Vec3{0, 0, 0}));
}

TEST(Contact, AColliderOnTheChildOfAFastBodyIsSweptToo) {
  test::TestEngine t;
  Trace trace;
  t.Run([&](Scene& s) {
    GameObject& ship = s.CreateObject("ship");
    ship.Add<Body>().velocity = {40, 0};  // 2 units per step, through a 0.2 wide wall
    GameObject& nose = ship.AddChild("nose");
    nose.localPosition = {0.5f, 0, 0};
    nose.Add<test::Touches>(&trace);
    AddCircle(nose, 0.1f);
    // The wall covers x from 1.5 to 1.7. The nose starts at 0.5 and ends its first step at 2.5,
    // with a radius of 0.1, so it overlaps the wall at neither end. Only the path between them can
    // find the contact.
    Box(s, "wall", {1.6f, 0}, {0.2f, 4}, &trace);
  });
  t.Step(3, 0.05f);
  EXPECT_EQ(trace, (Trace{"nose>wall contact", "wall>nose contact"}));
}

}  // namespace
}  // namespace ss
