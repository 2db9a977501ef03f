// The scenery that moves by itself and the brush that follows the finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/media/Camera.h"
#include "platform/media/SpriteDisplay.h"
#include "presentation/Burst.h"
#include "presentation/BackgroundScrolling.h"
#include "presentation/MouseMove.h"
#include "presentation/MovingCamera.h"
#include "scenes/RoundScene.h"
#include "scenes/Templates.h"
#include "scenes/TutorialScene.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"
#include "tutorial/TutorialController.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

// Reads the proportions from the SVG, then checks each tile of both piece lengths against them, so
// a change to the drawing cannot silently leave gaps.
TEST(Scenery, BackgroundTilesHaveTheArtsOwnShapeAndAreWiderThanTheViewSoNoBandIsLeftBare) {
  // The drawing keeps its proportions inside a sprite's box, so a box of another shape would
  // leave bare bands; the art's shape is read from its file.
  std::ifstream in(std::string(SUMSPLASH_SOURCE_ASSETS) + "/sprites/background.svg");
  std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string viewBox = R"(viewBox="0 0 )";
  const std::size_t at = svg.find(viewBox);
  ASSERT_NE(at, std::string::npos);
  float width = 0, height = 0;
  // The search text ends after the "0 0 " origin, so the next two numbers are the width and the
  // height.
  std::istringstream(svg.substr(at + viewBox.size())) >> width >> height;
  ASSERT_GT(height, 0);
  const float artShape = width / height;
  // The first length works out as 34.18 + 21.07 = 55.25 units.
  for (const float length : {34.18f + 8.6f * 2.45f, 21.17f}) {  // the round's and the tutorial's pieces
    SCOPED_TRACE(length);
    test::TestEngine t;
    GameObject* piece = nullptr;
    t.Run([&](Scene& s) { piece = &s.Spawn(BackgroundPieceTemplate(length), {0, 0, 0}, 0); });
    float covered = 0;
    for (std::size_t i = 0; i < piece->ChildCount(); ++i) {
      const Vec2 box = piece->Child(i).Get<SpriteDisplay>()->size;
      EXPECT_NEAR(box.x / box.y, artShape, 1e-4f);
      EXPECT_GE(box.x, 5.625f + 0.05f) << "wider than the view, with a margin for rounding";
      // Adds up the heights only. Where the tiles sit is tested by the frame-by-frame coverage
      // test.
      covered += box.y;
    }
    EXPECT_GE(covered, length) << "the tiles fill the whole piece";
  }
  const Vec2 backdrop = BackgroundTileSize(18.2f);
  EXPECT_NEAR(backdrop.x / backdrop.y, artShape, 1e-4f);
}

// How far up from the view's bottom the background art covers it without a break, counting only
// drawn tiles that span the view's whole width; the top of the view when it is all covered.
float CoveredUpTo(Scene& scene) {
  // The scene must have a main camera, as the pointer is used unchecked.
  const Camera& cam = *Camera::Main(scene);
  const Vec3 centre = cam.Object().Position();
  const float left = centre.x - cam.HalfWidth(), right = centre.x + cam.HalfWidth();
  const float bottom = centre.y - cam.orthographicSize, top = centre.y + cam.orthographicSize;
  std::vector<std::pair<float, float>> spans;
  for (const auto& o : scene.Objects()) {
    const SpriteDisplay* s = o->Get<SpriteDisplay>();
    if (!s || s->sprite.asset != "background" || !s->visible || !o->ActiveInHierarchy() || o->Removed()) continue;
    Vec3 at = o->Position();
    // Screen-space sprites are placed relative to the view's centre, so they are moved into world
    // coordinates before being compared with the others.
    if (s->space == Space::Screen) at = {centre.x + at.x, centre.y + at.y, 0};
    // A mirrored tile has a negative scale, and without abs its edges would be swapped.
    const Vec2 half{s->size.x * std::abs(o->LossyScale().x) / 2, s->size.y * std::abs(o->LossyScale().y) / 2};
    if (at.x - half.x <= left && at.x + half.x >= right) spans.emplace_back(at.y - half.y, at.y + half.y);
  }
  // Ordered by lower edge, so one pass upwards is enough to find the first gap.
  std::sort(spans.begin(), spans.end());
  float covered = bottom;
  // Each span that starts at or below the covered height may raise it. In a view from -5 to 5, the
  // spans (-6, 1), (0, 4) and (4.5, 9) give 1, then 4. The last starts above 4, so the answer
  // stays 4.
  for (const auto& [from, to] : spans)
    if (from <= covered) covered = std::max(covered, to);
  // Tiles usually reach past the view, so the result is capped at its top and a fully covered view
  // gives exactly top.
  return std::min(covered, top);
}

