/*
 * Writes the answers as CSV to a temporary file in the data folder, then renames it into place, so
 * a failed write never leaves a partial file under the final name.
 */
#include "learning/RecordExport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "learning/LocalTime.h"

namespace ss {

// The name changes once per local day, so a later export on the same day replaces the earlier one.
std::string ExportFileName(std::int64_t now) { return FormatLocalTime(now, "sumsplash-answers-%Y-%m-%d.csv"); }

ExportResult ExportRecords(const std::vector<AnswerRecord>& records, const std::string& folder, std::int64_t now,
                           const std::map<std::int64_t, std::string>* nicknames) {
  ExportResult result;
  if (folder.empty()) {
    result.error = "the settings are kept in memory only, so there is no data folder to write to";
    return result;
  }
  const std::filesystem::path file = std::filesystem::path(folder) / ExportFileName(now);
  const std::filesystem::path temp = file.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) AnswerRecords::PrintCsv(records, out, nicknames);
    // Forces buffered text out so that a full disk shows in the check below, which also catches a
    // failed open.
    out.flush();
    if (!out) {
      // Built before the removal, which may change errno.
      result.error = "cannot write '" + temp.string() + "': " + std::strerror(errno);
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return result;
    }
  }
  if (std::rename(temp.c_str(), file.c_str()) != 0) {
    result.error = "cannot rename '" + temp.string() + "' to '" + file.string() + "': " + std::strerror(errno);
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return result;
  }
  result.ok = true;
  result.path = file.string();
  return result;
}

}  // namespace ss
