/*
 * Finds, loads, repairs and stores the high-score tables. A constant list ties each grade and
 * operation to its store keys. Load turns two stored arrays into parallel vectors and remembers
 * the raw text of what it could not take over whole; Store writes that text beside the new arrays.
 * To keep the old values, call Store on the object that Load returned, not on a fresh one.
 */
#include "scores/ScoreTable.h"

#include <algorithm>
#include <array>
#include <functional>

#include "platform/core/Translate.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "scores/StoredArrays.h"

namespace ss {

namespace {

using Op = ScoreTable::Operation;

// Relaxed rounds' tables sit under the same keys with "Relaxed" in front, in the same stored form.
constexpr std::array<ScoreTable::Keys, 12> kTables{{
    {1, Op::Add, "Names1Add", "Scores1Add", "1add", "RelaxedNames1Add", "RelaxedScores1Add"},
    {1, Op::Sub, "Names1Sub", "Scores1Sub", "1sub", "RelaxedNames1Sub", "RelaxedScores1Sub"},
    {2, Op::Add, "Names2Add", "Scores2Add", "2add", "RelaxedNames2Add", "RelaxedScores2Add"},
    {2, Op::Sub, "NamesSub2", "ScoresSub2", "2sub", "RelaxedNamesSub2", "RelaxedScoresSub2"},
    {3, Op::Add, "Names3Add", "Scores3Add", "3add", "RelaxedNames3Add", "RelaxedScores3Add"},
    {3, Op::Sub, "Names3Sub", "Scores3Sub", "3sub", "RelaxedNames3Sub", "RelaxedScores3Sub"},
    {3, Op::Mult, "Names3Mult", "Scores3Mult", "3mult", "RelaxedNames3Mult", "RelaxedScores3Mult"},
    {3, Op::Div, "Names3Div", "Scores3Div", "3div", "RelaxedNames3Div", "RelaxedScores3Div"},
    {4, Op::Add, "Names4Add", "Scores4Add", "4add", "RelaxedNames4Add", "RelaxedScores4Add"},
    {4, Op::Sub, "Names4Sub", "Scores4Sub", "4sub", "RelaxedNames4Sub", "RelaxedScores4Sub"},
    {4, Op::Mult, "Names4Mult", "Scores4Mult", "4mult", "RelaxedNames4Mult", "RelaxedScores4Mult"},
    {4, Op::Div, "Names4Div", "Scores4Div", "4div", "RelaxedNames4Div", "RelaxedScores4Div"},
}};

constexpr const char* kAsideSuffix = ".damaged";

}  // namespace

std::span<const ScoreTable::Keys> ScoreTable::All() { return kTables; }

// When several flags are set, the order of the list decides: grade 3 with opAdd and opMult gives
// the addition table. Grade 1 with only opMult gives null. The pointer leads into the constant
// list, so it stays valid.
const ScoreTable::Keys* ScoreTable::Select(int grade, bool opAdd, bool opSub, bool opMult, bool opDiv) {
  for (const Keys& t : kTables) {
    const bool flag = t.operation == Op::Add ? opAdd : t.operation == Op::Sub ? opSub : t.operation == Op::Mult ? opMult : opDiv;
    if (t.grade == grade && flag) return &t;
  }
  return nullptr;
}

const char* ScoreTable::OperationName(Operation operation) {
  switch (operation) {
    case Op::Add: return Mark("Addition");
    case Op::Sub: return Mark("Subtraction");
    case Op::Mult: return Mark("Multiplication");
    case Op::Div: return Mark("Division");
  }
  // Reached only by a value that is none of the four enumerators.
  return "";
}

ScoreTable ScoreTable::Load(const SettingsStore& store, Log& log, const std::string& scoresKey,
                            const std::string& namesKey) {
  ScoreTable table;
  StoredArrays::Found scoresFound{}, namesFound{};
  table.scores = StoredArrays::ReadIntArray(store, log, scoresKey, &scoresFound);
  table.names = StoredArrays::ReadTextArray(store, log, namesKey, &namesFound);
  // Scoring::CheckScores inserts at the first entry that is not above the new score, which is the
  // right place only in a descending list.
  std::sort(table.scores.begin(), table.scores.end(), std::greater<>());

  // Remembers the raw stored text of a key once. The names key can come here twice, first as
  // damaged and then for a wrong count, and the search stops a second entry. A key that is absent
  // has no old value to keep.
  auto setAside = [&](const std::string& key) {
    for (const auto& [k, v] : table.setAside)
      if (k == key) return;
    if (!store.HasKey(key)) return;
    table.setAside.emplace_back(key, store.GetString(key));
  };
  // Load writes nothing, so the store still holds the old text when it is fetched here.
  if (scoresFound == StoredArrays::Found::Damaged) setAside(scoresKey);
  if (namesFound == StoredArrays::Found::Damaged) setAside(namesKey);

  const std::size_t nScores = table.scores.size(), nNames = table.names.size();
  // Two empty arrays also count as matching, so a table never played returns here without an error
  // line.
  if (nScores == nNames) return table;
  // Only damaged or foreign data gets here. Every position needs a name for the insertion, and
  // a score is what the child earned, so scores are kept and names are made to fit them.
  const std::string counts = "'" + namesKey + "' holds " + std::to_string(nNames) + " names for the " +
                             std::to_string(nScores) + " scores of '" + scoresKey + "'";
  log.Error("high scores: " + counts +
            (nNames < nScores ? "; the scores without a name get an empty name"
                              : "; the names without a score are set aside"));
  // Handles both cases: with 3 scores and 1 name it appends two empty names, with 1 score and 3
  // names it drops the last two.
  table.names.resize(nScores);
  setAside(namesKey);
  return table;
}

bool ScoreTable::Store(SettingsStore& store, Log& log, const std::string& scoresKey,
                       const std::string& namesKey) const {
  // Each failed write returns false from the callback, so the new arrays and the values set aside
  // stand or fall together.
  const bool stored = store.Transaction([&] {
    if (!StoredArrays::WriteIntArray(store, log, scoresKey, scores)) return false;
    if (!StoredArrays::WriteTextArray(store, log, namesKey, std::span<const std::string>(names))) return false;
    for (const auto& [key, value] : setAside)
      if (!store.SetString(key + kAsideSuffix, value)) return false;
    return true;
  });
  if (!stored) {
    log.Error("high scores: the table '" + scoresKey + "' / '" + namesKey +
              "' could not be stored; it stays as it was");
    return false;
  }
  // Logged only after the transaction has succeeded, since before that the copies might not exist.
  // The list is not cleared, so storing the same object again writes them again.
  for (const auto& [key, value] : setAside)
    log.Info("high scores: the old value of '" + key + "' is kept as '" + key + kAsideSuffix + "'");
  return true;
}

}  // namespace ss
