/*
 * Builds the whole CSV text in memory, writes it to a temporary file in the target folder, forces
 * it to disk and only then renames it to a dated name. Each step that fails puts its reason in the
 * result and leaves `ok` false. Once the temporary file exists, the failure paths unlink it.
 */
#include "learning/RecordExport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "learning/LocalTime.h"
#include "platform/store/StoreFiles.h"

namespace ss {
namespace {

// One write may take fewer bytes than asked: of 10000 bytes it may take 4096, and the next call
// starts at 4096 with 5904 left. An interrupted call is retried; a result of 0 counts as failure,
// so the loop cannot spin.
bool WriteAll(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string ExportFileName(std::int64_t now) { return FormatLocalTime(now, "sumsplash-answers-%Y-%m-%d.csv"); }

ExportResult ExportRecords(const std::vector<AnswerRecord>& records, const std::string& folder, std::int64_t now,
                           const std::map<std::int64_t, std::string>* nicknames) {
  ExportResult result;
  if (folder.empty()) {
    result.error = "the settings are kept in memory only, so there is no data folder to write to";
    return result;
  }
  const std::filesystem::path file = std::filesystem::path(folder) / ExportFileName(now);
  // A name of the export's own making (mkstemp: created here, 0600, never through a link).
  std::string temp = file.string() + ".part-XXXXXX";
  // mkstemp fills in the X's in place, so `temp` names the real file from here on.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    result.error = "cannot write in '" + folder + "': " + std::strerror(errno);
    return result;
  }
  std::ostringstream csv;
  AnswerRecords::PrintCsv(records, csv, nicknames);
  const bool written = WriteAll(fd, csv.str()) && ::fsync(fd) == 0;
  // Kept before close, which may overwrite errno.
  const int writeErr = errno;
  ::close(fd);
  if (!written) {
    result.error = "cannot write '" + temp + "': " + std::strerror(writeErr);
    ::unlink(temp.c_str());
    return result;
  }
  // Never in place of a file: a grown-up's own, or an earlier export of the day, stays.
  const std::string stem = file.string().substr(0, file.string().size() - 4);
  for (int n = 1; n <= 99; ++n) {
    const std::string name = n == 1 ? file.string() : stem + "-" + std::to_string(n) + ".csv";
    if (StoreFiles::RenameNoReplace(temp, name) == 0) {
      StoreFiles::SyncFolder(name);
      result.ok = true;
      result.path = name;
      return result;
    }
    // Only a taken name is worth another number.
    if (errno != EEXIST) {
      result.error = "cannot rename '" + temp + "' to '" + name + "': " + std::strerror(errno);
      break;
    }
  }
  if (result.error.empty()) result.error = "every name for today's export in '" + folder + "' is taken";
  ::unlink(temp.c_str());
  return result;
}

}  // namespace ss
