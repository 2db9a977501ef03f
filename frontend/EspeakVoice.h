#pragma once
// The game's voice on the desktop: espeak-ng synthesises each text on a worker thread of its own
// (a frame never waits for it) and the mixer says it on the channel kept for the voice, at the
// voice's own volume. A new text cuts off the one being said at once, and a synthesis that a
// newer text overtook is abandoned. Without a sound device, or when espeak-ng cannot start (one
// log line), it stays silent.
#include <condition_variable>
#include <cstdint>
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
  void Say(const std::string& language, const std::string& text, float volume) override;
  /// Main thread, once a frame: starts what the worker finished, reports its troubles.
  void Pump();

  /// espeak-ng's voice for one of the game's language codes ("pt_BR" -> "pt-br").
  static std::string VoiceFor(const std::string& language);
  /// espeak-ng's mono samples at `fromRate` as the mixer's floats at `toRate`, peaking at the
  /// voice's level in the mix whatever the voice's own loudness.
  static std::vector<float> ToMix(const std::vector<std::int16_t>& heard, int fromRate, int toRate);

 private:
  struct Request {
    std::string language, text;
    float volume = 1;
    std::uint64_t id = 0;
  };
  struct Utterance {
    std::vector<float> samples;  ///< mono, at the mixer's rate
    float volume = 1;
    std::uint64_t id = 0;
  };
  void Work();
  /// On the worker: the text as the mixer's samples, or nothing when cut off or failed.
  std::optional<Utterance> Synthesise(const Request& request);

  Log* log_;
  MixerAudio* mixer_;
  int rate_ = 0;  ///< the mixer's; 0: no sound device, the voice stays silent

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Request> pending_;
  std::optional<Utterance> ready_;
  std::string trouble_;  ///< a line for the log, from the worker
  std::uint64_t latest_ = 0;
  bool stop_ = false;
  std::thread worker_;

  // Worker only.
  int espeakRate_ = 0;  ///< 0: not started; -1: could not start
  std::string voice_;
  std::vector<std::int16_t> heard_;
};

}  // namespace ss
