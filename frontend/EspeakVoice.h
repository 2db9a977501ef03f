#pragma once
// The game's voice on the desktop: espeak-ng synthesises each text on a worker thread of its own
// (a frame never waits for it) and the mixer says it on the line kept for the voice, at the
// voice's own volume. A new text cuts off the one being said at once (it fades out), and a
// synthesis that a newer text overtook is dropped; a text asked to wait is said after the ones
// before it. Every text is resampled to the mixer's rate by libsamplerate and levelled by its
// loudness (EBU R 128, libebur128) to one target, whatever the language's voice. Without a sound
// device, or when espeak-ng cannot start (one log line), it stays silent.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Speech.h"

namespace ss {

class Log;
class MixerAudio;

class EspeakVoice : public SpeechOut {
 public:
  /// `mixer` must outlive the voice.
  EspeakVoice(Log& log, MixerAudio& mixer);
  ~EspeakVoice() override;
  EspeakVoice(const EspeakVoice&) = delete;
  EspeakVoice& operator=(const EspeakVoice&) = delete;

  /// Main thread; returns at once.
  void Say(const std::string& language, const std::string& text, float volume, bool after) override;
  /// Main thread, once a frame: starts what the worker finished, reports its troubles.
  void Pump();

  /// espeak-ng's voice for one of the game's language codes ("pt_BR" -> "pt-br").
  static std::string VoiceFor(const std::string& language);
  /// espeak-ng's mono samples at `fromRate` as the mixer's floats at `toRate`, at kLoudness
  /// (integrated, EBU R 128) whatever the voice's own loudness, peaking no higher than kPeak.
  static std::vector<float> ToMix(const std::vector<std::int16_t>& heard, int fromRate, int toRate);
  /// The voice's loudness in the mix, LUFS (of the mono line), and its highest peak.
  static constexpr double kLoudness = -20;
  static constexpr float kPeak = 0.84f;  ///< -1.5 dBFS, the limiter's ceiling
  /// Lowers the gain smoothly around every sample of `x` above kPeak, so none passes it.
  static void HoldPeaks(std::vector<float>& x, int rate);
  /// The integrated loudness of `mono` at `rate`, LUFS; -inf for silence.
  static double Loudness(const std::vector<float>& mono, int rate);

 private:
  struct Request {
    std::string language, text;
    float volume = 1;
    bool after = false;
    std::uint64_t id = 0;  ///< the cut it belongs to: a text that cuts starts a new one
  };
  struct Utterance {
    std::vector<float> samples;  ///< mono, at the mixer's rate
    float volume = 1;
    bool after = false;
    std::uint64_t id = 0;
    std::vector<std::int16_t> heard;  ///< espeak-ng's, before ToMix
  };
  void Work();
  /// The second worker: readies what the first synthesised (ToMix). espeak-ng reads some of its
  /// buffers before writing them, and what the resampler and the loudness meter left on its
  /// thread's stack and heap made it crash now and then: it keeps a thread to itself.
  void Finish();
  /// On the worker: the text as the mixer's samples, or nothing when cut off or failed.
  std::optional<Utterance> Synthesise(const Request& request);

  Log* log_;
  MixerAudio* mixer_;
  int rate_ = 0;  ///< the mixer's; 0: no sound device, the voice stays silent

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Request> pending_;
  std::deque<Utterance> heard_;  ///< synthesised, to be readied
  std::deque<Utterance> ready_;
  std::condition_variable finish_;
  std::string trouble_;  ///< a line for the log, from the worker
  std::uint64_t latest_ = 0;
  bool stop_ = false;
  std::thread worker_, finisher_;

  // Worker only.
  int espeakRate_ = 0;  ///< 0: not started; -1: could not start
  std::string voice_;
  std::vector<std::int16_t> samples_;
};

}  // namespace ss
