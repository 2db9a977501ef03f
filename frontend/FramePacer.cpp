/*
 * Wait sleeps towards a stored deadline, then moves it on by one period, so sleep errors do not
 * add up.
 */
#include "frontend/FramePacer.h"

#include <SDL.h>

namespace ss {

FramePacer::FramePacer(double fps) : period_(static_cast<std::uint64_t>(SDL_GetPerformanceFrequency() / fps)) {}

void FramePacer::Wait() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  if (next_ == 0 || now > next_ + period_) {
    next_ = now + period_;
    return;
  }
  if (now < next_) {
    const std::uint64_t ms = (next_ - now) * 1000 / SDL_GetPerformanceFrequency();
    // Whole milliseconds only: 16.6 ms left sleeps 16.
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
  }
  next_ += period_;
}

}  // namespace ss
