#pragma once
// Where audio sources send their clips; the front end implements it with a mixer.
#include <string>

namespace ss {

class AudioOut {
 public:
  virtual ~AudioOut() = default;
  /// Plays a clip once on a free channel, on top of whatever plays.
  virtual void Play(const std::string& clip, float volume) = 0;
};

}  // namespace ss
