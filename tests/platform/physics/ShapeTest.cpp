// Colliders take the world rotation, scale and position of their objects: a tiny probe placed
// just inside or just outside the expected outline tells whether the shape is where it should be.
#include <gtest/gtest.h>

#include <functional>

#include "Touches.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

using test::AddBox;
using test::AddCircle;
using test::Trace;

/// Whether a 0.01 probe at `probe` touches the collider that `shape` puts in a fresh scene.
bool ProbeTouches(const std::function<void(Scene&)>& shape, Vec2 probe) {
  test::TestEngine t;
  Trace trace;
  t.Run([&](Scene& s) {
    shape(s);
    GameObject& p = s.CreateObject("probe");
    p.localPosition = {probe.x, probe.y, 0};
    p.Add<test::Touches>(&trace);
    AddCircle(p, 0.01f);
  });
  t.Step();
  return !trace.empty();
}

TEST(Shape, CollidersFollowTheRotationScaleAndOffsetOfTheirObjects) {
  struct Case {
    const char* name;
    bool circle;
    Vec2 size;  ///< box size, or the circle's radius in x
    float turn;
    Vec2 scale;
    Vec2 offset;
    Vec2 probe;
    bool touches;
  };
  const Case cases[] = {
      {"wide box, end", false, {2, 1}, 0, {1, 1}, {}, {0.95f, 0}, true},
      {"wide box, above", false, {2, 1}, 0, {1, 1}, {}, {0, 0.6f}, false},
      {"turned 90, top", false, {2, 1}, 90, {1, 1}, {}, {0, 0.95f}, true},
      {"turned 90, side", false, {2, 1}, 90, {1, 1}, {}, {0.6f, 0}, false},
      {"turned 45, corner", false, {1, 1}, 45, {1, 1}, {}, {0.68f, 0}, true},
      {"turned 45, past the face", false, {1, 1}, 45, {1, 1}, {}, {0.38f, 0.38f}, false},
      {"stretched x2", false, {1, 1}, 0, {2, 1}, {}, {0.95f, 0}, true},
      {"stretched x2, above", false, {1, 1}, 0, {2, 1}, {}, {0, 0.6f}, false},
      {"mirrored x2", false, {1, 1}, 0, {-2, 1}, {}, {-0.95f, 0}, true},
      {"stretched, then turned", false, {1, 1}, 90, {2, 1}, {}, {0, 0.95f}, true},
      {"stretched, then turned, side", false, {1, 1}, 90, {2, 1}, {}, {0.6f, 0}, false},
      // The offset is in the object's axes and scaled: (1, 0) turned 90 and doubled is (0, 2).
      {"offset, at its place", false, {0.2f, 0.2f}, 90, {2, 2}, {1, 0}, {0, 2}, true},
      {"offset, not at the origin", false, {0.2f, 0.2f}, 90, {2, 2}, {1, 0}, {0, 0}, false},
      {"circle, scaled by the larger axis", true, {0.5f, 0}, 0, {1, -3}, {}, {1.45f, 0}, true},
      {"circle, scaled, outside", true, {0.5f, 0}, 0, {1, -3}, {}, {0, 1.55f}, false},
  };
  for (const Case& c : cases) {
    const bool touches = ProbeTouches(
        [&](Scene& s) {
          GameObject& o = s.CreateObject("shape");
          o.localRotation = c.turn;
          o.localScale = {c.scale.x, c.scale.y, 1};
          Collider& collider = c.circle ? AddCircle(o, c.size.x) : AddBox(o, c.size);
          collider.offset = c.offset;
        },
        c.probe);
    EXPECT_EQ(touches, c.touches) << c.name;
  }
}

TEST(Shape, AChildColliderTakesItsParentsTransform) {
  // Parent turned 90 and doubled, child at local (1, 0): a 1 x 0.5 box becomes 1 wide and 2 high
  // around (0, 2).
  auto scene = [](Scene& s) {
    GameObject& parent = s.CreateObject("parent");
    parent.localRotation = 90;
    parent.localScale = {2, 2, 1};
    GameObject& kid = parent.AddChild("kid");
    kid.localPosition = {1, 0, 0};
    AddBox(kid, {1, 0.5f});
  };
  EXPECT_TRUE(ProbeTouches(scene, {0.45f, 2.9f}));
  EXPECT_FALSE(ProbeTouches(scene, {0.55f, 2}));
  EXPECT_FALSE(ProbeTouches(scene, {0, 3.1f}));
}

TEST(Shape, AColliderFollowsItsObjectFromStepToStep) {
  test::TestEngine t;
  Trace trace;
  GameObject* bar = nullptr;
  t.Run([&](Scene& s) {
    bar = &s.CreateObject("bar");
    AddBox(*bar, {2, 0.1f});
    GameObject& probe = s.CreateObject("probe");
    probe.localPosition = {0, 0.9f, 0};
    probe.Add<test::Touches>(&trace);
    AddCircle(probe, 0.05f);
  });
  t.Step();
  EXPECT_TRUE(trace.empty());
  bar->localRotation = 90;
  t.Step();
  EXPECT_EQ(trace, (Trace{"probe>bar contact"}));
  bar->localRotation = 0;
  t.Step();
  bar->localScale = {1, 20, 1};  // 2 high now
  t.Step();
  EXPECT_EQ(trace, (Trace{"probe>bar contact", "probe>bar contact"}));
}

}  // namespace
}  // namespace ss
