/*
 * Works on an SQLite database and its companion files by path alone, through POSIX calls, without
 * opening them as a database. MoveAside renames the set and KeepAside links or copies it. Both
 * search for a timestamped name that is free for the database and its companions alike, and take
 * back their partial work before trying the next one. Replace deletes the old companions, so
 * KeepAside has to come before it. Failures come back as return values, with the reason in `err`
 * where there is one; no state is kept between calls.
 */
#include "platform/store/StoreFiles.h"

#include <dirent.h>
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
  // lstat looks at the name itself; stat would follow a dangling link and report a taken name as
  // free.
  return ::lstat(path.c_str(), &st) == 0;
}

long long StoreFiles::Size(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

std::string StoreFiles::NotRegular(const std::string& path) {
  struct stat st;
  // stat follows links, so a link to a regular file passes. A failed stat also gives "", so ""
  // does not prove that the file is there.
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  return "not a regular file";
}

mode_t StoreFiles::Mode(const std::string& path, mode_t fallback) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : fallback;
}

bool StoreFiles::Flush(const std::string& path) {
  // O_NONBLOCK keeps a FIFO from blocking the open, and O_NOFOLLOW makes a link fail here.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

void StoreFiles::SyncFolder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // "a/s.db" gives "a", "s.db" gives "." and "/s.db" gives "/", where the plain substr would give
  // an empty name.
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool StoreFiles::MakePrivateFolders(const std::string& dir, std::string& err) {
  // `at` runs one past the last character so that the full path is made too: "/a/b" makes "/a" at
  // 2 and "/a/b" at 4. Starting at 1 skips the empty name before a leading slash.
  for (std::size_t at = 1; at <= dir.size(); ++at) {
    if (at < dir.size() && dir[at] != '/') continue;
    const std::string part = dir.substr(0, at);
    if (::mkdir(part.c_str(), 0700) == 0) {
      ::chmod(part.c_str(), 0700);  // the umask may have taken bits the owner needs
    } else if (errno != EEXIST) {
      err = "cannot create '" + part + "': " + std::strerror(errno);
      return false;
    }
  }
  // mkdir reports EEXIST for a file of that name as well, so the loop can pass over one. This
  // check catches it, and also an empty `dir`, for which the loop does nothing.
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    err = "not a folder";
    return false;
  }
  return true;
}

bool StoreFiles::CreatePrivate(const std::string& path, mode_t mode, std::string& err) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) {
    err = "cannot create '" + path + "': " + std::strerror(errno);
    return false;
  }
  const bool ok = ::fchmod(fd, mode) == 0;  // the umask took bits off, or would have
  if (!ok) err = "cannot set the mode of '" + path + "': " + std::strerror(errno);
  ::close(fd);
  // A file left with the wrong mode would also make the next O_EXCL create fail.
  if (!ok) ::unlink(path.c_str());
  return ok;
}

bool StoreFiles::HasJournal(const std::string& file) {
  // Size is -1 for a missing file and 0 for an empty one, so one comparison rules out both.
  return Size(file + "-wal") > 0 || Size(file + "-journal") > 0;
}

int StoreFiles::RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE  // not every C library has it (the web build's has not)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two mean that the flag is not supported here. Any other error, EEXIST included, is
  // final, and errno is left for the caller to read.
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  // The file system cannot do it atomically; a check first is the best left.
  if (Exists(to)) {
    // Set by hand so that callers see the same error on either path; MoveAside tries another name
    // only on EEXIST.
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
    // The first try has no number, the second ends in "-2".
    const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    bool taken = Exists(candidate);
    // A stray companion beside the candidate would be taken by SQLite as belonging to the database
    // moved there.
    for (const char* suffix : kCompanions) taken = taken || Exists(candidate + suffix);
    if (taken) continue;

    std::vector<std::string> moved;
    auto undo = [&] {
      for (const auto& suffix : moved) RenameNoReplace(candidate + suffix, file + suffix);
    };
    bool clash = false;
    for (const char* suffix : kCompanions) {
      if (!Exists(file + suffix)) continue;
      if (RenameNoReplace(file + suffix, candidate + suffix) != 0) {
        // Saved first, as the renames in undo() may change errno.
        const int e = errno;
        undo();
        if (e == EEXIST) {
          clash = true;
          break;
        }
        err = "cannot move '" + file + suffix + "': " + std::strerror(e);
        return false;
      }
      moved.push_back(suffix);
    }
    // The break above leaves only the inner loop; the flag carries the clash out to the next
    // candidate.
    if (clash) continue;
    if (withFile && RenameNoReplace(file, candidate) != 0) {
      const int e = errno;
      undo();
      if (e == EEXIST) continue;
      err = std::strerror(e);
      return false;
    }
    // Without `withFile` this is only the base name of the moved companions; the database stays at
    // `file`.
    aside = candidate;
    return true;
  }
  err = "no free name to move it to";
  return false;
}

