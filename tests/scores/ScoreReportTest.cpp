/*
 * Fills an in-memory settings store, has PrintScores write to a string stream and compares the
 * whole text. The first test mixes sound tables with damaged and incomplete ones and compares the
 * store's entries before and after the call. The second pins that an empty store gives no output.
 */
#include "scores/ScoreReport.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "scores/StoredArrays.h"

namespace ss {
namespace {

TEST(ScoreReport, PrintsEveryRowOfEveryStoredTableAndWritesNothing) {
  Log log;
  log.SetEcho(false);
  auto store = SettingsStore::InMemory(log);
  // ASSERT_TRUE needs a function that returns void; when it fails it leaves only this lambda and
  // the test goes on.
  const auto put = [&](const char* scoresKey, std::vector<std::int32_t> scores, const char* namesKey,
                       std::vector<std::string> names) {
    ASSERT_TRUE(StoredArrays::WriteIntArray(*store, log, scoresKey, scores));
    ASSERT_TRUE(StoredArrays::WriteTextArray(*store, log, namesKey, std::span<const std::string>(names)));
  };
  put("Scores4Div", {12}, "Names4Div", {"Zoe"});
  put("ScoresSub2", {30, 50}, "NamesSub2", {"Ann", "Bo|b"});  // stored out of order
  put("Scores1Add", {7, 3}, "Names1Add", {"", "Kim"});
  store->SetString("Scores3Mult", "AQID");  // damaged: the names go without their scores
  put("Scores3Add", {9}, "Names3Add", {});   // a score whose name is missing
  store->SetString("Names3Mult", "AwEB|AB");
  put("RelaxedScores1Add", {400}, "RelaxedNames1Add", {"Liv"});  // a relaxed round's table
  const auto before = store->All();

  std::ostringstream out;
  PrintScores(*store, out);
  // Tables come out by grade whatever order they were stored in, the relaxed one last. Scores are
  // sorted while names keep their places, so Ann, stored beside 30, prints with 50.
  EXPECT_EQ(out.str(),
            "1\tAddition\t1\t\t7\n"
            "1\tAddition\t2\tKim\t3\n"
            "2\tSubtraction\t1\tAnn\t50\n"
            "2\tSubtraction\t2\tBo|b\t30\n"
            "3\tAddition\t1\t\t9\n"
            "4\tDivision\t1\tZoe\t12\n"
            "1\tAddition (relaxed)\t1\tLiv\t400\n");
  const auto after = store->All();
  // Stops here on a size mismatch, since the loop indexes both lists.
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].key, before[i].key);
    EXPECT_EQ(after[i].value, before[i].value);
  }
}

TEST(ScoreReport, NothingStoredPrintsNothing) {
  Log log;
  log.SetEcho(false);
  auto store = SettingsStore::InMemory(log);
  std::ostringstream out;
  PrintScores(*store, out);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace ss
