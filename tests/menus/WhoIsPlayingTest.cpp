// Who is playing: a new device asks the first child's name once; one child goes straight on;
// two or more choose among their pictures and nicknames, by touch or by keys alone.
#include <gtest/gtest.h>

#include "learning/Profiles.h"
#include "menus/MenuTestSupport.h"
#include "platform/media/Button.h"
#include "platform/media/InputField.h"
#include "platform/media/KeyboardFocus.h"
#include "platform/media/TextLabel.h"

namespace ss {
namespace {

using test::MenuRun;
using test::Press;

TEST(WhoIsPlaying, ANewDeviceAsksTheFirstNameOnceThenGoesStraightOn) {
  MenuRun run({}, false);
  run.Boot();
  ASSERT_TRUE(Press(run.t, "Button.Play"));
  run.t.Step();
  ASSERT_EQ(run.SceneName(), "WhoIsPlaying");
  EXPECT_TRUE(test::Visible(run.t.scene(), "NameField"));
  // Typed, as the end screen's names are; an empty name makes nothing.
  run.t.engine->GetInput().Key(InputEvent::Kind::Enter);
  run.t.Step(2);
  EXPECT_EQ(run.SceneName(), "WhoIsPlaying");
  run.t.engine->GetInput().Text("Mia");
  run.t.engine->GetInput().Key(InputEvent::Kind::Enter);
  run.t.Step(2);
  EXPECT_EQ(run.SceneName(), "GradeChoose");
  Profiles profiles(*run.t.store, run.t.log);
  ASSERT_EQ(profiles.All().size(), 1u);
  EXPECT_EQ(profiles.All()[0].nickname, "Mia");
  EXPECT_EQ(Globals::profile, profiles.All()[0].id);
  // Back at the menu, Play goes straight to the grade now.
  run.t.engine->Start("Menu");
  run.t.Step();
  ASSERT_TRUE(Press(run.t, "Button.Play"));
  run.t.Step();
  EXPECT_EQ(run.SceneName(), "GradeChoose");
}

TEST(WhoIsPlaying, TwoChildrenChooseByTouchOrByKeys) {
  for (const bool keys : {false, true}) {
    SCOPED_TRACE(keys ? "keys" : "touch");
    MenuRun run;  // "Player 1"
    const std::int64_t bo = Profiles(*run.t.store, run.t.log).Add("Bo", 3);
    run.Boot();
    ASSERT_TRUE(Press(run.t, "Button.Play"));
    run.t.Step();
    ASSERT_EQ(run.SceneName(), "WhoIsPlaying");
    const GameObject* second = test::FindNamed(run.t.scene(), "Button.Child1");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Get<Button>()->spokenName, "Bo") << "read aloud for the child who cannot read it";
    if (keys) {
      Input& in = run.t.engine->GetInput();
      // The first key shows the ring on the first child; the next moves it on to the second.
      for (const auto k : {InputEvent::Kind::FocusNext, InputEvent::Kind::FocusNext, InputEvent::Kind::Enter}) {
        in.Key(k);
        run.t.Step();
      }
    } else {
      ASSERT_TRUE(Press(run.t, "Button.Child1"));
    }
    run.t.Step();
    EXPECT_EQ(run.SceneName(), "GradeChoose");
    EXPECT_EQ(Globals::profile, bo);
  }
}

}  // namespace
}  // namespace ss

namespace ss {
namespace {

// Each child's last grade and operation are offered first: the keyboard lands there, a star
// marks them; another child's are not.
TEST(WhoIsPlaying, TheGradeAndOperationAChildPlayedLastAreOfferedFirst) {
  MenuRun run;
  Profiles profiles(*run.t.store, run.t.log);
  const std::int64_t ann = profiles.First(), bo = profiles.Add("Bo", 1);
  ASSERT_TRUE(profiles.SetLastChoice(ann, 3, "div"));
  for (const std::int64_t child : {ann, bo}) {
    SCOPED_TRACE(child);
    Globals::profile = child;
    run.t.engine->Start("GradeChoose");
    run.t.Step();
    run.t.engine->GetInput().Key(InputEvent::Kind::FocusNext);  // shows the focus where it lands
    run.t.Step();
    auto* focus = [&]() -> KeyboardFocus* {
      for (const auto& o : run.t.scene().Objects())
        if (auto* f = o->Get<KeyboardFocus>()) return f;
      return nullptr;
    }();
    ASSERT_TRUE(focus && focus->Current());
    EXPECT_EQ(focus->Current()->Object().name, child == ann ? "Button.Grade3" : "Button.Grade1");
    EXPECT_EQ(test::Visible(run.t.scene(), "LastChoice"), child == ann);
    ASSERT_TRUE(Press(run.t, "Button.Grade3"));
    run.t.Step();
    run.t.engine->GetInput().Key(InputEvent::Kind::FocusNext);
    run.t.Step();
    for (const auto& o : run.t.scene().Objects())
      if (auto* f = o->Get<KeyboardFocus>(); f && f->Current()) {
        EXPECT_EQ(f->Current()->Object().name, child == ann ? "Button.Div" : "Button.Add");
      }
  }
}

}  // namespace
}  // namespace ss
