#pragma once
// The engine's sound output on SDL's own audio device, mixed by SoundMix: each named clip is
// synthesised once at start-up (on a thread of its own, so the window need not wait; the first
// Play waits if it must; with no worker threads the first Play makes them) and plays once over
// whatever already plays; the voice has a line of its own, and the effects give way while it
// speaks. With --mute, or when no sound device can be opened (one log line), every call is a
// silent no-op.
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "frontend/SoundMix.h"
#include "platform/media/AudioOut.h"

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
  bool Open() const { return device_ != 0; }
  /// The device's sample rate (0 while not open): what Speak's samples are in.
  int Rate() const { return rate_; }
  /// Says `mono` (samples at Rate()) at `volume` 0..1 of its own: at once, in place of what was
  /// being said (which fades out), or, `after`, once what is being said has ended.
  void Speak(std::vector<float> mono, float volume, bool after = false);
  /// The voice fades out now.
  void Hush();
  /// Whether the voice is sounding (or a text waits to).
  bool Speaking() const;
  /// Whether a voice outside the mix (the browser's) speaks: the effects give way alike.
  void OutsideVoice(bool speaking);

 private:
  /// Makes every named clip into made_ (any thread: the samples are plain vectors).
  void Synthesise();
  /// Waits for the start-up synthesis (or, without worker threads, does it now) and takes its
  /// clips.
  void Ready();
  static void Fill(void* self, unsigned char* stream, int bytes);

  unsigned device_ = 0;  ///< SDL's audio device id; 0: closed
  int rate_ = 0;
  std::unique_ptr<SoundMix> mix_;
  std::map<std::string, SoundMix::Samples> clips_;
  SoundMix::Samples blip_;
  std::thread synth_;
  bool synthPending_ = false;
  bool outsideVoice_ = false;
  std::vector<std::pair<std::string, SoundMix::Samples>> made_;  ///< by the thread
};

}  // namespace ss
