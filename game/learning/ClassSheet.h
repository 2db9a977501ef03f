#pragma once
// A teacher's view of many hand-in files: children by facts, each cell the fact's state for that
// child, the class's weakest facts and each child's last day of play. The files are only read.
// A file that cannot be read (damaged, foreign, newer) is named in one line and the others are
// merged; the same child (nickname and class code) handed in twice counts once, the later file
// (by when it was made; the one named later when both were made at the same second).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "learning/HandIn.h"

namespace ss {

struct HandInFile {
  std::string name;   ///< as the teacher named it (shown in the line about it)
  std::string bytes;  ///< what it holds
};

struct WeakFact {
  Operation op = Operation::Add;
  int first = 0, second = 0;
  int notYet = 0;    ///< children for whom it is not yet
  int tried = 0;     ///< children who have tried it
  bool operator==(const WeakFact&) const = default;
};

struct ClassSheet {
  std::vector<HandIn> children;     ///< one per child, by nickname
  std::vector<std::string> refused; ///< "NAME: why", one per file not merged

  /// The state of a fact for child `i`: Untried when it never came.
  FactState StateOf(std::size_t i, Operation op, int first, int second) const;
  /// Every fact some child tried, by operation, then first, then second.
  std::vector<WeakFact> Facts() const;
  /// The `most` facts the most children have not yet got (ties: more tried first, then order).
  std::vector<WeakFact> Weakest(std::size_t most) const;
  /// Child `i`'s last day of play, "YYYY-MM-DD"; empty when none.
  std::string LastDay(std::size_t i) const;
};

ClassSheet MergeHandIns(const std::vector<HandInFile>& files);
/// Reads each path (a folder: every regular file in it, by name) into HandInFiles; a path that
/// cannot be read is added to `refused`.
std::vector<HandInFile> ReadHandInFiles(const std::vector<std::string>& paths, std::vector<std::string>& refused);

}  // namespace ss