// A hard link shares its content with `file`, so a later write into `file` would change the kept
// one too. Replace keeps them apart by renaming a new file over the name.
bool StoreFiles::KeepAside(const std::string& file, const char* tag, std::string& aside, std::string& err) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = file + "." + tag + "-" + stamp;
  // The journals hold the last writes; the -shm is only an index SQLite makes again.
  const std::string parts[] = {"", "-wal", "-journal"};

  for (int n = 1; n <= 1000; ++n) {
    const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    bool taken = Exists(candidate);
    for (const char* suffix : kCompanions) taken = taken || Exists(candidate + suffix);
    if (taken) continue;
    std::vector<std::string> made;
    bool clash = false, failed = false;
    for (const std::string& suffix : parts) {
      const std::string from = file + suffix, to = candidate + suffix;
      if (!Exists(from) || (!suffix.empty() && Size(from) == 0)) continue;  // an empty journal holds nothing
      if (::link(from.c_str(), to.c_str()) == 0) {
        made.push_back(to);
        continue;
      }
      if (errno == EEXIST) {
        clash = true;
        break;
      }
      // A link refused for any reason but a taken name falls back to a full copy; if that fails
      // too, the whole call ends.
      if (!Copy(from, to, err)) {
        failed = true;
        break;
      }
      made.push_back(to);
    }
    if (clash || failed) {
      // `made` lists only names this call created, so nobody else's file is deleted.
      for (const auto& path : made) ::unlink(path.c_str());
      if (failed) return false;
      continue;
    }
    SyncFolder(file);
    aside = candidate;
    return true;
  }
  err = "no free name to keep it under";
  return false;
}

std::string StoreFiles::NewestAside(const std::string& file, const char* tag) {
  const std::size_t slash = file.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : file.substr(0, slash);
  const std::string prefix = file.substr(slash == std::string::npos ? 0 : slash + 1) + "." + tag + "-";
  std::string newest;
  long long newestTime = -1;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name.rfind(prefix, 0) != 0) continue;
      bool companion = false;
      for (const char* suffix : kCompanions) {
        const std::size_t n = std::strlen(suffix);
        // The size test comes first so that the subtraction cannot wrap below zero.
        companion = companion || (name.size() > n && name.compare(name.size() - n, n, suffix) == 0);
      }
      struct stat st;
      const std::string path = dir + "/" + name;
      if (companion || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) continue;
      // A rename or hard link keeps the modification time, so this ranks by the last write to the
      // content, not by when it was kept. Equal seconds go to the greater path, whatever order
      // readdir returns.
      if (st.st_mtime > newestTime || (st.st_mtime == newestTime && path > newest)) {
        newestTime = st.st_mtime;
        newest = path;
      }
    }
    ::closedir(d);
  }
  return newest;
}

// A failure part way leaves `file` in place but perhaps without its journals, whose writes then
// exist only in the set kept aside.
bool StoreFiles::Replace(const std::string& fresh, const std::string& file, std::string& err) {
  for (const char* suffix : kCompanions)
    if (::unlink((file + suffix).c_str()) != 0 && errno != ENOENT) {
      err = "cannot delete '" + file + suffix + "': " + std::strerror(errno);
      return false;
    }
  // rename works only within one file system, so `fresh` must be on the same one as `file`.
  if (std::rename(fresh.c_str(), file.c_str()) != 0) {
    err = "cannot put '" + fresh + "' in its place: " + std::strerror(errno);
    return false;
  }
  SyncFolder(file);
  return true;
}

void StoreFiles::Remove(const std::string& file) {
  ::unlink(file.c_str());
  // Results are ignored because a missing file is normal here.
  for (const char* suffix : kCompanions) ::unlink((file + suffix).c_str());
}

bool StoreFiles::Copy(const std::string& from, const std::string& to, std::string& err) {
  // Non-blocking, so a FIFO put there is never waited on; it is refused below.
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) {
    err = "cannot read '" + from + "': " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  // Checks the opened descriptor, so the file tested is the very one read below.
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    err = "'" + from + "' is not a regular file";
    ::close(in);
    return false;
  }
  const mode_t mode = st.st_mode & 0777;
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
  if (out < 0 || ::fchmod(out, mode) != 0) {
    if (out >= 0) {
      ::close(out);
      ::unlink(to.c_str());
    }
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
    // write may take less than asked: if 40000 of 65536 bytes go out, the next round sends the
    // other 25536.
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out, buf + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      // A write of zero bytes counts as a failure, else this loop could spin forever.
      ok = w > 0;
      done += w > 0 ? w : 0;
    }
    if (!ok) break;
  }
  // Errors that surface only when the data reaches the disk still fail the copy.
  if (ok) ok = ::fsync(out) == 0;
  if (!ok) err = "cannot copy '" + from + "' to '" + to + "': " + std::strerror(errno);
  ::close(in);
  ::close(out);
  // No partial copy stays behind to be taken for a whole one or to block a retry.
  if (!ok) ::unlink(to.c_str());
  return ok;
}

}  // namespace ss
