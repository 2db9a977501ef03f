// What the game says aloud, and for whom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/services/Speech.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"
#include "settings/GrownUpSettings.h"
#include "settings/ReadAloud.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

// Checks who hears the game's voice, how loudly, and in which words an equation is read. Heard
// takes the place of the speech output and records text and volume; the language goes in front of
// the text, so one string shows both. Grade and operation are program-wide values in Globals,
// which the tests set before they call ReadAloud or SpokenEquation and reset afterwards.
struct Heard : SpeechOut {
  void Say(const std::string& language, const std::string& text, float volume, bool) override {
    said.push_back(language + ": " + text);
    volumes.push_back(volume);
  }
  std::vector<std::string> said;
  std::vector<float> volumes;
};

TEST(ReadAloud, TheGrownUpsSettingsSayWhichGradesHearItAndHowLoud) {
  test::TestEngine t;
  Speech& voice = t.engine->Voice();
  Heard heard;
  voice.out = &heard;
  // Makes each utterance leave a "say:" line in the log, which the cases check beside what Heard
  // received.
  voice.logUtterances = true;
  voice.language = "fr";
  SettingsStore& store = t.engine->Store();
  // Nothing stored: grades 1 and 2 (and no grade yet) hear it, 3 and 4 do not.
  const struct {
    // Null leaves the setting unstored, so its default decides.
    const char* young;
    const char* older;
    int grade;
    bool heard;
  } cases[] = {{nullptr, nullptr, 0, true}, {nullptr, nullptr, 1, true}, {nullptr, nullptr, 2, true},
               {nullptr, nullptr, 3, false}, {nullptr, nullptr, 4, false}, {"off", nullptr, 1, false},
               {"off", nullptr, 0, false},     {nullptr, "on", 4, true},      {"off", "on", 2, false},
               {"off", "on", 3, true}};
  // Removes the stored values between cases, since an "off" left from one row would silence the
  // next.
  const auto forget = [&store] {
    for (const char* key : {setting::kReadAloudYoung, setting::kReadAloudOlder, setting::kVoiceVolume}) store.DeleteKey(key);
  };
  // The grade picks which of the two settings counts: with young off and older on, grade 2 hears
  // nothing and grade 3 does.
  for (const auto& c : cases) {
    forget();
    // Turns the words on and off into stored values by way of Find and Parse. Both results are
    // dereferenced unchecked, so the table may hold just known keys and words they accept.
    for (auto [key, value] : {std::pair{setting::kReadAloudYoung, c.young}, std::pair{setting::kReadAloudOlder, c.older}})
      if (value) GrownUpSettings::Set(store, key, *GrownUpSettings::Parse(*GrownUpSettings::Find(key), value));
    heard.said.clear();
    t.log.Clear();
    Globals::grade = c.grade;
    ReadAloud(*t.engine, "Juste !");
    EXPECT_EQ(heard.said.size(), c.heard ? 1u : 0u) << "grade " << c.grade;
    EXPECT_EQ(t.log.Contains("say: fr: Juste !"), c.heard) << "grade " << c.grade;
  }
  forget();
  Globals::grade = 1;
  heard.volumes.clear();
  ReadAloud(*t.engine, "Juste !");
  GrownUpSettings::Set(store, setting::kVoiceVolume, 40);
  ReadAloud(*t.engine, "Juste !");
  ReadAloud(*t.engine, "");
  // The first call has no stored volume and gives 1, the second 40 / 100 = 0.4; the empty text
  // adds no third entry.
  EXPECT_EQ(heard.volumes, (std::vector<float>{1.0f, 0.4f})) << "its own volume; nothing said for no text";
  Globals::Reset();
}

TEST(ReadAloud, TheEquationIsSpokenAsItBuilds) {
  // The numbers are passed as text and put into the sentence as they are, so 15 can stand as the
  // answer for all four operations.
  const struct {
    const char* op;
    const char* started;
    const char* whole;
    const char* answered;
  } cases[] = {{"add", "7 plus", "7 plus 8 equals", "7 plus 8 equals 15"},
               {"sub", "7 minus", "7 minus 8 equals", "7 minus 8 equals 15"},
               {"mul", "7 times", "7 times 8 equals", "7 times 8 equals 15"},
               {"div", "7 divided by", "7 divided by 8 equals", "7 divided by 8 equals 15"}};
  for (const auto& c : cases) {
    Globals::Reset();
    // Grade 4 has to offer all four operations for this table to run.
    ASSERT_TRUE(ChooseGradeAndOperation(4, c.op));
    EXPECT_EQ(SpokenEquation(std::string("7"), std::nullopt), c.started);
    // The word "equals" arrives with the second number, before there is an answer.
    EXPECT_EQ(SpokenEquation(std::string("7"), std::string("8")), c.whole);
    EXPECT_EQ(SpokenEquation(std::string("7"), std::string("8"), std::string("15")), c.answered);
    EXPECT_EQ(SpokenEquation(std::nullopt, std::nullopt), "");
  }
  Globals::Reset();
  EXPECT_EQ(SpokenEquation(std::string("7"), std::nullopt), "");  // no operation chosen
}

}  // namespace
}  // namespace ss
