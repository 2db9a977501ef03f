// Where input sits in the frame: after the start hooks of what existed when the frame began,
// and not at all once the frame has asked for another scene.
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/media/Button.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

// A screen that sets itself up at start, as the grade screen clears its choices.
class Chooser : public Component {
 public:
  bool chosen = true;  ///< wrong until started, so a click before the start shows

 protected:
  void OnStart() override { chosen = false; }
};

// Screen points (no camera: 96 pixels a unit, the origin in the middle of 540 x 960).
constexpr Vec2 kTop{270, 288};     // world (0, 2)
constexpr Vec2 kBottom{270, 672};  // world (0, -2)

void Tap(test::TestEngine& t, Vec2 at) {
  t.engine->GetInput().PointerDown(at);
  t.engine->GetInput().PointerUp(at);
}

TEST(InputFrame, ATapInTheFirstFrameFindsTheScreenStarted) {
  test::TestEngine t;
  Chooser* chooser = nullptr;
  t.Run([&](Scene& s) {
    chooser = &s.CreateObject("screen").Add<Chooser>();
    s.CreateObject("button").Add<Button>().onClick = [&] { chooser->chosen = true; };
  });
  Tap(t, {270, 480});
  t.Step();
  EXPECT_TRUE(chooser->chosen) << "the start hook undid the first frame's tap";
}

TEST(InputFrame, TheFirstSceneChangeOfAFrameWinsAndLaterTapsAreDropped) {
  test::TestEngine t;
  t.engine->RegisterScene("Up", 1, [](Scene&) {});
  t.engine->RegisterScene("Down", 2, [](Scene&) {});
  int clicks = 0;
  t.Run([&](Scene& s) {
    for (auto [name, y, scene] : {std::tuple{"top", 2.0f, "Up"}, std::tuple{"bottom", -2.0f, "Down"}}) {
      GameObject& o = s.CreateObject(name);
      o.localPosition = {0, y, 0};
      o.Add<Button>().onClick = [&t, &clicks, scene] {
        ++clicks;
        t.engine->LoadScene(scene);
      };
    }
  });
  t.Step();
  Tap(t, kTop);
  Tap(t, kBottom);
  t.Step();
  EXPECT_EQ(clicks, 1) << "a screen that is leaving took a second tap";
  EXPECT_EQ(t.scene().Name(), "Up");

  // Requests made by code in one frame: the first one stands, the later one is logged.
  t.engine->LoadScene("Down");
  t.engine->LoadScene("Up");
  t.Step();
  EXPECT_EQ(t.scene().Name(), "Down");
  EXPECT_TRUE(t.log.Contains("scene 'Up' asked for while 'Down' is loading; ignored"));
}

}  // namespace
}  // namespace ss
