// The game's texts in the player's language: choosing the language, the catalogues, placeholders.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Language.h"
#include "platform/core/Log.h"
#include "platform/core/Translate.h"

namespace ss {
namespace {

// The process's language is global (gettext's), so every test puts English back.
struct TranslateTest : ::testing::Test {
  void SetUp() override {
    log.SetEcho(false);
    log.SetCapture(true);
    // Clears the locale of the machine running the tests, so that a test sees just the variables
    // it sets itself.
    for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(v);
  }
  // Names English outright, so the variables a test leaves set have no say in the choice.
  void TearDown() override { Language::Choose("en", "", log); }
  Log log;
};

TEST(Fill, PutsArgumentsWhereTheLanguageWantsThem) {
  EXPECT_EQ(Fill("{0} times {1} equals", {"7", "8"}), "7 times 8 equals");
  EXPECT_EQ(Fill("{1} ← {0}", {"a", "b"}), "b ← a");
  EXPECT_EQ(Fill("{0}{0}", {"x"}), "xx");
  // With one argument there is nothing for {2}: it stays as written, as do a name that is not a
  // number and a brace that never closes.
  EXPECT_EQ(Fill("{2} and {x} and {", {"a"}), "{2} and {x} and {");
  EXPECT_EQ(Fill("", {"a"}), "");
}

// The encoding and the @ suffix do not matter, and a region the game lacks still finds its
// language, as pt_PT finds pt_BR. A locale with no match, such as ja_JP, gives an empty code.
TEST(Language, LocaleNamesMapToTheGamesLanguages) {
  const struct {
    const char* locale;
    const char* code;
  } cases[] = {{"de_AT.UTF-8", "de"}, {"de", "de"},         {"pt_BR.UTF-8", "pt_BR"}, {"pt_PT", "pt_BR"},
               {"uk_UA@euro", "uk"},  {"en_GB.UTF-8", "en"}, {"C", ""},                {"POSIX", ""},
               {"C.UTF-8", ""},       {"ja_JP", ""},         {"", ""},                 {"el_GR", "el"}};
  for (const auto& c : cases) EXPECT_EQ(Language::CodeFor(c.locale), c.code) << c.locale;
}

TEST(Language, VoicesAreChosenByTheLanguagesTag) {
  const struct {
    const char* code;
    const char* tag;
  } cases[] = {{"pt_BR", "pt-BR"}, {"de", "de"}, {"uk", "uk"}, {"pseudo", "en"}, {"", "en"}, {"en", "en"}};
  for (const auto& c : cases) EXPECT_EQ(Language::Tag(c.code), c.tag) << c.code;
}

TEST_F(TranslateTest, TheFlagWinsThenLanguageThenTheLocale) {
  setenv("LANG", "fr_FR.UTF-8", 1);
  EXPECT_EQ(Language::Choose("", "", log), "fr");
  EXPECT_STREQ(Tr("Play"), "Jouer");
  // LANG still says fr_FR, but this list goes before it: ja is passed over, and nl stands ahead of
  // de.
  setenv("LANGUAGE", "ja:nl:de", 1);  // the first the game has
  EXPECT_EQ(Language::Choose("", "", log), "nl");
  EXPECT_STREQ(Tr("Play"), "Spelen");
  // Both variables are still set here, and the flag overrides them.
  EXPECT_EQ(Language::Choose("uk", "", log), "uk");
  EXPECT_STREQ(Tr("Play"), "Грати");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TranslateTest, WhatCannotBeShownFallsBackWithOneLine) {
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(Language::Choose("klingon", "", log), "de");  // an unknown flag: the system's
  EXPECT_TRUE(log.Contains("--lang: no texts in 'klingon'; using the system's language"));
  EXPECT_EQ(Language::Choose("el", "/nonexistent", log), "en");  // no catalogue: English
  EXPECT_TRUE(log.Contains("language: no catalogue for 'el' in '/nonexistent'; showing English"));
  // Without a catalogue Tr hands back the very text it was asked for, which is the English one.
  EXPECT_STREQ(Tr("Play"), "Play");
  EXPECT_STREQ(Tr("A text nobody marked"), "A text nobody marked");
  EXPECT_STREQ(Tr(""), "");  // never gettext's header
}

}  // namespace
}  // namespace ss
