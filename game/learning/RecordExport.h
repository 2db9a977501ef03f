#pragma once
// The answer record as a CSV file for a spreadsheet, written into the game's data folder as
// "sumsplash-answers-YYYY-MM-DD.csv" (the local date), readable by its user alone (0600). The
// file appears whole or not at all: it is written beside under a temporary name of its own
// making and renamed, so an export cut short leaves no torn file. It never replaces a file nor
// writes through a link: a second export of a day is "...-2.csv", and so on.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "learning/AnswerRecords.h"

namespace ss {

struct ExportResult {
  bool ok = false;
  std::string path;   ///< the file written
  std::string error;  ///< why not, when !ok
};

/// `folder` empty (an in-memory store) is refused with a reason. With `nicknames`, a last column
/// names each answer's child.
ExportResult ExportRecords(const std::vector<AnswerRecord>& records, const std::string& folder, std::int64_t now,
                           const std::map<std::int64_t, std::string>* nicknames = nullptr);
/// "sumsplash-answers-2026-12-23.csv" for the local date of `now`.
std::string ExportFileName(std::int64_t now);

}  // namespace ss
