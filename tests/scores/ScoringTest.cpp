// The high-score table's rules, through the Scoring component on a headless engine.
#include "scores/Scoring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "round/GameController.h"
#include "scores/ScoreTable.h"
#include "scores/StoredArrays.h"
#include "settings/GlobalVariables.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

using Scores = std::vector<std::int32_t>;
using Names = std::vector<std::string>;

// Builds a scene with one Scoring component, bound to the grade 3 multiplication keys, so a test
// can seed that table, enter a score and read back both the static lists and the stored arrays.
struct ScoringTest : ::testing::Test {
  ScoringTest() {
    Globals::Reset();
    // The scene builder has to run before the next line, because it is what sets the pointer. The
    // scene owns the component; the fixture only borrows it.
    t.Run([&](Scene& s) { scoring = &s.CreateObject("Scores").Add<Scoring>(); });
    // maxNum is the last index a table may use, not its size: 9 leaves room for ten entries, 2 for
    // three.
    scoring->maxNum = 9;
    scoring->chosenScoreNumber = "Scores3Mult";
    scoring->chosenScoreNames = "Names3Mult";
  }
  // The globals outlive the fixture, so the grade and operation a test chose are cleared for the
  // next one.
  ~ScoringTest() override { Globals::Reset(); }

  // Seeds the table through the same encoder the game's arrays use. A failed assertion returns
  // from Put only, so the calling test still continues.
  void Put(const Scores& scores, const Names& names) {
    ASSERT_TRUE(StoredArrays::WriteIntArray(*t.store, t.log, "Scores3Mult", scores));
    ASSERT_TRUE(StoredArrays::WriteTextArray(*t.store, t.log, "Names3Mult", std::span<const std::string>(names)));
  }
  Scores StoredScores() { return StoredArrays::ReadIntArray(*t.store, t.log, "Scores3Mult"); }
  Names StoredNames() { return StoredArrays::ReadTextArray(*t.store, t.log, "Names3Mult"); }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& l : t.log.Lines())
      if (l.level == Log::Level::Error) out.push_back(l.text);
    return out;
  }

  test::TestEngine t;
  Scoring* scoring = nullptr;
};

