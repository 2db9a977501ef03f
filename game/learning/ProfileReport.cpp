/*
 * Writes one tab-separated row per profile with counts from the answer record, and maps profile
 * ids to nicknames for other reports.
 */
#include "learning/ProfileReport.h"

#include <ostream>

#include "learning/AnswerRecords.h"
#include "learning/Profiles.h"

namespace ss {

void PrintProfiles(SettingsStore& store, Log& log, std::ostream& out) {
  const Profiles profiles(store, log);
  const AnswerRecords records(store, log);
  out << "id\tnickname\tpicture\tgrade\toperation\trounds\tanswers\n";
  for (const Profile& p : profiles.All()) {
    std::string nickname = p.nickname;
    // A tab or line break inside a nickname would shift the columns or split the row, so it
    // becomes a space in this printed copy only.
    for (char& c : nickname)
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    out << p.id << '\t' << nickname << '\t' << p.picture << '\t' << p.grade << '\t'
        << (p.operation.empty() ? "-" : p.operation) << '\t' << records.Rounds(p.id).size() << '\t'
        << records.Answers(p.id).size() << '\n';
  }
}

std::map<std::int64_t, std::string> Nicknames(const Profiles& profiles) {
  std::map<std::int64_t, std::string> out;
  for (const Profile& p : profiles.All()) out[p.id] = p.nickname;
  return out;
}

}  // namespace ss
