#pragma once
// The engine's sound output through SDL_mixer: each named clip is synthesised once at start-up
// (on a thread of its own, so the window need not wait; the first Play waits if it must) and
// plays once on a free channel over whatever already plays (16 channels). With --mute, or
// when no sound device can be opened (one log line), every call is a silent no-op.
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/AudioOut.h"

struct Mix_Chunk;

namespace ss {

class Log;

class MixerAudio : public AudioOut {
 public:
  MixerAudio(Log& log, bool mute);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  /// `volume` 0..1 (clamped). An unknown clip plays the default blip.
  void Play(const std::string& clip, float volume) override;
  /// While the window is out of focus, everything playing holds.
  void Pause();
  void Resume();
  bool Open() const { return open_; }

 private:
  struct Clip {
    std::vector<std::int16_t> samples;  ///< interleaved, in the device's channel count
    Mix_Chunk* chunk = nullptr;
  };
  Clip Make(const std::string& name) const;
  Clip Make(const std::string& name, const std::vector<std::int16_t>& mono) const;
  /// Waits for the start-up synthesis and gives its clips their chunks.
  void Ready();

  Log* log_;
  bool open_ = false;
  int rate_ = 0;
  int channels_ = 0;
  std::map<std::string, std::unique_ptr<Clip>> clips_;
  std::unique_ptr<Clip> blip_;
  std::thread synth_;
  std::vector<std::pair<std::string, std::vector<std::int16_t>>> made_;  ///< by the thread
};

}  // namespace ss
