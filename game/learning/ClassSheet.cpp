/*
 * Reads hand-in files and merges them into one sheet, then answers questions about it.
 * ReadHandInFiles turns paths into bytes, MergeHandIns parses them and keeps one hand-in per
 * child, and the sheet's methods compute their results from `children` on each call, keeping
 * nothing between calls. A file that fails at either stage becomes a line in a `refused` list and
 * the rest go on; the two stages fill separate lists, which the caller has to bring together.
 */
#include "learning/ClassSheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>

namespace ss {

namespace {
// A hand-in is a few kilobytes; a file far larger is not one, and is not read whole.
constexpr std::uintmax_t kLargest = 4u << 20;
}  // namespace

FactState ClassSheet::StateOf(std::size_t i, Operation op, int first, int second) const {
  if (i >= children.size()) return FactState::Untried;
  for (const HandInFact& f : children[i].facts)
    if (f.op == op && f.first == first && f.second == second) return f.state;
  return FactState::Untried;
}

std::vector<WeakFact> ClassSheet::Facts() const {
  std::map<std::tuple<int, int, int>, WeakFact> all;
  for (const HandIn& child : children)
    for (const HandInFact& f : child.facts) {
      // The first child with a fact creates its entry with zero counts, and later ones add to it.
      // The tuple key also gives the result its order.
      WeakFact& w = all[{static_cast<int>(f.op), f.first, f.second}];
      w.op = f.op;
      w.first = f.first;
      w.second = f.second;
      ++w.tried;
      w.notYet += f.state == FactState::NotYet;
    }
  std::vector<WeakFact> out;
  for (const auto& [key, w] : all) out.push_back(w);
  return out;
}

std::vector<WeakFact> ClassSheet::Weakest(std::size_t most) const {
  std::vector<WeakFact> facts = Facts();
  std::erase_if(facts, [](const WeakFact& w) { return w.notYet == 0; });
  // Stable, so facts equal in both counts keep the order Facts() gave them.
  std::stable_sort(facts.begin(), facts.end(), [](const WeakFact& a, const WeakFact& b) {
    return a.notYet != b.notYet ? a.notYet > b.notYet : a.tried > b.tried;
  });
  if (facts.size() > most) facts.resize(most);
  return facts;
}

std::string ClassSheet::LastDay(std::size_t i) const {
  if (i >= children.size() || children[i].days.empty()) return "";
  // Days written as "YYYY-MM-DD" sort as text in date order, so the greatest string is the latest
  // day.
  return *std::max_element(children[i].days.begin(), children[i].days.end());
}

ClassSheet MergeHandIns(const std::vector<HandInFile>& files) {
  ClassSheet sheet;
  std::map<std::pair<std::string, std::string>, HandIn> latest;
  for (const HandInFile& file : files) {
    HandInRead read = ReadHandIn(file.bytes);
    if (!read.handIn) {
      sheet.refused.push_back(file.name + ": " + read.error);
      continue;
    }
    const std::pair<std::string, std::string> who{read.handIn->nickname, read.handIn->classCode};
    const auto found = latest.find(who);
    // With <= a file made in the same second replaces the earlier-named one; < would keep the
    // first. `who` holds copies, so moving the hand-in away leaves the key intact.
    if (found == latest.end() || found->second.made <= read.handIn->made) latest[who] = std::move(*read.handIn);
  }
  for (auto& [who, h] : latest) sheet.children.push_back(std::move(h));
  return sheet;
}

std::vector<HandInFile> ReadHandInFiles(const std::vector<std::string>& paths, std::vector<std::string>& refused) {
  std::vector<std::string> each;
  for (const std::string& p : paths) {
    std::error_code ec;
    // A path that does not exist is no directory either, so it goes on as a file and is refused
    // below, where its size cannot be had.
    if (std::filesystem::is_directory(p, ec)) {
      std::vector<std::string> inside;
      for (const auto& entry : std::filesystem::directory_iterator(p, ec))
        if (entry.is_regular_file(ec)) inside.push_back(entry.path().string());
      // A directory is listed in no particular order; sorting makes the result, and the winner of
      // a tie in MergeHandIns, the same each time.
      std::sort(inside.begin(), inside.end());
      each.insert(each.end(), inside.begin(), inside.end());
    } else {
      each.push_back(p);
    }
  }
  std::vector<HandInFile> out;
  for (const std::string& p : each) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(p, ec);
    if (ec || !std::filesystem::is_regular_file(p, ec)) {
      refused.push_back(p + ": cannot be read");
      continue;
    }
    if (size > kLargest) {
      refused.push_back(p + ": not a hand-in file (far too large)");
      continue;
    }
    std::ifstream in(p, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // A file that failed to open has its fail bit set without the end-of-file bit, and is refused
    // here rather than passed on as empty.
    if (!in.good() && !in.eof()) {
      refused.push_back(p + ": cannot be read");
      continue;
    }
    out.push_back({p, std::move(bytes)});
  }
  return out;
}

}  // namespace ss