struct SceneCase {
  const char* scene;
  int buildIndex;
  void (*build)(Scene&);
  // An upper limit in seconds, turned into frames at 60 a second: 300 allows 18000 frames and 120
  // allows 7200.
  float seconds;  // the round ends by itself; the tutorial goes on
};
constexpr SceneCase kRoundAndTutorial[] = {{"SampleScene", 1, BuildRoundScene, 300},
                                           {"Tutorial", 5, BuildTutorialScene, 120}};

// Plays the scene with nobody touching it (the tutorial from the panel that sends the buckets),
// calling `check` after every frame until the scene leaves or its time is up; returns the frames.
int PlayUntouched(const SceneCase& c, const std::function<void(Scene&, int frame)>& check) {
  test::TestEngine t(3);
  // Has to come before the choice of grade and operation, which it would otherwise wipe.
  Globals::Reset();
  EXPECT_TRUE(ChooseGradeAndOperation(1, "add"));
  t.engine->RegisterScene(c.scene, c.buildIndex, c.build);
  t.engine->RegisterScene("EndScoreScreen", 2, [](Scene&) {});
  t.engine->Start(c.scene);
  t.Step();
  // The round's camera has no TutorialController, so this step is skipped there.
  if (auto* tutorial = t.scene().FindWithTag("MainCamera")->Get<TutorialController>()) tutorial->FifthPanelTime();
  // Starts at 1 because one frame has already been stepped above.
  int frames = 1;
  for (; frames < c.seconds * 60; ++frames) {
    t.Step();
    // Tested before check is called, so the callbacks never look for the board or the tiles in the
    // scene that follows.
    if (t.scene().Name() != c.scene) break;
    check(t.scene(), frames);
  }
  return frames;
}

TEST(Scenery, TheBackgroundCoversTheWholeViewInEveryFrameOfARoundAndOfTheTutorial) {
  // The round's camera fills nothing, so a bare strip in any frame would show old pixels.
  for (const SceneCase& c : kRoundAndTutorial) {
    SCOPED_TRACE(c.scene);
    int bareFrames = 0;
    const int frames = PlayUntouched(c, [&](Scene& scene, int frame) {
      const Camera& cam = *Camera::Main(scene);
      const float top = cam.Object().Position().y + cam.orthographicSize;
      // Every bare frame is counted but only the first is reported in detail, or one gap could
      // print thousands of failures.
      if (CoveredUpTo(scene) < top && bareFrames++ == 0)
        ADD_FAILURE() << "frame " << frame << ": bare from " << CoveredUpTo(scene) << " up to " << top;
    });
    EXPECT_EQ(bareFrames, 0) << "of " << frames << " frames";
    // At least 3600 frames must have been played, so a scene that leaves early cannot pass by
    // having little to check.
    EXPECT_GT(frames, 60 * 60) << "a minute or more";
  }
}

TEST(Scenery, BucketsComeIntoViewBelowTheBoardAndNeverPassBehindItOrTheScore) {
  for (const SceneCase& c : kRoundAndTutorial) {
    SCOPED_TRACE(c.scene);
    int groupsSeen = 0, overlaps = 0;
    std::vector<const GameObject*> seen;
    PlayUntouched(c, [&](Scene& scene, int frame) {
      // The camera rises through the round, so bucket heights are measured from its centre. The
      // board's own y is used as it is, as already relative to the view.
      const float camY = Camera::Main(scene)->Object().Position().y;
      float boardBottom = 0;
      for (const auto& o : scene.Objects())
        if (o->name == "EquationBoard") boardBottom = o->Position().y - o->Get<SpriteDisplay>()->size.y / 2;
      for (const auto& o : scene.Objects()) {
        if (o->name != "Bucket" || !o->ActiveInHierarchy() || o->Removed()) continue;
        // A bucket sprite hangs two levels below its group, so the three buckets of a group count
        // once.
        const GameObject* group = o->Parent()->Parent();
        // The stored pointers are only compared and never followed, as a group may be gone by a
        // later frame.
        if (std::find(seen.begin(), seen.end(), group) == seen.end()) seen.push_back(group), ++groupsSeen;
        const float top = o->Position().y - camY + o->Get<SpriteDisplay>()->size.y * o->LossyScale().y / 2;
        if (top > boardBottom + 1e-3f && overlaps++ == 0)
          ADD_FAILURE() << "frame " << frame << ": a bucket reaches " << top << ", the board ends at " << boardBottom;
      }
    });
    EXPECT_EQ(overlaps, 0);
    // Without a single group in view, the overlap count of 0 would prove nothing.
    EXPECT_GT(groupsSeen, 0);
  }
}

