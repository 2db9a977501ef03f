// The round counter across program runs, through a real settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "learning/Profiles.h"
#include "menus/AppStartup.h"
#include "menus/MenuTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "scenes/MenuScenes.h"
#include "settings/GlobalVariables.h"
#include "support/TempDir.h"

namespace ss {
namespace {

namespace fs = std::filesystem;

// One program run on the store in `dir`: from start-up to quit.
struct ProgramRun {
  // Globals and AppStartup keep state outside any object, so both are reset first. Otherwise a
  // second run in this process would still hold the first run's counter, and the test could pass
  // without the file.
  explicit ProgramRun(const std::string& dir) {
    log.SetEcho(false);
    log.SetCapture(true);
    Globals::Reset();
    AppStartup::ResetRun();
    store = SettingsStore::Open(dir, log);
    // A later run on the same folder finds the child already stored, so the list stays at one.
    if (Profiles(*store, log).All().empty()) Profiles(*store, log).Add("Player 1", 0);  // one child: Play leads on
    engine = std::make_unique<Engine>(log, *store);
    RegisterMenuScenes(*engine);
    engine->RegisterScene("SampleScene", -1, [](Scene&) {});
  }
  // The step after LoadScene lets the scene change happen before Quit; Finished is checked only
  // after one more step.
  void QuitIn(const std::string& scene) {
    if (engine->ActiveScene().Name() != scene) {
      engine->LoadScene(scene);
      engine->Step(Engine::kFixedFrameTime);
    }
    engine->Quit();
    engine->Step(Engine::kFixedFrameTime);
    ASSERT_TRUE(engine->Finished());
  }
  Log log;
  std::unique_ptr<SettingsStore> store;
  // Declared last so that it is destroyed first, while the store and log it was given still exist.
  std::unique_ptr<Engine> engine;
};

class RoundCounter : public ::testing::Test {
 protected:
  std::string Dir() const { return dir_.string(); }
  test::TempDir tmp_{"counter"};
  fs::path dir_ = tmp_.Path();
};

TEST_F(RoundCounter, FirstRunReadsZeroAndTheCountSurvivesQuitAndRestart) {
  // Each menu scene the player may close the program in keeps the count.
  for (const char* quitIn : {"Menu", "GradeChoose", "OperationChoose", "Credits", "Tutorial"}) {
    SCOPED_TRACE(quitIn);
    // Without this, the second scene in the list would start with the 7 stored by the one before.
    fs::remove_all(dir_);
    {
      // The block ends this run before the next one opens the same folder.
      ProgramRun first(Dir());
      first.engine->Start(AppStartup::bootSceneNo);
      EXPECT_FALSE(first.store->HasKey("counter"));
      EXPECT_EQ(Globals::counter, 0);
      EXPECT_EQ(first.log.Count("0"), 1);
      Globals::counter = 7;
      first.QuitIn(quitIn);
    }
    ProgramRun second(Dir());
    second.engine->Start(AppStartup::bootSceneNo);
    EXPECT_EQ(Globals::counter, 7);
    EXPECT_EQ(second.log.Count("7"), 1);
  }
}

TEST_F(RoundCounter, RoundsStartedFromTheMenusAreCountedAcrossRuns) {
  for (int run = 1; run <= 3; ++run) {
    ProgramRun program(Dir());
    program.engine->Start(AppStartup::bootSceneNo);
    // Run 1 reads 0, run 2 reads 1 and run 3 reads 2, so the run after the loop must read 3.
    EXPECT_EQ(Globals::counter, run - 1);
    ASSERT_TRUE(test::Press(*program.engine, "Button.Play"));
    ASSERT_TRUE(test::Press(*program.engine, "Button.Grade1"));
    ASSERT_TRUE(test::Press(*program.engine, "Button.Add"));
    EXPECT_EQ(program.engine->ActiveScene().Name(), "SampleScene");
    program.QuitIn("Menu");
  }
  ProgramRun last(Dir());
  last.engine->Start(AppStartup::bootSceneNo);
  EXPECT_EQ(Globals::counter, 3);
}

TEST_F(RoundCounter, ARunThatNeverReadTheCounterLeavesTheStoredOneAlone) {
  {
    ProgramRun setup(Dir());
    ASSERT_TRUE(setup.store->SetInt("counter", 7));
  }
  ProgramRun run(Dir());
  // The boot scene is skipped, so the global stays 0 while the store holds 7; quitting must not
  // write that 0 over it.
  run.engine->Start("GradeChoose");  // straight into a later scene, as a developer may
  EXPECT_EQ(Globals::counter, 0);
  run.QuitIn("GradeChoose");
  EXPECT_EQ(run.store->GetInt("counter"), 7);
}

}  // namespace
}  // namespace ss
