#pragma once
// Whether this build may start threads of its own. The web build has none: it must run from any
// static host, which cannot send the headers shared memory needs. Work meant for a thread there
// runs on the calling thread, when its result is first needed.
namespace ss {

#ifdef __EMSCRIPTEN__
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

}  // namespace ss
