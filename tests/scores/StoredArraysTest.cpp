/*
 * Pins down the exact text in which integer and string arrays are kept in the settings store, and
 * how reads and writes treat values that break that form. The tests go both ways: they write an
 * array, compare the raw stored string and read it back, or they plant a raw string and see what a
 * read makes of it. The log is the second witness, since a good value must leave no error line and
 * a damaged one exactly one per read. Reads report Missing, Ok or Damaged through an optional out
 * parameter, and neither a failed read nor a refused write may change what is stored.
 */
#include "scores/StoredArrays.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace ss {
namespace {

using Found = StoredArrays::Found;

// Gives each test its own log and its own store, so keys and log lines never carry over from one
// test to the next.
struct Fixture : ::testing::Test {
  Fixture() {
    log.SetEcho(false);
    // Lines must be captured for Errors() and log.Lines() to have something to compare.
    log.SetCapture(true);
    store = SettingsStore::InMemory(log);
  }
  // Picks out the error lines in the order they were logged. Lines of other levels are dropped, so
  // a test that wants complete silence looks at log.Lines() instead.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& l : log.Lines())
      if (l.level == Log::Level::Error) out.push_back(l.text);
    return out;
  }
  // Declared before the store, which is created with this log: members are destroyed in reverse
  // order, so the log outlives the store.
  Log log;
  std::unique_ptr<SettingsStore> store;
};

using StoredIntArrays = Fixture;
using StoredTextArrays = Fixture;

const std::string kGrin = "\xF0\x9F\x98\x80";  // U+1F600: two UTF-16 code units
const std::string kEAcute = "\xC3\xA9";        // U+00E9: one

