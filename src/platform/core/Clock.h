#pragma once
// Game time. The engine advances it once per frame by the frame time it is stepped with; game code
// never reads the wall clock.
#include <cstdint>

namespace ss {

struct Clock {
  double time = 0;          ///< seconds since the engine started
  float deltaTime = 0;      ///< seconds since the previous frame
  std::uint64_t frame = 0;  ///< frames stepped so far; the first frame is 1
};

}  // namespace ss
