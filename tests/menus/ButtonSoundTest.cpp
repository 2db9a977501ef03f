// One click per scene, and a scene without one still works.
#include <gtest/gtest.h>

#include "menus/ButtonSound.h"
#include "menus/MenuTestSupport.h"
#include "platform/media/AudioSource.h"

namespace ss {
namespace {

// Puts the AudioSource beside the ButtonSound on one object, which is where the tests look for the
// plays. The object belongs to the scene, so a test that lets it be removed keeps its Handle() and
// not this reference.
GameObject& SoundObject(Scene& scene, const std::string& name) {
  GameObject& o = scene.CreateObject(name);
  o.Add<AudioSource>();
  o.Add<ButtonSound>();
  return o;
}

TEST(ButtonSound, TheSecondInASceneRemovesItsOwnObjectAndClicksPlayOnTheFirst) {
  test::TestEngine t;
  // A Ref turns false once its object is gone, where a plain reference would be left dangling.
  Ref<GameObject> first, second, late;
  t.Run([&](Scene& s) {
    first = SoundObject(s, "First").Handle();
    second = SoundObject(s, "Second").Handle();
  });
  // The second object's removal is checked after this frame has run.
  t.Step();
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  late = SoundObject(t.scene(), "Late").Handle();  // one that comes while the scene runs
  t.Step();
  EXPECT_FALSE(late);
  ASSERT_EQ(ButtonSound::Instance(), first->Get<ButtonSound>());

  ButtonSound::Click(t.scene());
  ButtonSound::Click(t.scene());
  const AudioSource& source = *first->Get<AudioSource>();
  // Two clicks give two plays on the first object's source, so none was lost to the removed ones.
  EXPECT_EQ(source.PlayCount(), 2);
  EXPECT_EQ(source.LastClip(), "click");
}

TEST(ButtonSound, APressInTheFirstFrameStillClicks) {
  test::TestEngine t;
  t.Run([](Scene& s) { SoundObject(s, "Sound"); });
  ASSERT_NE(ButtonSound::Instance(), nullptr);
  // No frame has run since the scene was built, so the instance is registered but not yet started.
  ASSERT_FALSE(ButtonSound::Instance()->Started());
  ButtonSound::Click(t.scene());
  EXPECT_EQ(ButtonSound::Instance()->Object().Get<AudioSource>()->PlayCount(), 1);
}

TEST(ButtonSound, GoesWithItsSceneAndASceneWithoutOneLogsOnceAndGoesOn) {
  test::TestEngine t;
  t.engine->RegisterScene("Clicky", 0, [](Scene& s) { SoundObject(s, "Sound"); });
  t.engine->RegisterScene("SilentScreen", 1, [](Scene&) {});
  t.engine->Start("Clicky");
  ASSERT_NE(ButtonSound::Instance(), nullptr);
  // The load takes effect in the next Step, so the old instance is looked for after it.
  t.engine->LoadScene("SilentScreen");
  t.Step();
  EXPECT_EQ(ButtonSound::Instance(), nullptr);

  ButtonSound::Click(t.scene());
  ButtonSound::Click(t.scene());
  // Two clicks leave one log line, so the message does not repeat with each press.
  EXPECT_EQ(t.log.Count("ButtonSound: scene 'SilentScreen' has no ButtonSound; its buttons act without a click"), 1);

  // The next scene with one registers it.
  t.engine->LoadScene("Clicky");
  t.Step();
  EXPECT_NE(ButtonSound::Instance(), nullptr);
}

}  // namespace
}  // namespace ss