// Repeats whole strings, so n counts characters, not bytes: Repeat(kGrin, 128) is 512 bytes but
// 256 UTF-16 code units. A count of zero gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_F(StoredIntArrays, StoredTextIsExactlyTheKnownForm) {
  const struct {
    std::vector<std::int32_t> values;
    const char* text;
  } cases[] = {
      {{}, "AQ=="},
      {{42, 7}, "ASoAAAAHAAAA"},
      {{-1}, "Af////8="},
      {{INT32_MIN, INT32_MAX, 0x01020304}, "AQAAAID///9/BAMCAQ=="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(StoredArrays::WriteIntArray(*store, log, "Scores3Mult", c.values));
    EXPECT_EQ(store->GetString("Scores3Mult"), c.text);
    // Starts at a value the read must not leave behind, so the Ok below can only come from the
    // read itself.
    Found found = Found::Missing;
    EXPECT_EQ(StoredArrays::ReadIntArray(*store, log, "Scores3Mult", &found), c.values);
    EXPECT_EQ(found, Found::Ok);
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(StoredTextArrays, StoredTextIsExactlyTheKnownForm) {
  const struct {
    std::vector<std::string> entries;
    // A Base64 header, a "|", then the entries run together with nothing between them. Base64 has
    // no "|", so the first one ends the header; later ones belong to the entries, which are cut by
    // length alone. "Al|x" is therefore one entry of 4 units.
    std::string text;
  } cases[] = {
      {{}, "Aw==|"},
      {{"Ann", "Bo"}, "AwMC|AnnBo"},
      {{"", "Al|x"}, "AwAE|Al|x"},
      // Lengths count UTF-16 code units: the grin counts 2, e-acute 1, whatever their UTF-8 size.
      {{kGrin, "Z" + kEAcute + "o"}, "AwID|" + kGrin + "Z" + kEAcute + "o"},
      {{"|", "||"}, "AwEC|" + std::string("|||")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // These entries are plain strings and cannot be absent; the tests of refused writes pass
    // optional strings instead.
    ASSERT_TRUE(StoredArrays::WriteTextArray(*store, log, "Names3Mult", std::span<const std::string>(c.entries)));
    EXPECT_EQ(store->GetString("Names3Mult"), c.text);
    Found found = Found::Missing;
    EXPECT_EQ(StoredArrays::ReadTextArray(*store, log, "Names3Mult", &found), c.entries);
    EXPECT_EQ(found, Found::Ok);
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(StoredTextArrays, ReadIgnoresTextAfterTheLastEntry) {
  // The header asks for 3 and 2 units, which "AnnBo" uses up; " and more" is left over and is not
  // an error.
  store->SetString("Names1Add", "AwMC|AnnBo and more");
  EXPECT_EQ(StoredArrays::ReadTextArray(*store, log, "Names1Add"), (std::vector<std::string>{"Ann", "Bo"}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(StoredIntArrays, MissingKeyReadsEmptyWithoutALogLine) {
  Found found = Found::Ok;
  EXPECT_TRUE(StoredArrays::ReadIntArray(*store, log, "Scores1Add", &found).empty());
  EXPECT_EQ(found, Found::Missing);
  EXPECT_TRUE(StoredArrays::ReadTextArray(*store, log, "Names1Add", &found).empty());
  EXPECT_EQ(found, Found::Missing);
  // Stricter than Errors(): a key that was never written is a normal state, so no line of any
  // level is allowed.
  EXPECT_TRUE(log.Lines().empty());
}

// Every damaged value: one error line, an empty array, and the stored value left as it was.
TEST_F(StoredIntArrays, DamagedValuesReadEmptyAndStayStored) {
  const struct {
    bool text;  // read with the text-array read
    std::string stored;
    // The wording tells two failures apart. "Corrupt" means the shape is wrong: bad Base64, a bad
    // size or lengths that do not fit. "is not a" means the shape is readable but the tag is
    // another type's. Most arrays of the other kind fail on shape first, as "AwMC|AnnBo" does when
    // read as integers.
    std::string error;
  } cases[] = {
      {false, "AQIDBAUG", "Corrupt preference file for K"},  // 6 bytes: 1 + 5
      {false, "", "Corrupt preference file for K"},          // 0 bytes
      {false, "AwAAAAA=", "K is not a Int32 array"},         // 5 bytes, tag 3
      {false, "Aw==", "K is not a Int32 array"},
      {false, "AQ=", "Corrupt preference file for K"},  // not Base64
      {false, "A*==", "Corrupt preference file for K"},
      {false, " AQ==", "Corrupt preference file for K"},
      {false, "AwMC|AnnBo", "Corrupt preference file for K"},  // a text array
      {true, "AwMCAnnBo", "Corrupt preference file for K"},    // no "|"
      {true, "AwM|AnnBo", "Corrupt preference file for K"},    // "|" at position 3
      {true, "|", "Corrupt preference file for K"},
      {true, "ASoAAAAHAAAA", "Corrupt preference file for K"},  // an integer array
      {true, "AQ==|", "K is not a string array"},
      {true, "AwU=|abcd", "Corrupt preference file for K"},     // 5 units wanted, 4 left
      {true, "AwIF|abcd", "Corrupt preference file for K"},     // the first fits, the last does not
      {true, "AwMC*|AnnBo", "Corrupt preference file for K"},   // header not Base64
      {true, "AwE=|" + kGrin, "Corrupt preference file for K"},  // would split a surrogate pair
      {true, "AwE=|\xff", "Corrupt preference file for K"},      // not UTF-8
      {true, "AwE=|\xc3", "Corrupt preference file for K"},      // a character cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Without this, the error lines of earlier cases would be counted against this one.
    log.Clear();
    ASSERT_TRUE(store->SetString("K", c.stored));
    Found found = Found::Ok;
    // The two reads return different types, so only their emptiness is kept for the shared check.
    const bool empty = c.text ? StoredArrays::ReadTextArray(*store, log, "K", &found).empty()
                              : StoredArrays::ReadIntArray(*store, log, "K", &found).empty();
    EXPECT_TRUE(empty);
    EXPECT_EQ(found, Found::Damaged);
    EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
    EXPECT_EQ(store->GetString("K"), c.stored);
  }
}

TEST_F(StoredIntArrays, AValueOfAnotherTypeIsDamaged) {
  // The key exists but holds an integer, so both reads must call it damaged rather than missing,
  // with one error line each.
  store->SetInt("Scores1Add", 12);
  EXPECT_TRUE(StoredArrays::ReadIntArray(*store, log, "Scores1Add").empty());
  EXPECT_TRUE(StoredArrays::ReadTextArray(*store, log, "Scores1Add").empty());
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Corrupt preference file for Scores1Add",
                                                 "Corrupt preference file for Scores1Add"}));
  EXPECT_EQ(store->GetInt("Scores1Add"), 12);
}

TEST_F(StoredTextArrays, EntriesUpTo255CodeUnitsAreStored) {
  // The limit counts code units, not bytes: 127 grins and an "a" make 127 * 2 + 1 = 255 units in
  // 509 bytes, and 255 e-acutes take 510 bytes. Both are just within it.
  const std::vector<std::string> fits = {Repeat("a", 255), Repeat(kGrin, 127) + "a", Repeat(kEAcute, 255), ""};
  ASSERT_TRUE(StoredArrays::WriteTextArray(*store, log, "Names4Div", std::span<const std::string>(fits)));
  EXPECT_EQ(StoredArrays::ReadTextArray(*store, log, "Names4Div"), fits);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(StoredTextArrays, RefusedWritesLogAndKeepTheOldValue) {
  const struct {
    std::vector<std::optional<std::string>> entries;
    // The first bad entry in order decides the message: the first two cases hold the same two
    // faults in opposite order and expect different errors. The next two reach 256 units, by 128 *
    // 2 and by 254 + 2.
    std::string error;
  } cases[] = {
      {{"Ann", std::nullopt, Repeat("a", 256)}, "Can't save null entries in the string array when setting K"},
      {{"Ann", Repeat("a", 256), std::nullopt}, "Strings cannot be longer than 255 characters when setting K"},
      {{Repeat(kGrin, 128)}, "Strings cannot be longer than 255 characters when setting K"},
      {{Repeat("a", 254) + kGrin}, "Strings cannot be longer than 255 characters when setting K"},
      {{"Ann", "B\xffo"}, "Strings must be valid UTF-8 text when setting K"},
      {{"\xed\xa0\x80"}, "Strings must be valid UTF-8 text when setting K"},  // a lone surrogate
  };
  // A good value is stored first, so that a refused write which had already saved its leading
  // "Ann" would show up as a change.
  ASSERT_TRUE(store->SetString("K", "AwMC|AnnBo"));
  for (const auto& c : cases) {
    log.Clear();
    EXPECT_FALSE(StoredArrays::WriteTextArray(*store, log, "K", c.entries));
    EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
    EXPECT_EQ(store->GetString("K"), "AwMC|AnnBo");
  }
}

TEST_F(StoredTextArrays, AnEmptyEntryIsStoredWhereAnAbsentOneIsNot) {
  // An empty string is a real entry of length 0; only std::nullopt counts as absent and makes the
  // write fail.
  const std::vector<std::optional<std::string>> entries = {"", "x"};
  ASSERT_TRUE(StoredArrays::WriteTextArray(*store, log, "K", entries));
  EXPECT_EQ(store->GetString("K"), "AwAB|x");
}

}  // namespace
}  // namespace ss
