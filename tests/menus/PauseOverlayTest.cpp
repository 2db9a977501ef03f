// The round's pause: game time stands still while its buttons show.
#include <gtest/gtest.h>

#include "menus/ButtonSound.h"
#include "menus/GamePause.h"
#include "menus/MenuTestSupport.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Button.h"
#include "scenes/PauseOverlay.h"
#include "scenes/Ui.h"

namespace ss {
namespace {

using test::MenuRun;
using test::Press;
using test::Visible;

// Counts game time the way a round's timer does.
class Stopwatch : public Component {
 public:
  float elapsed = 0;

 protected:
  // DeltaTime follows the engine's time scale, so at 0 this adds nothing even if frames keep
  // coming.
  void OnFrame() override { elapsed += DeltaTime(); }
};

// The scene's builder captures `this` to fill `watch` and count presses, so a RoundRun must stay
// where it was made. Booting first gets the start-up work out of the way, and the Step after
// LoadScene is what makes the round active.
struct RoundRun : MenuRun {
  RoundRun() {
    t.engine->RegisterScene("Round", -1, [this](Scene& s) {
      ui::MakeCamera(s);
      watch = RefOf(&s.CreateObject("Watch").Add<Stopwatch>());
      // A control of the round itself, under the middle of the pause layer.
      ui::MakeButton(s, nullptr, "RoundControl", "", {0, -3.6f}, {5, 1}, "#ffffff", [this] { ++roundPresses; });
      AddPauseOverlay(s);
    });
    Boot();
    t.engine->LoadScene("Round");
    t.Step();
  }
  // The key is queued, and the frame after it handles it.
  void Escape() {
    t.engine->GetInput().Key(InputEvent::Kind::Escape);
    t.Step();
  }
  Ref<Stopwatch> watch;
  int roundPresses = 0;
};

// All four are hidden while the round runs and visible while it is paused, so they serve to tell
// the two states apart.
const char* const kLayerButtons[] = {"Button.Resume", "Button.PlayAgain", "Button.MainMenu", "Button.Quit"};

TEST(PauseOverlay, PauseButtonAndEscapeStopGameTimeUntilResumed) {
  // Each way of pausing is paired with the same way of resuming, in a fresh run.
  for (const bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape ? "Escape" : "buttons");
    RoundRun run;
    Scene& scene = run.t.scene();
    for (const char* b : kLayerButtons) EXPECT_FALSE(Visible(scene, b)) << b;

    if (byEscape)
      run.Escape();
    else
      ASSERT_TRUE(Press(run.t, "Button.Pause"));
    EXPECT_EQ(run.t.engine->timeScale, 0);
    for (const char* b : kLayerButtons) EXPECT_TRUE(Visible(scene, b)) << b;
    EXPECT_FALSE(Visible(scene, "Button.Pause"));
    // Taken after the pause has set in, so the frames spent on the press itself do not count.
    const float frozen = run.watch->elapsed;
    run.t.Step(60);
    EXPECT_EQ(run.watch->elapsed, frozen);

    if (byEscape)
      run.Escape();
    else
      ASSERT_TRUE(Press(run.t, "Button.Resume"));
    EXPECT_EQ(run.t.engine->timeScale, 1);
    EXPECT_TRUE(Visible(scene, "Button.Pause"));
    for (const char* b : kLayerButtons) EXPECT_FALSE(Visible(scene, b)) << b;
    run.t.Step(60);
    // Sixty frames must add more than 0.9 seconds, over 0.015 a frame; the bound sits below a full
    // second to allow for rounding.
    EXPECT_GT(run.watch->elapsed, frozen + 0.9f);
    // Pause and Resume make one click each, while Escape makes none.
    EXPECT_EQ(run.audio.Clicks("Round"), byEscape ? 0 : 2);
  }
}

TEST(PauseOverlay, TheRoundUnderThePauseLayerTakesNoPresses) {
  RoundRun run;
  // This press shows that the control can be hit while the round runs, so the unchanged count
  // later is the pause layer's doing.
  ASSERT_TRUE(Press(run.t, "Button.RoundControl"));
  EXPECT_EQ(run.roundPresses, 1);
  Press(run.t, "Button.Pause");
  // The result is ignored, since it would just say whether the button was found; the count tells
  // whether the press arrived.
  Press(run.t, "Button.RoundControl");
  EXPECT_EQ(run.roundPresses, 1);
  // The press must not have reached a layer button that leaves the round either.
  EXPECT_EQ(run.SceneName(), "Round");
}

TEST(PauseOverlay, LeavingFromThePauseLayerStartsTheNextSceneWithTimeRunning) {
  struct Case {
    const char* button;
    const char* next;
  };
  for (const Case& c : {Case{"Button.PlayAgain", "GradeChoose"}, Case{"Button.MainMenu", "Menu"}}) {
    SCOPED_TRACE(c.button);
    RoundRun run;
    Press(run.t, "Button.Pause");
    ASSERT_TRUE(Press(run.t, c.button));
    EXPECT_EQ(run.SceneName(), c.next);
    // The pause had set the scale to 0; carried over, it would leave the next scene's time
    // standing still.
    EXPECT_EQ(run.t.engine->timeScale, 1);
    // The recorder notes the scene active when a sound plays, so the leaving button's click must
    // come before the change: one for Pause and one for it.
    EXPECT_EQ(run.audio.Clicks("Round"), 2);
  }
}

TEST(PauseOverlay, QuitEndsTheProgramAndSavesTheCounter) {
  RoundRun run;
  // Set after the run is built, because its constructor resets the counter and then boots, which
  // reads the stored one.
  Globals::counter = 3;
  Press(run.t, "Button.Pause");
  ASSERT_TRUE(Press(run.t, "Button.Quit"));
  EXPECT_TRUE(run.t.engine->Finished());
  // The store belongs to the test engine's support object and can still be read after the program
  // has finished.
  EXPECT_EQ(run.t.store->GetInt("counter"), 3);
}

TEST(PauseOverlay, KeepsTheScenesOwnButtonSound) {
  MenuRun run;
  run.t.engine->RegisterScene("Round", -1, [](Scene& s) {
    ui::MakeCamera(s);
    // The scene's own sound is made before the overlay is added, so it is already there when the
    // overlay sets itself up.
    GameObject& own = s.CreateObject("RoundSound");
    own.Add<AudioSource>();
    own.Add<ButtonSound>();
    AddPauseOverlay(s);
  });
  run.t.engine->Start("Round");
  run.t.Step();
  int sounds = 0;
  // Each comparison adds 0 or 1, giving the number of objects with a ButtonSound after the first
  // frame.
  for (const auto& o : run.t.scene().Objects()) sounds += o->Get<ButtonSound>() != nullptr;
  EXPECT_EQ(sounds, 1);
  // The count alone would also pass if the overlay's sound had replaced the scene's, so the name
  // settles which one is left.
  EXPECT_EQ(ButtonSound::Instance()->Object().name, "RoundSound");
}

}  // namespace
}  // namespace ss
