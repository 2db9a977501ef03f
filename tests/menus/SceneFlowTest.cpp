// The way through the menus, through the registered scenes and real presses on the buttons.
#include <gtest/gtest.h>

#include "autoplay/Autoplay.h"
#include "menus/ButtonSound.h"
#include "menus/MenuTestSupport.h"
#include "platform/media/Button.h"
#include "scenes/MenuLayout.h"
#include "scenes/PauseOverlay.h"
#include "scenes/Ui.h"

namespace ss {
namespace {

using test::MenuRun;
using test::Press;
using test::Visible;

// Each case starts its own MenuRun, so click counts begin afresh, and every screen is left by a
// real press: Play, then a grade, then an operation. The scene name is asserted after each press,
// so a wrong turn stops the test where it happens.
TEST(MenuFlow, BootSceneThroughGradeAndOperationIntoTheRound) {
  struct Case {
    int grade;
    const char* button;
    bool* flag;
  };
  // The table holds the addresses of the flags, not their values, so the flag is read after the
  // menus have had their chance to set it.
  const Case cases[] = {{1, "Button.Add", &Globals::opAdd},
                        {2, "Button.Sub", &Globals::opSub},
                        {3, "Button.Mul", &Globals::opMult},
                        {4, "Button.Div", &Globals::opDiv}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("grade ") + std::to_string(c.grade) + " " + c.button);
    MenuRun run;
    run.Boot();
    ASSERT_EQ(run.SceneName(), "Menu");
    EXPECT_EQ(run.t.scene().BuildIndex(), 0);
    run.t.Step(5);

    ASSERT_TRUE(Press(run.t, "Button.Play"));
    ASSERT_EQ(run.SceneName(), "GradeChoose");
    ASSERT_TRUE(Press(run.t, "Button.Grade" + std::to_string(c.grade)));
    ASSERT_EQ(run.SceneName(), "OperationChoose");
    ASSERT_TRUE(Press(run.t, c.button));
    EXPECT_EQ(run.SceneName(), "SampleScene");

    // Clicks are counted under the scene that took the press, so they can still be asked for once
    // that scene has gone.
    EXPECT_EQ(run.audio.Clicks("Menu"), 1);
    EXPECT_EQ(run.audio.Clicks("GradeChoose"), 1);
    EXPECT_EQ(run.audio.Clicks("OperationChoose"), 1);
    EXPECT_EQ(Globals::grade, c.grade);
    // The bools add up as ints, so a sum of 1 means exactly one operation is on, and the next line
    // says which. For grade 3 that is 0 + 0 + 1 + 0, with opMult as the one.
    EXPECT_EQ(Globals::opAdd + Globals::opSub + Globals::opMult + Globals::opDiv, 1);
    EXPECT_TRUE(*c.flag);
    EXPECT_EQ(Globals::counter, 1);
  }
}

TEST(MenuFlow, TheAutoplayBotFindsItsWayIntoEveryRoundTheMenusOffer) {
  struct Case {
    int grade;
    const char* op;
    bool* flag;
  };
  for (const Case& c : {Case{1, "add", &Globals::opAdd}, Case{2, "sub", &Globals::opSub},
                        Case{3, "mul", &Globals::opMult}, Case{4, "div", &Globals::opDiv}}) {
    SCOPED_TRACE(std::to_string(c.grade) + c.op);
    MenuRun run;
    run.Boot();
    AutoplayOptions options;
    options.grade = c.grade;
    options.op = c.op;
    Autoplay bot(*run.t.engine, options, 3);
    // The loop stops as soon as the round opens. The limit of 600 frames turns a bot that gets
    // stuck into a failure at the assertion below, not a test that hangs.
    for (int frame = 0; frame < 600 && run.SceneName() != "SampleScene"; ++frame) {
      bot.Tick();
      run.t.Step();
    }
    ASSERT_EQ(run.SceneName(), "SampleScene");
    EXPECT_EQ(Globals::grade, c.grade);
    EXPECT_TRUE(*c.flag);
  }
}

TEST(MenuFlow, EveryWayBackAndSideways) {
  struct Step {
    const char* press;  // a button name, or "Escape"
    const char* then;   // the scene that follows
  };
  const std::vector<std::vector<Step>> paths = {
      {{"Button.HowToPlay", "Tutorial"}, {"Button.Back", "Menu"}},
      {{"Button.HowToPlay", "Tutorial"}, {"Escape", "Menu"}},
      // The tutorial's last panel leads on to play. The bucket that comes with the fourth panel
      // falls on the brush left where it starts, which moves on past the fifth.
      {{"Button.HowToPlay", "Tutorial"}, {"Button.Next", "Tutorial"}, {"Button.Next", "Tutorial"},
       {"Button.Next", "Tutorial"}, {"Wait", "Tutorial"}, {"Button.Next", "Tutorial"},
       {"Button.Play", "GradeChoose"}},
      {{"Button.Credits", "Credits"}, {"Button.Back", "Menu"}},
      {{"Button.Credits", "Credits"}, {"Escape", "Menu"}},
      {{"Button.Play", "GradeChoose"}, {"Button.Back", "Menu"}},
      {{"Button.Play", "GradeChoose"}, {"Escape", "Menu"}},
      {{"Button.Play", "GradeChoose"}, {"Button.Grade2", "OperationChoose"}, {"Button.Back", "GradeChoose"}},
      {{"Button.Play", "GradeChoose"}, {"Button.Grade2", "OperationChoose"}, {"Escape", "GradeChoose"}},
  };
  // Every path begins at a newly booted menu, so one path cannot lean on where another ended.
  for (const auto& path : paths) {
    MenuRun run;
    run.Boot();
    std::string trace = "Menu";
    for (const Step& s : path) {
      // The trace grows with each step, so a failure shows the whole way there, such as "Menu
      // -Button.Play-> GradeChoose -Escape-> Menu".
      trace += std::string(" -") + s.press + "-> " + s.then;
      SCOPED_TRACE(trace);
      run.t.Step(30);  // let the screen settle: panels grow into view
      // The name and the count must be taken before the press, which may replace the scene. The
      // count is compared as a difference because a path can press several times in one scene: the
      // second Next in the tutorial takes it from 2 to 3.
      const std::string before = run.SceneName();
      const int clicksBefore = run.audio.Clicks(before);
      // A wait presses nothing, so the click check below must be skipped. The Next that follows it
      // shows whether the tutorial has moved on.
      if (std::string(s.press) == "Wait") {
        run.t.StepFor(3);
        continue;
      }
      if (std::string(s.press) == "Escape") {
        // Key only hands the press to the input; it takes the Step after it for a frame to act on
        // it.
        run.t.engine->GetInput().Key(InputEvent::Kind::Escape);
        run.t.Step();
      } else {
        ASSERT_TRUE(Press(run.t, s.press));
      }
      ASSERT_EQ(run.SceneName(), s.then);
      // Both branches meet here, so leaving by Escape has to click just as a button does.
      EXPECT_EQ(run.audio.Clicks(before), clicksBefore + 1) << "the press in " << before << " clicks";
    }
  }
}

TEST(MenuFlow, TheKeyboardAloneTakesAPlayerFromTheMainMenuIntoARound) {
  MenuRun run;
  run.Boot();
  run.t.Step(30);
  // One key to a frame, so each key acts on the focus as the key before it left it.
  auto key = [&](InputEvent::Kind k) {
    run.t.engine->GetInput().Key(k);
    run.t.Step();
  };
  using K = InputEvent::Kind;
  key(K::Enter);  // shows the focus on Play
  key(K::Enter);
  ASSERT_EQ(run.SceneName(), "GradeChoose");
  key(K::FocusNext);  // lands on grade 1
  // Right moves the focus from grade 1 to grade 2, and Down then Up must bring it back there,
  // which is why the grade checked below is 2.
  key(K::FocusRight);
  key(K::FocusDown);
  key(K::FocusUp);
  key(K::Activate);
  ASSERT_EQ(run.SceneName(), "OperationChoose");
  EXPECT_EQ(Globals::grade, 2);
  key(K::FocusNext);  // lands on Add
  // Moves on from Add to Sub, the operation checked at the end.
  key(K::FocusNext);
  key(K::Enter);
  ASSERT_EQ(run.SceneName(), "SampleScene");
  EXPECT_TRUE(Globals::opSub);
}

TEST(MenuFlow, TutorialHoldsBuildIndexFiveAndEscapeOnTheMainMenuAsksBeforeQuitting) {
  MenuRun run;
  run.Boot();
  Press(run.t, "Button.HowToPlay");
  EXPECT_EQ(run.t.scene().BuildIndex(), 5);
  Press(run.t, "Button.Back");
  // The quit question is opened three times and answered in each possible way: a second Escape,
  // Stay, and Quit. Only the last may finish the engine.
  auto escape = [&] {
    run.t.engine->GetInput().Key(InputEvent::Kind::Escape);
    run.t.Step();
  };
  escape();
  EXPECT_FALSE(run.t.engine->Finished());
  ASSERT_TRUE(Visible(run.t.scene(), "Button.Quit"));
  escape();  // a second Escape is "no"
  EXPECT_FALSE(Visible(run.t.scene(), "Button.Quit"));
  escape();
  ASSERT_TRUE(Press(run.t, "Button.Stay"));
  EXPECT_FALSE(Visible(run.t.scene(), "Button.Quit"));
  // Play lies under the question, so this press works only if closing it also took away whatever
  // held back presses on the menu.
  ASSERT_TRUE(Press(run.t, "Button.Play")) << "the menu takes presses again";
  EXPECT_EQ(run.SceneName(), "GradeChoose");
  Press(run.t, "Button.Back");
  escape();
  ASSERT_TRUE(Press(run.t, "Button.Quit"));
  EXPECT_TRUE(run.t.engine->Finished());
}

// Presses that land on the right button: at least 48 dp each way in the smallest window
// (360x640 points, where one unit is 64 points and a point is a dp at baseline density), inside
// the view, above the banner strip, and no two that take presses at the same time overlap.
void ExpectReachableButtons(Scene& scene) {
  // Starts far below the sorting orders in use, so that without a Shade no button is dropped.
  int blockerOrder = -1000000;
  std::vector<Button*> live;
  for (const auto& o : scene.Objects()) {
    if (!o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components())
      if (auto* b = dynamic_cast<Button*>(c.get())) {
        if (o->name == "Shade")  // a dim layer's press catcher
          blockerOrder = std::max(blockerOrder, b->sortingOrder);
        else
          live.push_back(b);
      }
  }
  // This needs a second pass, as a Shade may come after the buttons it covers. With the highest
  // Shade at 50, a button at 50 is dropped and one at 51 stays.
  std::erase_if(live, [&](Button* b) { return b->sortingOrder <= blockerOrder; });
  // Without this, a screen with no button left to press would pass, since the loop below would
  // have nothing to check.
  ASSERT_FALSE(live.empty());
  for (Button* b : live) {
    SCOPED_TRACE(b->Object().name);
    const Vec2 c = b->Object().Position().XY();
    // 48 / 64 is 0.75 units. By the same scale the window is 360 / 64 = 5.625 units wide and 10
    // high, centred on the origin, which gives the side and top limits below.
    constexpr float kMinUnits = 48.0f / 64.0f;
    EXPECT_GE(b->size.x, kMinUnits);
    EXPECT_GE(b->size.y, kMinUnits);
    EXPECT_GE(c.x - b->size.x / 2, -5.625f / 2);
    EXPECT_LE(c.x + b->size.x / 2, 5.625f / 2);
    EXPECT_LE(c.y + b->size.y / 2, 5.0f);
    EXPECT_GE(c.y - b->size.y / 2, menu::kBannerTop);
    for (Button* other : live) {
      if (other == b) continue;
      const Vec2 d = other->Object().Position().XY() - c;
      // Two boxes overlap when their centres are closer than half their summed sizes on both axes.
      // The comparison is strict, so edges may touch: buttons 1 unit wide with centres 1 unit
      // apart pass.
      const bool overlap =
          std::abs(d.x) < (b->size.x + other->size.x) / 2 && std::abs(d.y) < (b->size.y + other->size.y) / 2;
      EXPECT_FALSE(overlap) << "overlaps " << other->Object().name;
    }
  }
}

// Removed objects are passed over, as they can still be in the scene's list.
int LiveButtonSounds(Scene& scene) {
  int n = 0;
  for (const auto& o : scene.Objects())
    if (!o->Removed() && o->Get<ButtonSound>()) ++n;
  return n;
}

TEST(MenuScenes, EachHoldsOneButtonSoundAndBigButtonsClearOfTheBanner) {
  struct Case {
    const char* scene;
    int grade;             // chosen before the scene opens
    const char* press;     // opens a layer first ("Escape" for the key), or null
  };
  const Case cases[] = {{"Menu", 0, nullptr},           {"Menu", 0, "Button.ForGrownUps"},
                        {"Menu", 0, "Escape"},
                        {"GradeChoose", 0, nullptr},    {"OperationChoose", 1, nullptr},
                        {"OperationChoose", 4, nullptr}, {"Credits", 0, nullptr},         {"GrownUps", 0, nullptr}, {"GrownUps", 0, "Button.TabSettings"},
                        {"Tutorial", 0, nullptr},       {"Round", 0, nullptr},
                        {"Round", 0, "Button.Pause"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.press ? std::string(" after ") + c.press : ""));
    MenuRun run;
    // A bare scene with a camera and the pause overlay, so the overlay's buttons are checked
    // without playing a round.
    run.t.engine->RegisterScene("Round", -1, [](Scene& s) {
      ui::MakeCamera(s);
      AddPauseOverlay(s);
    });
    if (c.grade) test::ChooseGrade(run, c.grade);
    // Opens the scene directly, not by way of the menu, so its button sound cannot have come from
    // a screen before it.
    run.t.engine->Start(c.scene);
    run.t.Step();
    if (c.press && std::string(c.press) == "Escape") {
      run.t.engine->GetInput().Key(InputEvent::Kind::Escape);
      run.t.Step();
    } else if (c.press) {
      ASSERT_TRUE(Press(run.t, c.press));
    }
    // The press may open a layer but must not change the scene, or the checks below would look at
    // the wrong one.
    ASSERT_EQ(run.SceneName(), c.scene);
    EXPECT_EQ(LiveButtonSounds(run.t.scene()), 1);
    ASSERT_NE(ButtonSound::Instance(), nullptr);
    // Compares addresses: the shared instance must belong to the scene now open, not to one from
    // an earlier case.
    EXPECT_EQ(&ButtonSound::Instance()->GetScene(), &run.t.scene());
    ExpectReachableButtons(run.t.scene());
  }
}

