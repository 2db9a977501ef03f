/*
 * Works on an SQLite database and its companion files as one set, by name and through plain POSIX
 * calls, keeping no state between calls. MoveAside looks for a stamped name that is free for the
 * whole set, then renames piece by piece through RenameNoReplace, undoing a partial move. Copy
 * handles a single file, so a caller that needs the journals copies them separately. Failures come
 * back as false or -1, with the reason in err or errno.
 */
#include "platform/store/StoreFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace ss {

bool StoreFiles::Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

long long StoreFiles::Size(const std::string& path) {
  struct stat st;
  // Unlike Exists, this follows links: a dangling link exists, yet its size is -1.
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

bool StoreFiles::HasJournal(const std::string& file) {
  return Size(file + "-wal") > 0 || Size(file + "-journal") > 0;
}

int StoreFiles::RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE  // not every C library has it (the web build's has not)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only these two errors mean that the flag or the call is unsupported; any other, EEXIST
  // included, goes back to the caller in errno.
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  // The file system cannot do it atomically; a check first is the best left.
  if (Exists(to)) {
    errno = EEXIST;
    return -1;
  }
  return std::rename(from.c_str(), to.c_str());
}

bool StoreFiles::MoveAside(const std::string& file, const char* tag, bool withFile, std::string& aside,
                           std::string& err) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = file + "." + tag + "-" + stamp;

  for (int n = 1; n <= 1000; ++n) {
    // The first try has no number; a second move within the same second gets "-2".
    const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    bool taken = Exists(candidate);
    for (const char* suffix : kCompanions) taken = taken || Exists(candidate + suffix);
    if (taken) continue;

    std::vector<std::string> moved;
    // Puts back what this attempt has moved, so the next candidate or a failed return finds the
    // companions beside their database again.
    auto undo = [&] {
      for (const auto& suffix : moved) RenameNoReplace(candidate + suffix, file + suffix);
    };
    bool clash = false;
    for (const char* suffix : kCompanions) {
      if (!Exists(file + suffix)) continue;
      if (RenameNoReplace(file + suffix, candidate + suffix) != 0) {
        const int e = errno;
        undo();
        // The name was taken after the check above, so the next number is tried instead of giving
        // up.
        if (e == EEXIST) {
          clash = true;
          break;
        }
        err = "cannot move '" + file + suffix + "': " + std::strerror(e);
        return false;
      }
      moved.push_back(suffix);
    }
    if (clash) continue;
    if (withFile && RenameNoReplace(file, candidate) != 0) {
      const int e = errno;
      undo();
      if (e == EEXIST) continue;
      err = std::strerror(e);
      return false;
    }
    // Set even when withFile is false; then only companions may carry this name as their prefix.
    aside = candidate;
    return true;
  }
  err = "no free name to move it to";
  return false;
}

void StoreFiles::Remove(const std::string& file) {
  ::unlink(file.c_str());
  for (const char* suffix : kCompanions) ::unlink((file + suffix).c_str());
}

bool StoreFiles::Copy(const std::string& from, const std::string& to, std::string& err) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    err = "cannot read '" + from + "': " + std::strerror(errno);
    return false;
  }
  // O_EXCL refuses an existing target, so the unlink at the end can only delete a file that this
  // call created.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    err = "cannot create '" + to + "': " + std::strerror(errno);
    ::close(in);
    return false;
  }
  char buf[1 << 16];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    // write() may take fewer bytes than asked, so the loop goes on from done until the block is
    // out.
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out, buf + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      done += w > 0 ? w : 0;
    }
    if (!ok) break;
  }
  if (ok) ok = ::fsync(out) == 0;
  // The message is built before the closes, which could change errno.
  if (!ok) err = "cannot copy '" + from + "' to '" + to + "': " + std::strerror(errno);
  ::close(in);
  ::close(out);
  if (!ok) ::unlink(to.c_str());
  return ok;
}

}  // namespace ss
