#pragma once
// Forked children for tests that need a process of their own: one killed with SIGKILL at a
// random moment (durability), or one running without root's rights (files it may not touch).
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace ss::test {

struct ChildResult {
  bool started = false;  ///< the child wrote at least one byte
  int status = 0;        ///< as waitpid() reports it
  std::string output;    ///< everything the child wrote
  bool Killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
  bool ExitedWith(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

/// Runs `body` in a forked child, with the write end of a pipe; the child exits with 0 when
/// `body` returns. With `killAfter`, the child is killed with SIGKILL that long after its first
/// byte arrives (at once when it exits without writing). Returns what it wrote and how it ended.
inline ChildResult RunChild(const std::function<void(int out)>& body,
                            std::optional<std::chrono::microseconds> killAfter = std::nullopt) {
  ChildResult result;
  int fds[2];
  if (::pipe(fds) != 0) return result;
  const pid_t pid = ::fork();
  if (pid < 0) return result;
  if (pid == 0) {
    ::close(fds[0]);
    body(fds[1]);
    ::_exit(0);
  }
  ::close(fds[1]);
  auto readSome = [&]() -> bool {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) < 0 && errno == EINTR) {
    }
    if (n <= 0) return false;
    result.output.append(buf, static_cast<std::size_t>(n));
    return true;
  };
  result.started = readSome();
  if (killAfter) {
    if (result.started) ::usleep(static_cast<useconds_t>(killAfter->count()));
    ::kill(pid, SIGKILL);
  }
  while (readSome()) {
  }
  ::close(fds[0]);
  while (::waitpid(pid, &result.status, 0) < 0 && errno == EINTR) {
  }
  return result;
}

/// In a child: gives up root's rights for the user nobody, so that file modes refuse as they
/// do for a player. True when the process now runs unprivileged (or never was root).
inline bool DropPrivileges() {
  if (::geteuid() != 0) return true;
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody) return false;
  return ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0 &&
         ::geteuid() != 0;
}

}  // namespace ss::test