TEST(MenuScenes, CreditsNameWhatTheGameShipsWithTheirLicencesAndNotTheTestTools) {
  Log log;
  log.SetEcho(false);
  const std::string file = LoadCreditsText(SUMSPLASH_SOURCE_ASSETS, log);
  // No file can be read at this path, so the call returns the built-in text. As the two texts must
  // be equal, the searches below hold for both.
  const std::string builtIn = LoadCreditsText("/nonexistent", log);
  EXPECT_EQ(file, builtIn) << "the fallback says the same";
  // The comma in "SDL2," matters: a plain "SDL2" would also be found inside "SDL2_image" and
  // "SDL2_ttf".
  for (const char* name : {"SDL2,", "SDL2_image", "nanosvg", "SDL2_ttf", "FreeType", "HarfBuzz", "Box2D", "SQLite",
                           "eSpeak NG", "libsamplerate", "libebur128", "Andika", "Noto Sans", "zlib", "MIT",
                           "public domain", "Open Font License", "Translations"})
    EXPECT_NE(file.find(name), std::string::npos) << name;
  for (const char* tool : {"GoogleTest", "Google Benchmark"}) EXPECT_EQ(file.find(tool), std::string::npos) << tool;
}

TEST(MenuScenes, MissingCreditsFileLogsOnceAndShowsTheBuiltInText) {
  Log log;
  log.SetEcho(false);
  // Echo is off to keep the expected message out of the test output; capture keeps it so that
  // Count can find it.
  log.SetCapture(true);
  const std::string text = LoadCreditsText("/nonexistent/assets", log);
  EXPECT_EQ(log.Count("Credits: cannot read '/nonexistent/assets/credits.txt'; showing the built-in credits"), 1);
  // Searching backwards from position 0 can match only at the very start, so this checks what the
  // text begins with.
  EXPECT_EQ(text.rfind("Sum Splash", 0), 0u);
}

}  // namespace
}  // namespace ss
