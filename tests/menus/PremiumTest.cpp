// The premium edition's store page: behind a grown-ups' hold, never with an unchecked id.
#include <gtest/gtest.h>

#include "menus/MainMenu.h"
#include "menus/MenuTestSupport.h"
#include "menus/ParentalGate.h"

namespace ss {
namespace {

using test::MenuRun;
using test::Press;
using test::Visible;

MainMenu& MainMenuOf(Scene& scene) { return *test::FindNamed(scene, "Menu")->Get<MainMenu>(); }
ParentalGate& GateOf(Scene& scene) { return *test::FindNamed(scene, "Menu")->Get<ParentalGate>(); }

GameConfig WithPackage(std::string id) {
  GameConfig c;
  c.premiumPackageId = std::move(id);
  return c;
}

TEST(PremiumVersion, OpensTheStoreUriWithoutAClick) {
  MenuRun run;
  run.Boot();
  bool opened = false;
  run.t.engine->Uri().open = [&](const std::string&) { return opened = true; };
  MainMenuOf(run.t.scene()).PremiumVersion();
  EXPECT_TRUE(opened);
  EXPECT_EQ(run.t.engine->Uri().lastUri, "market://details?id=org.sumsplash.premium");
  EXPECT_EQ(run.audio.Clicks("Menu"), 0);
  for (const auto& l : run.t.log.Lines()) EXPECT_EQ(l.text.find("PremiumVersion"), std::string::npos) << l.text;
}

TEST(PremiumVersion, APlatformThatCannotOpenItGetsOneLogLineAndNothingElse) {
  MenuRun run;
  run.Boot();
  const std::size_t linesBefore = run.t.log.Lines().size();
  MainMenuOf(run.t.scene()).PremiumVersion();  // headless: no opener, Open returns false
  EXPECT_EQ(run.t.engine->Uri().count, 1);
  ASSERT_EQ(run.t.log.Lines().size(), linesBefore + 1);
  EXPECT_EQ(run.t.log.Lines().back().text,
            "PremiumVersion: this platform cannot open market://details?id=org.sumsplash.premium");
  run.t.Step(3);
  EXPECT_EQ(run.SceneName(), "Menu");
  EXPECT_FALSE(run.t.engine->Finished());
}

TEST(PremiumVersion, AnIdThatIsNotAPackageNameNeverReachesTheOpener) {
  for (const char* id : {"", "premium", "org.", ".org.x", "org..x", "1org.x", "org.1x", "org.x-y", "org.x&id=evil.y",
                         "org.x?y", "org.x/../y", "org.x#y", "org.x y", "org.x\n", "org.x%20y", "org._x"}) {
    SCOPED_TRACE(std::string("'") + id + "'");
    MenuRun run(WithPackage(id));
    run.Boot();
    MainMenuOf(run.t.scene()).PremiumVersion();
    EXPECT_EQ(run.t.engine->Uri().count, 0);
    EXPECT_EQ(run.t.log.Count("PremiumVersion: the premium package id is not a package name; the store page is not opened"), 1);
  }
  for (const char* id : {"org.sumsplash.premium", "com.Example_1.App2", "a.b"}) {
    SCOPED_TRACE(id);
    MenuRun run(WithPackage(id));
    run.Boot();
    MainMenuOf(run.t.scene()).PremiumVersion();
    EXPECT_EQ(run.t.engine->Uri().lastUri, std::string("market://details?id=") + id);
  }
}

TEST(ParentalGate, OnlyAFullHoldOpensTheStorePage) {
  MenuRun run;
  run.Boot();
  ParentalGate& gate = GateOf(run.t.scene());
  ASSERT_FALSE(Visible(run.t.scene(), "Button.Hold"));

  ASSERT_TRUE(Press(run.t, "Button.Premium"));
  EXPECT_TRUE(gate.IsOpen());
  EXPECT_TRUE(Visible(run.t.scene(), "Button.Hold"));
  EXPECT_EQ(run.t.engine->Uri().count, 0);

  // The menu under the gate takes no presses.
  ASSERT_TRUE(Press(run.t, "Button.Play"));
  EXPECT_EQ(run.SceneName(), "Menu");

  // Letting go early opens nothing and starts the count again.
  Press(run.t, "Button.Hold", 60);
  Press(run.t, "Button.Hold", 60);
  EXPECT_EQ(run.t.engine->Uri().count, 0);
  EXPECT_TRUE(gate.IsOpen());
  EXPECT_EQ(gate.Held(), 0);

  const int clicksBefore = run.audio.Clicks("Menu");
  Press(run.t, "Button.Hold", 125);
  EXPECT_EQ(run.t.engine->Uri().count, 1);
  EXPECT_EQ(run.t.engine->Uri().lastUri, "market://details?id=org.sumsplash.premium");
  EXPECT_FALSE(gate.IsOpen());
  EXPECT_EQ(run.audio.Clicks("Menu"), clicksBefore) << "the store page opens without a click";
}

TEST(ParentalGate, CloseAndEscapeShutTheGateAndStayInTheMenu) {
  for (const bool byEscape : {false, true}) {
    MenuRun run;
    run.Boot();
    Press(run.t, "Button.Premium");
    if (byEscape) {
      run.t.engine->GetInput().Key(InputEvent::Kind::Escape);
      run.t.Step();
    } else {
      ASSERT_TRUE(Press(run.t, "Button.Close"));
    }
    EXPECT_FALSE(GateOf(run.t.scene()).IsOpen());
    EXPECT_EQ(run.SceneName(), "Menu");
    EXPECT_FALSE(run.t.engine->Finished());
    EXPECT_EQ(run.t.engine->Uri().count, 0);
    ASSERT_TRUE(Press(run.t, "Button.Play"));
    EXPECT_EQ(run.SceneName(), "GradeChoose");
  }
}

}  // namespace
}  // namespace ss
