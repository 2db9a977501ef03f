// Start-up work once per run, in the boot scene, whichever scene the program started in.
#include <gtest/gtest.h>

#include "menus/AppStartup.h"
#include "menus/MenuTestSupport.h"
#include "platform/store/SettingsStore.h"

namespace ss {
namespace {

using test::MenuRun;

TEST(AppStartup, InTheBootSceneReadsTheCounterOnceAndLoadsNothing) {
  MenuRun run;
  run.t.store->SetInt("counter", 4);
  run.Boot();
  const Scene* boot = &run.t.scene();
  EXPECT_EQ(Globals::counter, 4);
  EXPECT_EQ(run.t.log.Count("4"), 1);
  EXPECT_FALSE(AppStartup::veryFirstCallInApp);
  run.t.Step(3);
  EXPECT_EQ(&run.t.scene(), boot) << "no scene load was requested";

  // Later visits to the boot scene do no start-up work.
  Globals::counter = 9;
  test::Press(run.t, "Button.Credits");
  test::Press(run.t, "Button.Back");
  ASSERT_EQ(run.SceneName(), "Menu");
  EXPECT_EQ(Globals::counter, 9);
  EXPECT_EQ(run.t.log.Count("4"), 1);
}

TEST(AppStartup, StartedElsewhereReadsTheCounterAndGoesToTheBootSceneWhichReadsItAgain) {
  MenuRun run;
  run.t.store->SetInt("counter", 4);
  run.t.engine->RegisterScene("Workbench", 3, [](Scene& s) { s.CreateObject("Startup").Add<AppStartup>(); });
  run.t.engine->Start("Workbench");
  EXPECT_EQ(Globals::counter, 4);
  EXPECT_EQ(run.t.log.Count("4"), 1);
  EXPECT_TRUE(AppStartup::veryFirstCallInApp);

  run.t.Step();
  ASSERT_EQ(run.SceneName(), "Menu");
  EXPECT_EQ(run.t.log.Count("4"), 2);
  EXPECT_FALSE(AppStartup::veryFirstCallInApp);

  // Once done, an AppStartup anywhere else does nothing.
  run.t.engine->LoadScene("Workbench");
  run.t.Step();
  run.t.Step();
  EXPECT_EQ(run.SceneName(), "Workbench");
  EXPECT_EQ(run.t.log.Count("4"), 2);
}

}  // namespace
}  // namespace ss
