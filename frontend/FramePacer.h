#pragma once
// Keeps the frame loop near a target rate by sleeping off what is left of each frame, so an idle
// menu costs little CPU even where presenting does not wait for the display.
#include <cstdint>

namespace ss {

class FramePacer {
 public:
  explicit FramePacer(double fps = 60);
  /// Sleeps until the next frame is due. A frame that ran late starts the schedule afresh
  /// instead of rushing the following ones.
  void Wait();

 private:
  std::uint64_t period_;  ///< performance-counter ticks
  std::uint64_t next_ = 0;
};

}  // namespace ss
