#pragma once
// The engine's sound output through SDL_mixer: each named clip is synthesised once at start-up
// (on a thread of its own, so the window need not wait; the first Play waits if it must; with no
// worker threads the first Play makes them) and plays once on a free channel over whatever
// already plays (16 channels, one of them kept for the voice). The mix is made in floating point
// and goes through a peak limiter before the device, so clips that coincide never clip: the
// output stays under -1 dBFS whatever plays at once. With --mute, or when no sound device can be
// opened (one log line), every call is a silent no-op.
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
  /// The device's sample rate (0 while not open): what Speak's samples are in.
  int Rate() const { return rate_; }
  /// Says `mono` (samples at Rate()) on the channel kept for the voice, at `volume` 0..1 of its
  /// own, in place of whatever it was saying. Clips never take that channel.
  void Speak(const std::vector<float>& mono, float volume);
  /// The voice stops at once.
  void Hush();
  /// Whether the voice's channel is sounding.
  bool Speaking() const;

 private:
  struct Clip {
    std::vector<float> samples;  ///< interleaved, in the device's channel count
    Mix_Chunk* chunk = nullptr;
  };
  /// Holds the finished mix under its ceiling: the gain drops at once where a sample would pass
  /// it and comes back over about 80 ms. Runs on the audio thread only.
  struct Limiter {
    float gain = 1;
    float release = 0;  ///< the share of the way back to 1 made in one frame
    void Process(float* samples, int frames, int channels);
  };
  Clip Make(const std::string& name) const;
  Clip Make(const std::vector<float>& mono) const;
  /// Makes every named clip into made_ (Mix_QuickLoad_RAW only wraps the samples, so any thread
  /// may).
  void Synthesise();
  /// Waits for the start-up synthesis (or, without worker threads, does it now) and gives its
  /// clips their chunks.
  void Ready();
  static void PostMix(void* self, unsigned char* stream, int bytes);

  bool open_ = false;
  int rate_ = 0;
  int channels_ = 0;
  std::map<std::string, std::unique_ptr<Clip>> clips_;
  std::unique_ptr<Clip> blip_;
  std::unique_ptr<Clip> voice_;  ///< what the voice channel says, kept while it plays
  std::thread synth_;
  Limiter limiter_;
  bool synthPending_ = false;
  std::vector<std::pair<std::string, std::unique_ptr<Clip>>> made_;  ///< by the thread
};

}  // namespace ss
