// The hand-in file and the class sheet: what a child's file holds is what their record says, a
// class of them merges cell for cell, and a file that is not a good hand-in is named and left out
// while the others are merged.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "learning/ClassSheet.h"
#include "learning/HandIn.h"
#include "learning/LocalTime.h"

namespace ss {
namespace {

// kStart is 08:00 UTC on 2027-01-15. Every record and every time a hand-in is made is counted from
// it, so no result hangs on the day the tests run.
constexpr std::int64_t kStart = 1'800'000'000, kDay = 24 * 3600;

// A year of a child's rounds: about five a week, grade 3, multiplication and some addition; some
// answers missed, some let pass, thinking times spread over 0.5 to 9 s.
std::vector<AnswerRecord> AYearOf(unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<AnswerRecord> out;
  std::int64_t round = 0;
  for (int day = 0; day < 365; ++day) {
    // Two days in seven are skipped, which leaves about 260 rounds of 14 answers.
    if (rng() % 7 >= 5) continue;
    ++round;
    // The 14 answers are 9 s apart, so a round spans 117 s, from 23:00:00 to 23:01:57 UTC.
    const std::int64_t start = kStart + day * kDay + 15 * 3600;
    for (int i = 0; i < 14; ++i) {
      AnswerRecord r;
      r.time = start + i * 9;
      r.grade = 3;
      r.op = rng() % 4 ? Operation::Mul : Operation::Add;
      r.first = static_cast<int>(rng() % 11);
      r.second = static_cast<int>(rng() % 11);
      r.right = rng() % 5 != 0;
      // Drawn apart from right, so a record can be both right and passed. Whoever counts right
      // answers has to leave the passed ones out.
      r.passed = rng() % 20 == 0;
      r.answer = r.op == Operation::Mul ? r.first * r.second : r.first + r.second;
      // A wrong answer is one too many: 3 x 4 is recorded as 13.
      if (!r.right) ++r.answer;
      r.seconds = 2 + static_cast<float>(rng() % 900) / 100;
      // A passed answer, and about one in ten of the others, keeps the record's default thinking
      // time, so the medians also meet records where none was set. For a passed answer the second
      // draw is not made at all.
      if (!r.passed && rng() % 10) {
        r.thinkSeconds = 0.5f + static_cast<float>(rng() % 850) / 100;
        r.travelSeconds = 0.25f;
      }
      r.round = round;
      out.push_back(r);
    }
  }
  return out;
}

std::string Nickname(int i) { return "Child " + std::to_string(i + 1); }

TEST(HandIn, ThirtyChildrenAYearEachMakeAClassSheetWhoseEveryCellIsTheirRecords) {
  // The same fluency makes the files and works out the expected states below. With two different
  // ones the cells could differ though the merge was right.
  const FactFluency fluency(6, 3);
  std::vector<std::vector<AnswerRecord>> records;
  std::vector<HandInFile> files;
  for (int i = 0; i < 30; ++i) {
    records.push_back(AYearOf(static_cast<unsigned>(100 + i)));
    // Made on day 400, after the last possible round on day 364.
    const HandIn h = MakeHandIn(records.back(), Nickname(i), "3C", fluency, kStart + 400 * kDay);
    files.push_back({Nickname(i) + ".txt", WriteHandIn(h)});
    const HandInRead back = ReadHandIn(files.back().bytes);
    ASSERT_TRUE(back.handIn) << back.error;
    EXPECT_EQ(*back.handIn, h) << "the file reads back as it was made";
  }
  const ClassSheet sheet = MergeHandIns(files);
  EXPECT_TRUE(sheet.refused.empty());
  ASSERT_EQ(sheet.children.size(), 30u);
  int cells = 0;
  for (std::size_t c = 0; c < sheet.children.size(); ++c) {
    // The child is found by name, not by place in the sheet. "Child " is six characters, so "Child
    // 12" gives 12 and index 11.
    const int i = std::stoi(sheet.children[c].nickname.substr(6)) - 1;
    const auto& mine = records[static_cast<std::size_t>(i)];
    EXPECT_EQ(sheet.children[c].classCode, "3C");
    EXPECT_EQ(sheet.LastDay(c), FormatLocalTime(mine.back().time, "%Y-%m-%d"));
    std::set<std::string> days;
    for (const AnswerRecord& r : mine) days.insert(FormatLocalTime(r.time, "%Y-%m-%d"));
    EXPECT_EQ(sheet.children[c].days.size(), days.size());
    // AYearOf makes no subtraction, so all of those cells must come out untried.
    for (const Operation op : {Operation::Add, Operation::Mul, Operation::Sub}) {
      const auto facts = fluency.Facts(mine, op);
      for (int a = 0; a <= 10; ++a)
        for (int b = 0; b <= 10; ++b, ++cells) {
          const auto found = facts.find({a, b});
          // A fact missing from the map was never asked, which the sheet must show as untried.
          const FactState expected = found == facts.end() ? FactState::Untried : found->second.state;
          ASSERT_EQ(sheet.StateOf(c, op, a, b), expected) << Nickname(i) << " " << OperationName(op) << " " << a << "," << b;
        }
    }
    // Tries and right answers are counted again straight from the records, without the help of
    // FactFluency.
    for (const HandInFact& f : sheet.children[c].facts) {
      int tries = 0, right = 0;
      for (const AnswerRecord& r : mine)
        if (r.op == f.op && r.first == f.first && r.second == f.second) {
          ++tries;
          right += r.right && !r.passed;
        }
      ASSERT_EQ(f.tries, tries);
      ASSERT_EQ(f.right, right);
      // at() throws when the records hold no such fact, so a fact made up in the file fails here.
      const float median = fluency.Facts(mine, f.op).at({f.first, f.second}).medianThink;
      // Leaves room for a median kept to two decimals, which is at most 0.005 off.
      ASSERT_NEAR(f.medianThink, median, 0.006f);
    }
  }
  // 11 x 11 facts, 3 operations and 30 children make 10,890 cells, which shows that no loop was
  // cut short.
  EXPECT_EQ(cells, 30 * 3 * 121);
  // The weakest facts are those the most children have not yet got.
  const auto weakest = sheet.Weakest(5);
  ASSERT_EQ(weakest.size(), 5u);
  for (const WeakFact& w : sheet.Facts()) EXPECT_LE(w.notYet, weakest.front().notYet);
  int notYet = 0;
  for (std::size_t c = 0; c < 30; ++c) notYet += sheet.StateOf(c, weakest[0].op, weakest[0].first, weakest[0].second) == FactState::NotYet;
  EXPECT_EQ(weakest[0].notYet, notYet);
}

TEST(HandIn, ABadFileAmongGoodOnesIsNamedInOneLineAndTheRestMerged) {
  const FactFluency fluency;
  const std::string good = WriteHandIn(MakeHandIn(AYearOf(1), "Ann", "3C", fluency, kStart + 400 * kDay));
  const std::string other = WriteHandIn(MakeHandIn(AYearOf(2), "Bo", "3C", fluency, kStart + 400 * kDay));
  std::string flipped = good;
  // One bit changes and the length stays, so the file is not short and only its check can tell. A
  // 5, for example, would become a 1.
  flipped[flipped.size() / 2] ^= 0x04;
  std::string future = good;
  // The first field of 1 that ends a line becomes 2, but the check is not written anew. The
  // expected message therefore needs the reader to look at the version before the check.
  future.replace(future.find("\t1\n"), 3, "\t2\n");
  const struct {
    const char* name;
    std::string bytes;
    const char* why;
  } bad[] = {
      {"cut.txt", good.substr(0, good.size() * 2 / 3), "damaged: cut short"},
      {"cut-at-check.txt", good.substr(0, good.size() - 5), "damaged: cut short"},
      {"flipped.txt", flipped, "damaged: its check does not match"},
      {"foreign.csv", "time,grade,operation\n2026-12-23T18:05:05,3,mul\n", "not a hand-in file"},
      {"empty.txt", "", "not a hand-in file"},
      {"future.txt", future, "made by a newer game (version 2"},
  };
  for (const auto& b : bad) {
    // The bad file stands between the good ones, so Bo is merged only if the work goes on after a
    // refusal.
    const ClassSheet sheet = MergeHandIns({{"ann.txt", good}, {b.name, b.bytes}, {"bo.txt", other}});
    ASSERT_EQ(sheet.refused.size(), 1u) << b.name;
    // rfind from position 0 asks whether the line starts with this text. What follows is left
    // free, which is why the version's bracket stays open in the table.
    EXPECT_EQ(sheet.refused[0].rfind(std::string(b.name) + ": " + b.why, 0), 0u) << sheet.refused[0];
    EXPECT_EQ(sheet.refused[0].find('\n'), std::string::npos);
    ASSERT_EQ(sheet.children.size(), 2u) << b.name;
    EXPECT_EQ(sheet.children[0].nickname, "Ann");
    EXPECT_EQ(sheet.children[1].nickname, "Bo");
  }
}

TEST(HandIn, AChildHandedInTwiceCountsOnceTheLaterFile) {
  const FactFluency fluency;
  const auto year = AYearOf(3);
  const std::vector<AnswerRecord> half(year.begin(), year.begin() + static_cast<std::ptrdiff_t>(year.size() / 2));
  const HandIn earlier = MakeHandIn(half, "Ann", "3C", fluency, kStart + 200 * kDay);
  const HandIn later = MakeHandIn(year, "Ann", "3C", fluency, kStart + 400 * kDay);
  // Another class's Ann is another child.
  const HandIn elsewhere = MakeHandIn(half, "Ann", "4A", fluency, kStart + 100 * kDay);
  // Both orders are tried, so the later hand-in must win by when it was made and not by its place
  // among the files.
  for (const bool laterFirst : {false, true}) {
    std::vector<HandInFile> files = {{"a", WriteHandIn(earlier)}, {"b", WriteHandIn(later)}, {"c", WriteHandIn(elsewhere)}};
    if (laterFirst) std::swap(files[0], files[1]);
    const ClassSheet sheet = MergeHandIns(files);
    ASSERT_EQ(sheet.children.size(), 2u);
    EXPECT_EQ(sheet.children[0].classCode, "3C");
    EXPECT_EQ(sheet.children[0], later);
    EXPECT_EQ(sheet.children[1].classCode, "4A");
  }
}

TEST(HandIn, NicknameAndClassCodeStayOneFieldAndTheCodeIsCut) {
  EXPECT_EQ(CutClassCode("3C\tnorth\nwing"), "3C north wing");
  // Each of these letters takes two bytes in UTF-8, so a cut at an odd byte would leave half a
  // letter.
  EXPECT_EQ(CutClassCode("ααααααααααααααααααααααααααααα"), "αααααααααααααααααααααααα");
  // An empty record still makes a file that reads back.
  const HandIn h = MakeHandIn({}, "Ann\tB", "x\ny", FactFluency(), kStart);
  const HandInRead back = ReadHandIn(WriteHandIn(h));
  ASSERT_TRUE(back.handIn) << back.error;
  EXPECT_EQ(back.handIn->nickname, "Ann B");
  EXPECT_EQ(back.handIn->classCode, "x y");
}

}  // namespace
}  // namespace ss