TEST(Scenery, PiecesSlideDownAndCamerasRiseAlongTheirOwnAxes) {
  struct Case {
    const char* what;
    bool camera;     // MovingCamera instead of BackgroundScrolling
    float rotation;  // degrees
    Vec3 step;       // expected move in one 0.1 s frame
  };
  // The speed is 2.45 units a second, so a 0.1 s frame moves 0.245. Turned by 90 degrees, a
  // piece's own "down" points to the right (+x), and turned by 180 degrees a camera's "up" points
  // down.
  const Case cases[] = {
      {"piece", false, 0, {0, -0.245f, 0}},
      {"turned piece", false, 90, {0.245f, 0, 0}},
      {"camera", true, 0, {0, 0.245f, 0}},
      {"turned camera", true, 180, {0, -0.245f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestEngine t;
    Ref<GameObject> o;
    t.Run([&](Scene& s) {
      GameObject& g = s.CreateObject("Moving");
      g.localPosition = {1, 2, 3};
      g.localRotation = c.rotation;
      if (c.camera)
        g.Add<MovingCamera>();
      else
        g.Add<BackgroundScrolling>();
      o = g.Handle();
    });
    // Three frames show that the moves add up evenly: the unturned piece goes from y = 2 to 2 -
    // 0.735 = 1.265.
    for (int frame = 1; frame <= 3; ++frame) {
      t.Step(1, 0.1f);
      const Vec3 p = o->Position();
      const float n = static_cast<float>(frame);
      EXPECT_NEAR(p.x, 1 + c.step.x * n, 1e-4f);
      EXPECT_NEAR(p.y, 2 + c.step.y * n, 1e-4f);
      EXPECT_EQ(p.z, 3);
    }
  }
}

TEST(Scenery, APieceIsRemovedTwentySecondsAfterItStartsWhereverItIs) {
  test::TestEngine t;
  Ref<GameObject> piece;
  t.Run([&](Scene& s) { piece = s.CreateObject("Piece").Handle(); });
  // Lets the scene run first, so the 20 s must count from the component's start and not from the
  // scene's.
  t.Step(5, 0.1f);  // a piece spawned while the scene runs
  piece->Add<BackgroundScrolling>();
  t.Step(1, 0.1f);  // its start hook
  // Stops just short of 20 s. The 0.2 s step after the next check carries the piece past it.
  t.StepFor(19.85f, 0.1f);
  EXPECT_TRUE(piece.Get()) << "gone before its 20 s";
  t.StepFor(0.2f, 0.1f);
  EXPECT_FALSE(piece.Get());
}

// A scene with just a camera and a brush, built in the constructor so that a test can start
// sending input straight away.
struct Steering {
  explicit Steering(Vec3 start) {
    t.Run([&](Scene& s) {
      GameObject& cam = s.CreateObject("Camera");
      cam.tag = "MainCamera";
      camera = &cam.Add<Camera>();
      GameObject& b = s.CreateObject("Brush");
      b.localPosition = start;
      b.Add<MouseMove>();
      brush = b.Handle();
    });
  }
  // The tests think in world units while the input takes screen positions, so each target goes
  // through the camera first.
  Vec2 Screen(float x, float y) const { return camera->WorldToScreen({x, y, 0}); }
  test::TestEngine t;
  Camera* camera = nullptr;
  Ref<GameObject> brush;
};

TEST(Steering, TheBrushMovesTowardsTheHeldPointerAtTwentyUnitsASecondAndLandsOnIt) {
  struct Case {
    const char* what;
    Vec2 pointer;
    Vec3 after;  // one 0.02 s frame from (0, 0, 2)
  };
  // At 20 units a second, a 0.02 s frame allows 0.4 units. The diagonal has length 1, so its move
  // is 0.4 x (0.6, -0.8) = (0.24, -0.32). A target 0.3 away is reached without overshooting, and
  // one at distance 0 must not lead to a division by zero.
  const Case cases[] = {
      {"1 unit up", {0, 1}, {0, 0.4f, 2}},
      {"1 unit along a diagonal", {0.6f, -0.8f}, {0.24f, -0.32f, 2}},
      {"0.3 units right", {0.3f, 0}, {0.3f, 0, 2}},
      {"on the brush", {0, 0}, {0, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Steering s({0, 0, 2});
    s.t.engine->GetInput().PointerDown(s.Screen(c.pointer.x, c.pointer.y));
    s.t.Step(1, 0.02f);
    const Vec3 p = s.brush->Position();
    EXPECT_NEAR(p.x, c.after.x, 1e-4f);
    EXPECT_NEAR(p.y, c.after.y, 1e-4f);
    EXPECT_EQ(p.z, 2) << "the depth never changes";
  }
}

TEST(Steering, LettingGoStopsTheBrushWhereItIs) {
  Steering s({0, 0, -1});
  Input& input = s.t.engine->GetInput();
  input.PointerDown(s.Screen(0, 3));
  // Two frames move the brush 0.8 of the 3 units, so it is still on its way when the pointer is
  // released.
  s.t.Step(2, 0.02f);
  input.PointerUp(s.Screen(0, 3));
  s.t.Step(1, 0.02f);
  const Vec3 stopped = s.brush->Position();
  // Still 0.8 after one more frame, so the release takes effect at once and the brush does not
  // move another 0.4.
  EXPECT_NEAR(stopped.y, 0.8f, 1e-4f);
  s.t.Step(30, 0.02f);
  EXPECT_EQ(s.brush->Position(), stopped);
  EXPECT_EQ(stopped.z, -1);
}

// A mouse steers without a button; a finger (seen only while it touches) steers while held, and
// a lifted finger or a released button stops the brush until the mouse moves again.
TEST(Steering, AMouseSteersWithoutAButtonAndAReleaseStopsTheBrushUntilItMovesAgain) {
  Steering s({0, 0, 0});
  Input& input = s.t.engine->GetInput();
  input.PointerMove(s.Screen(0, 3));
  s.t.Step(2, 0.02f);
  EXPECT_NEAR(s.brush->Position().y, 0.8f, 1e-4f) << "a hovering mouse steers";
  input.PointerDown(s.Screen(0, 3));
  // Pressed and released with no frame in between, so the release must win even when both arrive
  // together.
  input.PointerUp(s.Screen(0, 3));
  s.t.Step(1, 0.02f);
  const Vec3 stopped = s.brush->Position();
  s.t.Step(10, 0.02f);
  EXPECT_EQ(s.brush->Position(), stopped) << "after a release nothing hovers until the next move";
  input.PointerMove(s.Screen(0, -3));
  s.t.Step(1, 0.02f);
  EXPECT_LT(s.brush->Position().y, stopped.y);
}

TEST(Burst, GrowsFromSmallToItsFullSizeFadingOutAndRemovesItself) {
  test::TestEngine t;
  Ref<GameObject> spray;
  SpriteDisplay* sprite = nullptr;
  t.Run([&](Scene& s) {
    GameObject& o = s.CreateObject("Spray");
    sprite = &o.Add<SpriteDisplay>();
    auto& burst = o.Add<Burst>();
    burst.lifetime = 0.5f;
    burst.growTo = 2;
    spray = o.Handle();
  });
  // Starting values outside the expected range, so the first frame's comparisons hold for any
  // positive scale and any alpha up to 1.
  float lastScale = 0, lastAlpha = 2;
  // Four frames reach 0.4 s of the 0.5 s lifetime, so the object must still exist in each pass.
  for (int frame = 0; frame < 4; ++frame) {
    t.Step(1, 0.1f);
    const float s = spray->localScale.x;
    EXPECT_GT(s, lastScale) << "it keeps growing";
    EXPECT_LT(sprite->tint.a, lastAlpha) << "and fading";
    lastScale = s;
    lastAlpha = sprite->tint.a;
  }
  EXPECT_GT(lastScale, 0.6f);
  EXPECT_LE(lastScale, 2);
  // The fifth frame reaches the full 0.5 s. The spray is still there at its final size, fully
  // transparent, and can be read once more.
  t.Step(1, 0.1f);
  EXPECT_FLOAT_EQ(spray->localScale.x, 2);
  EXPECT_NEAR(sprite->tint.a, 0, 1e-6f);
  // After these frames sprite points to a removed object, so only the Ref is looked at.
  t.Step(2, 0.1f);
  EXPECT_FALSE(spray.Get());
}

}  // namespace
}  // namespace ss
