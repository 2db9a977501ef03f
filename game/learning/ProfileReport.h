#pragma once
// The children's profiles as plain text, for the command line, and their nicknames by id, for a
// record printed or exported with everyone's answers.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

namespace ss {

class Log;
class Profiles;
class SettingsStore;

/// A header, then one line per profile, tab-separated: id, nickname, picture, the grade and
/// operation last played (0 and "-" before the first round), rounds and answers kept.
void PrintProfiles(SettingsStore& store, Log& log, std::ostream& out);
std::map<std::int64_t, std::string> Nicknames(const Profiles& profiles);

}  // namespace ss
