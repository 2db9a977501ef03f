#pragma once
// Whether this build may start threads of its own, and how many cores they may share. The web
// build has none: it must run from any static host, which cannot send the headers shared memory
// needs. Work meant for a thread there runs on the calling thread, when its result is first
// needed.
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace ss {

#ifdef __EMSCRIPTEN__
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

/// The cores this process may run on (at least 1): fewer than the machine has when it was
/// started pinned to some (taskset, a container's CPU set), where more threads only compete.
inline int UsableCores() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
#endif
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

}  // namespace ss
