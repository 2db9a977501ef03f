/*
 * Turns a child's answer record into a tab-separated text with a checksum at its end, and back
 * again. MakeHandIn gathers the values, WriteHandIn lays them out, and SaveHandIn puts that text
 * on disk; ReadHandIn takes the bytes and yields either a whole hand-in or a reason for refusing.
 * Writing and reading share the same first line, hash, state names and field order, so a change to
 * one side must be matched on the other.
 */
#include "learning/HandIn.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "learning/LocalTime.h"

namespace ss {

namespace {

constexpr const char* kMagic = "sumsplash hand-in";

// Arithmetic wraps at 64 bits, which the hash relies on. No bytes at all give the starting value.
std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : bytes) {
    // Without the cast, a byte of 0x80 or more could be sign-extended where char is signed and
    // would then flip the upper bits too, so accented text would hash differently between
    // platforms.
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string Hex(std::uint64_t v) {
  // Sixteen digits and the closing null. Zero padding keeps the width fixed, so the reader can
  // compare checks as text.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// Swaps character for character, so a typed tab or line break can't start a new field or record.
std::string OneField(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

// Empty fields are kept: "class" and a tab give two fields, the second empty. Even an empty line
// gives one field, so a caller may look at the first without testing.
std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    out.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return out;
    start = tab + 1;
  }
}

// The whole text must be the number: "12a", " 12", "+12" and a value too big for T all fail.
template <typename T>
bool Number(const std::string& s, T& out) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// "untried" is not accepted, so a fact line carrying it is refused.
std::optional<FactState> StateFromName(const std::string& s) {
  if (s == "not_yet") return FactState::NotYet;
  if (s == "slow") return FactState::Slow;
  if (s == "fluent") return FactState::Fluent;
  return std::nullopt;
}

bool IsDate(const std::string& s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

}  // namespace

const char* FactStateName(FactState s) {
  switch (s) {
    case FactState::Untried: return "untried";
    case FactState::NotYet: return "not_yet";
    case FactState::Slow: return "slow";
    case FactState::Fluent: return "fluent";
  }
  return "untried";
}

HandIn MakeHandIn(const std::vector<AnswerRecord>& answers, const std::string& nickname, const std::string& classCode,
                  const FactFluency& fluency, std::int64_t now) {
  HandIn h;
  h.nickname = OneField(nickname);
  h.classCode = OneField(classCode);
  h.made = now;
  // The set drops repeated days and sorts them; as text, year-month-day order is also date order.
  std::set<std::string> days;
  for (const AnswerRecord& r : answers) days.insert(FormatLocalTime(r.time, "%Y-%m-%d"));
  h.days.assign(days.begin(), days.end());
  for (const Operation op : {Operation::Add, Operation::Sub, Operation::Mul, Operation::Div}) {
    std::map<std::pair<int, int>, int> rights;
    for (const AnswerRecord& r : answers)
      if (r.op == op && r.right && !r.passed) ++rights[{r.first, r.second}];
    for (const auto& [fact, d] : fluency.Facts(answers, op)) {
      HandInFact f;
      f.grade = d.last.empty() ? 0 : d.last.back().grade;
      f.op = op;
      f.first = fact.first;
      f.second = fact.second;
      f.tries = d.tries;
      // A fact with no right answer has no entry yet, and the lookup then gives 0.
      f.right = rights[fact];
      // Kept to the hundredth, as written, so that a file read back equals what was made.
      f.medianThink = d.medianThink < 0 ? -1 : std::round(d.medianThink * 100) / 100;
      f.state = d.state;
      h.facts.push_back(f);
    }
  }
  return h;
}

std::string WriteHandIn(const HandIn& h) {
  std::ostringstream out;
  out << kMagic << '\t' << HandIn::kVersion << '\n';
  out << "nickname\t" << OneField(h.nickname) << '\n';
  out << "class\t" << OneField(h.classCode) << '\n';
  out << "made\t" << h.made << '\n';
  for (const std::string& d : h.days) out << "day\t" << d << '\n';
  for (const HandInFact& f : h.facts) {
    // Stays empty for a negative median; the reader then leaves its default of -1, so the value
    // survives the round trip.
    char median[32] = "";
    if (f.medianThink >= 0) std::snprintf(median, sizeof median, "%.2f", static_cast<double>(f.medianThink));
    out << "fact\t" << f.grade << '\t' << OperationName(f.op) << '\t' << f.first << '\t' << f.second << '\t' << f.tries
        << '\t' << f.right << '\t' << median << '\t' << FactStateName(f.state) << '\n';
  }
  std::string body = out.str();
  return body + "check\t" + Hex(Fnv1a(body)) + "\n";
}

// Tests run from foreign to newer to damaged. The version comes before the check, so a newer file
// is reported as newer whatever the rest of it looks like.
HandInRead ReadHandIn(const std::string& bytes) {
  HandInRead result;
  const std::size_t firstEnd = bytes.find('\n');
  const std::vector<std::string> head = Split(std::string_view(bytes).substr(0, firstEnd));
  int version = 0;
  if (head.size() != 2 || head[0] != kMagic || !Number(head[1], version) || version < 1) {
    result.error = "not a hand-in file";
    return result;
  }
  if (version > HandIn::kVersion) {
    result.error = "made by a newer game (version " + std::to_string(version) + "; this one reads version " +
                   std::to_string(HandIn::kVersion) + ")";
    return result;
  }
  // The check line is the last: what comes before it must hash to it.
  const std::size_t checkAt = bytes.rfind("check\t");
  if (checkAt == std::string::npos || (checkAt > 0 && bytes[checkAt - 1] != '\n') || bytes.back() != '\n') {
    result.error = "damaged: cut short (no check line at its end)";
    return result;
  }
  // Skips the 6 characters of the tag and drops the final line break: with the tag at 100 in 123
  // bytes, 123 - 100 - 7 leaves the 16 digits.
  const std::string check = bytes.substr(checkAt + 6, bytes.size() - checkAt - 7);
  if (check != Hex(Fnv1a(std::string_view(bytes).substr(0, checkAt)))) {
    result.error = "damaged: its check does not match what it holds";
    return result;
  }
  HandIn h;
  bool named = false, classed = false, made = false;
  // The tests above ensure a first line break exists and that the check line lies after it, so
  // this length can't go below zero.
  std::istringstream lines(bytes.substr(firstEnd + 1, checkAt - firstEnd - 1));
  std::string line;
  int number = 1;
  while (std::getline(lines, line)) {
    ++number;
    const std::vector<std::string> f = Split(line);
    const auto bad = [&] {
      result.error = "damaged: line " + std::to_string(number) + " is not as a hand-in writes it";
      return result;
    };
    // Records may come in any order, but a second nickname, class or made line falls through to
    // the refusal at the end.
    if (f[0] == "nickname" && f.size() == 2 && !named) {
      h.nickname = f[1];
      named = true;
    } else if (f[0] == "class" && f.size() == 2 && !classed) {
      h.classCode = f[1];
      classed = true;
    } else if (f[0] == "made" && f.size() == 2 && !made) {
      if (!Number(f[1], h.made)) return bad();
      made = true;
    } else if (f[0] == "day" && f.size() == 2) {
      if (!IsDate(f[1])) return bad();
      h.days.push_back(f[1]);
    } else if (f[0] == "fact" && f.size() == 9) {
      HandInFact fact;
      const auto op = OperationFromName(f[2]);
      const auto state = StateFromName(f[8]);
      if (!Number(f[1], fact.grade) || !op || !Number(f[3], fact.first) || !Number(f[4], fact.second) ||
          !Number(f[5], fact.tries) || !Number(f[6], fact.right) || !state || fact.right > fact.tries)
        return bad();
      fact.op = *op;
      fact.state = *state;
      if (!f[7].empty()) {
        char* end = nullptr;
        fact.medianThink = std::strtof(f[7].c_str(), &end);
        // Written as a negated comparison so that "nan" is refused along with negatives.
        if (*end != '\0' || !(fact.medianThink >= 0)) return bad();
      }
      h.facts.push_back(fact);
    } else {
      return bad();
    }
  }
  // The class line is not required here, unlike the nickname and the time.
  if (!named || !made || h.nickname.empty()) {
    result.error = "damaged: it names no child";
    return result;
  }
  result.handIn = std::move(h);
  return result;
}

std::string SaveHandIn(const HandIn& h, const std::string& path) {
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) out << WriteHandIn(h);
    // Pushes buffered bytes out now, so a full disk is noticed before the rename replaces an
    // earlier file. The block then closes the stream.
    out.flush();
    if (!out) {
      const std::string why = "cannot write '" + temp + "': " + std::strerror(errno);
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return why;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    // The reason is built before the clean-up, which could change errno.
    const std::string why = "cannot rename '" + temp + "' to '" + path + "': " + std::strerror(errno);
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return why;
  }
  return "";
}

std::string CutClassCode(const std::string& code) {
  std::string out;
  int characters = 0;
  for (const unsigned char c : OneField(code)) {
    // Counts only bytes that start a UTF-8 character: é is C3 A9, and A9 is a continuation.
    // Stopping at the 25th start leaves the 24th character whole.
    if ((c & 0xC0) != 0x80 && ++characters > 24) break;
    out += static_cast<char>(c);
  }
  return out;
}

std::string HandInFileName(const std::string& nickname, std::int64_t now) {
  std::string safe;
  // Bytes from 0x80 up are kept so accented letters stay intact; "Bo 7" becomes "Bo_7".
  for (const unsigned char c : nickname) safe += (std::isalnum(c) || c == '-' || c >= 0x80) ? static_cast<char>(c) : '_';
  return "sumsplash-hand-in-" + safe + FormatLocalTime(now, "-%Y-%m-%d.txt");
}

}  // namespace ss
