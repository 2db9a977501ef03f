// The grown-ups' settings: what the command line takes, what a damaged stored value reads as,
// and what --dump-settings lists.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/media/AudioOut.h"
#include "platform/media/AudioSource.h"
#include "settings/GrownUpSettings.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

// Follows a grown-up's setting from typed text, through the store, to the loudness of a clip.
// ParseAssignment is tested on its own, with text going in and either a setting with its value or
// an error coming out. The store tests each begin with a new in-memory TestEngine, write through
// Set or straight through the store's own SetInt and SetString, and read back through Get,
// SoundVolume or WithDefaults. The way from store to clip has a step in between: SoundVolume has
// to be copied into the engine before a change is heard.
TEST(GrownUpSettings, AssignmentsAreCheckedAndABadOneNamesWhatIsAllowed) {
  struct Case {
    const char* text;
    const char* key;  ///< null: refused
    int value;
    const char* error;  ///< part of the error line
  };
  const Case cases[] = {
      {"sound=off", "sound", 0, ""},
      {"review_missed=on", "review_missed", 1, ""},
      {"relaxed_equations=10", "relaxed_equations", 10, ""},
      {"relaxed_equations=50", "relaxed_equations", 50, ""},
      {"bubble_speed=50", "bubble_speed", 50, ""},
      {"volume=0", "volume", 0, ""},
      {"relaxed_equations=9", nullptr, 0, "relaxed_equations takes a whole number from 10 to 50"},
      {"relaxed_equations=51", nullptr, 0, "from 10 to 50"},
      {"bubble_speed=49", nullptr, 0, "from 50 to 100"},
      {"volume=50%", nullptr, 0, "from 0 to 100"},
      {"volume=", nullptr, 0, "from 0 to 100"},
      {"sound=1", nullptr, 0, "sound takes on or off"},
      {"sound", nullptr, 0, "on or off"},
      {"colour=red", nullptr, 0, "no setting is called 'colour' (settings: sound, volume,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto a = GrownUpSettings::ParseAssignment(c.text);
    if (c.key) {
      // Stops the test here on a null setting, because the next line reads through it.
      ASSERT_TRUE(a.setting);
      EXPECT_STREQ(a.setting->key, c.key);
      EXPECT_EQ(a.value, c.value);
      EXPECT_EQ(a.error, "");
    } else {
      EXPECT_FALSE(a.setting);
      // A fragment is looked for, not the whole line, so the message may gain words around it; the
      // full error is printed when the search fails.
      EXPECT_NE(a.error.find(c.error), std::string::npos) << a.error;
    }
  }
}

TEST(GrownUpSettings, TheRoundStaysAsItWasUntilAGrownUpSetsSomething) {
  test::TestEngine t;
  EXPECT_EQ(GrownUpSettings::Get(*t.store, setting::kRelaxedRound), 0);
  EXPECT_EQ(GrownUpSettings::Get(*t.store, setting::kReviewMissed), 0);
  EXPECT_EQ(GrownUpSettings::Get(*t.store, setting::kBubbleSpeed), 100);
  // With nothing stored the factor must be exactly 1, so an untouched game plays at its full
  // loudness.
  EXPECT_EQ(GrownUpSettings::SoundVolume(*t.store), 1.0f);
  GrownUpSettings::Set(*t.store, setting::kVolume, 40);
  // The volume is a percentage: 40 becomes 40 / 100 = 0.4.
  EXPECT_FLOAT_EQ(GrownUpSettings::SoundVolume(*t.store), 0.4f);
  GrownUpSettings::Set(*t.store, setting::kSound, 0);
  // The stored volume is still 40 here, so the off switch outranks it: 0, not 0.4.
  EXPECT_EQ(GrownUpSettings::SoundVolume(*t.store), 0.0f);
}

TEST(GrownUpSettings, AStoredValueOutOfRangeReadsAsTheDefaultAndStaysStored) {
  test::TestEngine t;
  // Goes straight to the store, so Get meets a number above 50, the highest that relaxed_equations
  // takes.
  t.store->SetInt(setting::kRelaxedEquations, 500);
  // A word where a number belongs has to end in the default as well, not in 0.
  t.store->SetString(setting::kBubbleSpeed, "fast");
  EXPECT_EQ(GrownUpSettings::Get(*t.store, setting::kRelaxedEquations, &t.log), 20);
  EXPECT_EQ(GrownUpSettings::Get(*t.store, setting::kBubbleSpeed, &t.log), 100);
  // Get must not repair what it finds: the odd value stays in the store after the default was
  // handed out.
  EXPECT_EQ(t.store->GetInt(setting::kRelaxedEquations), 500);
  int errors = 0;
  // The comparison adds 0 or 1 for each line, so two bad values must give exactly two messages.
  for (const auto& line : t.log.Lines()) errors += line.text.find("using its default") != std::string::npos;
  EXPECT_EQ(errors, 2);
}

TEST(GrownUpSettings, TheDumpListsEverySettingSortedWithStoredValuesFirstHand) {
  test::TestEngine t;
  // This key is no grown-up setting, yet it must turn up in sorted place among them.
  t.store->SetInt("counter", 3);
  GrownUpSettings::Set(*t.store, setting::kVolume, 30);
  // Takes what the store holds and fills in the settings that are absent, so volume keeps its 30
  // while bubble_speed appears as 100.
  const auto all = GrownUpSettings::WithDefaults(t.store->All());
  std::vector<std::string> lines;
  for (const auto& e : all) lines.push_back(e.key + "=" + e.value);
  // The whole list is compared, so a new setting needs its key and default added here in sorted
  // place.
  EXPECT_EQ(lines, (std::vector<std::string>{"bubble_speed=100", "calm_screens=0", "counter=3", "fluent_seconds_grades_1_2=6",
                                             "fluent_seconds_grades_3_4=3", "language=0", "practice_focus_from=0",
                                             "practice_focus_to=0", "practice_plan=0", "read_aloud_grades_1_2=1", "read_aloud_grades_3_4=0",
                                             "relaxed_equations=20", "relaxed_round=0", "review_missed=0", "sound=1",
                                             "voice_volume=100", "volume=30", "waiting_buckets=0"}));
}

TEST(GrownUpSettings, TheSoundSettingsReachEveryClip) {
  // Stands in for the sound device and notes each clip with the volume that reached it.
  struct Heard : AudioOut {
    void Play(const std::string& clip, float volume) override { played.push_back({clip, volume}); }
    std::vector<std::pair<std::string, float>> played;
  } out;
  test::TestEngine t;
  t.engine->audio = &out;
  AudioSource* source = nullptr;
  t.Run([&source](Scene& scene) { source = &scene.CreateObject("Speaker").Add<AudioSource>(); });
  GrownUpSettings::Set(*t.store, setting::kVolume, 50);
  // The engine works from its own copy of the factor, so this is repeated after each Set.
  t.engine->soundVolume = GrownUpSettings::SoundVolume(*t.store);
  source->PlayOneShot("pop", 0.8f);
  GrownUpSettings::Set(*t.store, setting::kSound, 0);
  t.engine->soundVolume = GrownUpSettings::SoundVolume(*t.store);
  source->PlayOneShot("pop");
  ASSERT_EQ(out.played.size(), 1u) << "sound off plays nothing";
  // The clip's own volume is multiplied by the setting: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(out.played[0].second, 0.4f);
  EXPECT_EQ(source->PlayCount(), 2) << "the game still knows a sound was asked for";
  t.engine->audio = nullptr;
}

// What a grown-up types after --setting comes back in its error escaped, cut and on one line.
TEST(GrownUpSettings, ABadAssignmentIsEchoedPrintable) {
  // Puts an escape character, 5000 letters and a line break before the '=', so the unknown name
  // has something to escape, to cut and to keep on one line.
  const std::string typed = "\x1b[31m" + std::string(5000, 'k') + "\n=1";
  const std::string error = GrownUpSettings::ParseAssignment(typed).error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_EQ(error.find('\x1b'), std::string::npos);
  // The typed name alone has over 5000 characters, so a limit of 600 can hold just when it is cut.
  EXPECT_LT(error.size(), 600u) << error;
}

}  // namespace
}  // namespace ss
