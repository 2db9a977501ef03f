#pragma once
// Every high-score table full, each entry named after its table, for tests that damage a store
// and check that no score left it.
#include <string>

#include "scores/ScoreTable.h"

namespace ss::test {

inline ScoreTable FullScores(const ScoreTable::Keys& keys) {
  ScoreTable t;
  for (int k = 0; k < 10; ++k) {
    t.scores.push_back(990 - 37 * k);
    t.names.push_back("Kid" + std::to_string(k) + keys.tag);
  }
  return t;
}

}  // namespace ss::test