// Walks each grade and operation that has a table and expects both keys and one log line. The
// grade 2 subtraction keys end in the digit, unlike the others, so the key names can't be built
// from one pattern.
TEST_F(ScoringTest, ChoosesTheTableOfTheGradeAndOperation) {
  struct Case {
    int grade;
    bool add, sub, mult, div;
    const char* names;
    const char* scores;
    const char* tag;
  };
  const Case cases[] = {
      {1, 1, 0, 0, 0, "Names1Add", "Scores1Add", "1add"},    {1, 0, 1, 0, 0, "Names1Sub", "Scores1Sub", "1sub"},
      {2, 1, 0, 0, 0, "Names2Add", "Scores2Add", "2add"},    {2, 0, 1, 0, 0, "NamesSub2", "ScoresSub2", "2sub"},
      {3, 1, 0, 0, 0, "Names3Add", "Scores3Add", "3add"},    {3, 0, 1, 0, 0, "Names3Sub", "Scores3Sub", "3sub"},
      {3, 0, 0, 1, 0, "Names3Mult", "Scores3Mult", "3mult"}, {3, 0, 0, 0, 1, "Names3Div", "Scores3Div", "3div"},
      {4, 1, 0, 0, 0, "Names4Add", "Scores4Add", "4add"},    {4, 0, 1, 0, 0, "Names4Sub", "Scores4Sub", "4sub"},
      {4, 0, 0, 1, 0, "Names4Mult", "Scores4Mult", "4mult"}, {4, 0, 0, 0, 1, "Names4Div", "Scores4Div", "4div"},
      {3, 1, 0, 1, 0, "Names3Add", "Scores3Add", "3add"},  // two flags: the first row wins
      {4, 0, 1, 0, 1, "Names4Sub", "Scores4Sub", "4sub"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Globals::grade = c.grade;
    Globals::opAdd = c.add, Globals::opSub = c.sub, Globals::opMult = c.mult, Globals::opDiv = c.div;
    t.log.Clear();
    // Clearing both keys, like clearing the log above, keeps the previous case's result from
    // passing for this one.
    scoring->chosenScoreNames = scoring->chosenScoreNumber = "";
    scoring->ChooseScoringSystem();
    EXPECT_EQ(scoring->chosenScoreNames, c.names);
    EXPECT_EQ(scoring->chosenScoreNumber, c.scores);
    ASSERT_EQ(t.log.Lines().size(), 1u);
    EXPECT_EQ(t.log.Lines()[0].text, c.tag);
  }
}

// Covers an operation the grade has no table for, grades outside 1 to 4, and no operation at all.
// In each case the keys must keep their earlier values and nothing may be logged.
TEST_F(ScoringTest, WithoutATableTheKeysStayAndNothingIsStored) {
  const struct {
    int grade;
    bool add, sub, mult, div;
  } cases[] = {{1, 0, 0, 1, 0}, {2, 0, 0, 0, 1}, {0, 1, 0, 0, 0}, {5, 1, 0, 0, 0}, {3, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    Globals::grade = c.grade;
    Globals::opAdd = c.add, Globals::opSub = c.sub, Globals::opMult = c.mult, Globals::opDiv = c.div;
    t.log.Clear();
    scoring->chosenScoreNames = "editor names";
    scoring->chosenScoreNumber = "editor scores";
    scoring->ChooseScoringSystem();
    EXPECT_EQ(scoring->chosenScoreNames, "editor names");
    EXPECT_EQ(scoring->chosenScoreNumber, "editor scores");
    EXPECT_TRUE(t.log.Lines().empty());
  }
  scoring->chosenScoreNames = scoring->chosenScoreNumber = "";
  // With no key to store under, the score still enters the lists in memory, but the store stays
  // empty and one error is logged. The log was cleared in the last case, so that error comes from
  // this call.
  scoring->CheckScores(12, "Ann");
  EXPECT_EQ(Scoring::highScores, Scores{12});
  EXPECT_EQ(Scoring::scoreNames, Names{"Ann"});
  EXPECT_TRUE(t.store->All().empty());
  EXPECT_EQ(Errors().size(), 1u);
}

// Each case gives the stored table, the last index allowed, the new score and the expected result.
// In the first, 40 meets 50, 40, 40 and goes in at index 1, above its equals; that makes four
// entries, so the one at index 3 is dropped and C goes with it. A score below a full table is
// never inserted, so nothing is removed for it.
TEST_F(ScoringTest, PlacesTrimsAndStoresTheTable) {
  struct Case {
    const char* what;
    int maxNum;
    Scores stored;
    Names storedNames;
    int newScore;
    Scores scores;
    Names names;
    int removed;
    int goHere;
  };
  // In the out-of-order case 10, 50, 30 is sorted to 50, 30, 10 and 20 goes in at index 2. N goes
  // to index 2 of the unsorted names, giving A, B, N, C, so A now stands beside 50 instead of 10.
  const Case cases[] = {
      {"worked example: a tie enters above the older equal scores", 2, {50, 40, 40}, {"A", "B", "C"}, 40,
       {50, 40, 40}, {"A", "N", "B"}, 1, 0},
      {"worked example: lower than a full table", 2, {50, 40, 40}, {"A", "B", "C"}, 10, {50, 40, 40},
       {"A", "B", "C"}, 0, 0},
      {"empty table", 9, {}, {}, 0, {0}, {"N"}, 0, 0},
      {"equal to the lowest of a full table", 2, {50, 40, 30}, {"A", "B", "C"}, 30, {50, 40, 30},
       {"A", "B", "N"}, 1, 0},
      {"lower than every entry of a table that is not full", 9, {50, 40}, {"A", "B"}, 10, {50, 40, 10},
       {"A", "B", "N"}, 0, 1},
      {"lower than every entry of a table with room for one more", 2, {50, 40}, {"A", "B"}, 10, {50, 40, 10},
       {"A", "B", "N"}, 0, 1},
      {"highest", 2, {50, 40, 30}, {"A", "B", "C"}, 99, {99, 50, 40}, {"N", "A", "B"}, 1, 0},
      {"negative scores order like any other", 9, {0, -5}, {"A", "B"}, -3, {0, -3, -5}, {"A", "N", "B"}, 0, 0},
      {"stored out of order: scores sorted, names kept in stored order", 9, {10, 50, 30}, {"A", "B", "C"}, 20,
       {50, 30, 20, 10}, {"A", "B", "N", "C"}, 0, 0},
      {"maxNum lowered since the table was stored", 2, {50, 40, 30, 20, 10}, {"A", "B", "C", "D", "E"}, 5,
       {50, 40, 30}, {"A", "B", "C"}, 2, 0},
      {"a full table of ten", 9, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
       {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, 55, {100, 90, 80, 70, 60, 55, 50, 40, 30, 20},
       {"a", "b", "c", "d", "e", "N", "f", "g", "h", "i"}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Put replaces the table the previous case left behind. The log is cleared after it, so the
    // counts below cover CheckScores alone.
    Put(c.stored, c.storedNames);
    t.log.Clear();
    scoring->maxNum = c.maxNum;
    scoring->CheckScores(c.newScore, "N");
    EXPECT_EQ(Scoring::highScores, c.scores);
    EXPECT_EQ(Scoring::scoreNames, c.names);
    EXPECT_EQ(StoredScores(), c.scores);
    EXPECT_EQ(StoredNames(), c.names);
    // One line is expected for each entry dropped: lowering maxNum to 2 on a table of five drops
    // two. The "go here" line is expected only when the score is appended below existing entries,
    // not when it starts an empty table.
    EXPECT_EQ(t.log.Count("removed"), c.removed);
    EXPECT_EQ(t.log.Count("go here"), c.goHere);
    EXPECT_EQ(t.log.Count("fckn empty"), c.stored.empty() ? 1 : 0);
    EXPECT_TRUE(t.log.Contains("tolisted"));
  }
}

// The round controller's second way in: through the table of the object tagged "Main Camera".
TEST_F(ScoringTest, TheRoundControllerSendsItsScoreToTheTableTaggedMainCamera) {
  GameObject& round = t.scene().CreateObject("Round");
  auto& controller = round.Add<GameController>();
  controller.playerName = "Ivo";
  // No object carries the tag yet, so the score is reported in the log and goes nowhere.
  controller.SendScore(30);
  EXPECT_TRUE(Scoring::highScores.empty());
  EXPECT_TRUE(t.log.Contains(
      "GameController: no high-score table on an object tagged 'Main Camera'; the score 30 is not recorded"));

  // The same controller finds the table once the tag is set, so an earlier failed lookup must not
  // be remembered.
  scoring->Object().tag = "Main Camera";
  controller.SendScore(30);
  EXPECT_EQ(Scoring::highScores, Scores{30});
  EXPECT_EQ(StoredNames(), Names{"Ivo"});
}

TEST_F(ScoringTest, NamesAreStoredAsTyped) {
  const std::string grin = "\xF0\x9F\x98\x80";
  const Names typed = {"", "A|B", grin + "Mia" + grin, std::string(255, 'z')};
  // All four scores are equal and each newcomer goes above its equals, so the names come back in
  // reverse order of entry. The last name is 255 characters, the longest a stored array accepts.
  for (const std::string& name : typed) scoring->CheckScores(7, name);
  EXPECT_EQ(StoredNames(), (Names{std::string(255, 'z'), grin + "Mia" + grin, "A|B", ""}));
  EXPECT_EQ(StoredScores(), (Scores{7, 7, 7, 7}));
  EXPECT_TRUE(Errors().empty());
}

// A name the names write refuses must not leave the new scores behind.
TEST_F(ScoringTest, ATableIsStoredWholeOrNotAtAll) {
  Put({50, 40}, {"A", "B"});
  const std::string scoresBefore = t.store->GetString("Scores3Mult");
  const std::string namesBefore = t.store->GetString("Names3Mult");
  // The scores array is written first and would go in; the names array is refused.
  ScoreTable table;
  // Both arrays have three entries, so the 256-character name is the only reason for the refusal.
  table.scores = {50, 45, 40};
  table.names = {"A", std::string(256, 'x'), "B"};
  EXPECT_FALSE(table.Store(*t.store, t.log, "Scores3Mult", "Names3Mult"));
  // The raw stored texts are compared, so even a rewrite that decodes to the same table would show
  // if its text differed.
  EXPECT_EQ(t.store->GetString("Scores3Mult"), scoresBefore);
  EXPECT_EQ(t.store->GetString("Names3Mult"), namesBefore);
  EXPECT_TRUE(t.log.Contains("Strings cannot be longer than 255 characters when setting Names3Mult"));
}

// The scores decide the table's length: missing names are filled with empty ones and surplus names
// are cut. With one score and the names A, B, C, only A stays, and entering 5 gives 50, 5 beside
// A, N. Unreadable scores count as none, so their names go too.
TEST_F(ScoringTest, ArraysOfDifferentLengthsAreRepairedAndTheOldValueKept) {
  struct Case {
    const char* what;
    std::string scores;  // stored texts, "" for a missing key
    std::string names;
    Scores wantScores;
    Names wantNames;
    std::vector<const char*> keptAside;  // keys whose old value is kept under key + ".damaged"
  };
  const std::string s504030 = StoredArrays::EncodeIntArray(Scores{50, 40, 30});
  const Case cases[] = {
      {"damaged names: the scores keep empty names", s504030, "garbage", {50, 40, 30, 5}, {"", "", "", "N"},
       {"Names3Mult"}},
      {"fewer names than scores", s504030, "AwEB|AB", {50, 40, 30, 5}, {"A", "B", "", "N"}, {"Names3Mult"}},
      {"missing names", s504030, "", {50, 40, 30, 5}, {"", "", "", "N"}, {}},
      {"more names than scores", StoredArrays::EncodeIntArray(Scores{50}), "AwEBAQ==|ABC", {50, 5}, {"A", "N"},
       {"Names3Mult"}},
      {"damaged scores: no score, so no names", "AQID", "AwEBAQ==|ABC", {5}, {"N"},
       {"Scores3Mult", "Names3Mult"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one store. A ".damaged" copy left by an earlier case would make the check
    // below see a value this case never kept.
    for (const char* key : {"Scores3Mult", "Names3Mult", "Scores3Mult.damaged", "Names3Mult.damaged"})
      t.store->DeleteKey(key);
    if (!c.scores.empty()) t.store->SetString("Scores3Mult", c.scores);
    if (!c.names.empty()) t.store->SetString("Names3Mult", c.names);
    t.log.Clear();
    // 5 is lower than every stored score, so N lands at the end, and its place shows whether the
    // names were first brought to the scores' length.
    scoring->CheckScores(5, "N");
    EXPECT_EQ(StoredScores(), c.wantScores);
    EXPECT_EQ(StoredNames(), c.wantNames);
    // An error is expected even when the names are simply missing, although there is then no old
    // value to keep.
    EXPECT_FALSE(Errors().empty());
    for (const char* key : {"Scores3Mult", "Names3Mult"}) {
      // Turning k into a std::string compares the characters; two const char pointers would be
      // compared by address.
      const bool kept = std::find_if(c.keptAside.begin(), c.keptAside.end(),
                                     [&](const char* k) { return std::string(k) == key; }) != c.keptAside.end();
      const std::string old = std::string(key) == "Scores3Mult" ? c.scores : c.names;
      // Checked both ways: a repaired key must have its copy, and a key that was sound or missing
      // must not have one.
      EXPECT_EQ(t.store->HasKey(std::string(key) + ".damaged"), kept) << key;
      if (kept) {
        EXPECT_EQ(t.store->GetString(std::string(key) + ".damaged"), old) << key;
      }
    }
  }
}

}  // namespace
}  // namespace ss
