/*
 * Turns text into speech samples on a worker thread and hands them to the mixer from the caller's
 * thread. Say leaves a request in a single slot, Work takes it and has Synthesise fill a buffer
 * through the espeak-ng callback, and Pump passes the finished samples on. Every request gets a
 * number from a rising counter, and work whose number is no longer the latest is dropped at each
 * stage. One mutex guards the slots, the counter and the stop flag, and is not held during
 * synthesis.
 */
#include "frontend/EspeakVoice.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "frontend/MixerAudio.h"
#include "platform/core/Language.h"
#include "platform/core/Log.h"

namespace ss {

namespace {

// Where the voice peaks in the mix, -6 dBFS: above the clips (about -9), so a sum is heard over
// the splashes, with room under the limiter.
constexpr float kVoicePeak = 0.5f;

// The synthesis callback has no user pointer of its own; espeak-ng passes the one given to
// espeak_Synth in every event, so it carries the voice.
struct Listening {
  EspeakVoice* voice;
  std::vector<std::int16_t>* heard;
  // Points at the voice's own counter, which Say may raise at any moment, so it is read only under
  // the mutex.
  const std::uint64_t* latest;
  std::uint64_t id;
  std::mutex* mutex;
};

// Called by espeak-ng on the worker with each block of samples; returning 0 lets the synthesis go
// on, 1 ends it.
int OnSamples(short* wav, int count, espeak_EVENT* events) {
  auto* l = events ? static_cast<Listening*>(events->user_data) : nullptr;
  if (!l) return 0;
  {
    std::lock_guard lock(*l->mutex);
    if (*l->latest != l->id) return 1;  // a newer text came: abandon this one
  }
  if (wav && count > 0) l->heard->insert(l->heard->end(), wav, wav + count);
  return 0;
}

}  // namespace

std::string EspeakVoice::VoiceFor(const std::string& language) {
  std::string voice = Language::Tag(language);
  std::transform(voice.begin(), voice.end(), voice.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return voice;
}

EspeakVoice::EspeakVoice(Log& log, MixerAudio& mixer) : log_(&log), mixer_(&mixer), rate_(mixer.Open() ? mixer.Rate() : 0) {
  // Started in the body, when every member is initialised, since Work uses members declared after
  // the thread itself.
  if (rate_ > 0) worker_ = std::thread([this] { Work(); });
}

EspeakVoice::~EspeakVoice() {
  if (!worker_.joinable()) return;
  {
    // The flag is set under the mutex so that the worker cannot miss it between testing its
    // condition and going to sleep.
    std::lock_guard lock(mutex_);
    stop_ = true;
    ++latest_;  // cuts off a synthesis under way
  }
  wake_.notify_one();
  worker_.join();
  mixer_->Hush();
}

void EspeakVoice::Say(const std::string& language, const std::string& text, float volume) {
  if (rate_ <= 0) return;
  mixer_->Hush();  // the old text stops now, not when the new one is ready
  {
    std::lock_guard lock(mutex_);
    // Overwrites a request the worker has not taken yet, so of several quick texts only the last
    // is synthesised.
    pending_ = Request{language, text, volume, ++latest_};
    ready_.reset();
  }
  wake_.notify_one();
}

void EspeakVoice::Pump() {
  if (rate_ <= 0) return;
  std::optional<Utterance> next;
  std::string trouble;
  {
    std::lock_guard lock(mutex_);
    // A result overtaken since the worker stored it is thrown away here. Logging and playing
    // happen after the lock is released, so the worker is not held up by them.
    if (ready_ && ready_->id == latest_) next = std::move(ready_);
    ready_.reset();
    trouble.swap(trouble_);
  }
  if (!trouble.empty()) log_->Info(trouble);
  if (next && !next->samples.empty()) mixer_->Speak(next->samples, next->volume);
}

std::vector<float> EspeakVoice::ToMix(const std::vector<std::int16_t>& heard, int fromRate, int toRate) {
  std::vector<float> out;
  if (heard.empty() || fromRate <= 0 || toRate <= 0) return out;
  int peak = 0;
  // Widened to int first, as the magnitude of -32768 does not fit in 16 bits.
  for (std::int16_t s : heard) peak = std::max(peak, std::abs(static_cast<int>(s)));
  const float gain = peak > 0 ? kVoicePeak / static_cast<float>(peak) : 0;
  // Straight lines between espeak-ng's samples: speech needs no finer resampling.
  const double step = static_cast<double>(fromRate) / toRate;
  // The last output falls on or before the last input sample. From 22050 to 44100 the step is 0.5,
  // so 4 samples give 3 / 0.5 + 1 = 7, the seventh at position 3, where b is held to 3 as well.
  out.resize(static_cast<std::size_t>((heard.size() - 1) / step) + 1);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double at = i * step;
    const std::size_t a = static_cast<std::size_t>(at);
    const std::size_t b = std::min(a + 1, heard.size() - 1);
    const double t = at - static_cast<double>(a);
    out[i] = static_cast<float>((heard[a] * (1 - t) + heard[b] * t) * gain);
  }
  return out;
}

void EspeakVoice::Work() {
  for (;;) {
    Request request;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || pending_.has_value(); });
      // Stopping wins over a waiting request, which is then never spoken.
      if (stop_) break;
      request = std::move(*pending_);
      pending_.reset();
    }
    std::optional<Utterance> said = Synthesise(request);
    std::lock_guard lock(mutex_);
    if (said && said->id == latest_) ready_ = std::move(said);
  }
  if (espeakRate_ > 0) espeak_Terminate();
}

std::optional<EspeakVoice::Utterance> EspeakVoice::Synthesise(const Request& request) {
  if (espeakRate_ == 0) {
    // Synchronous output makes espeak_Synth return only after its last callback, so the buffer is
    // complete by then and the Listening can live on the stack.
    espeakRate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (espeakRate_ <= 0) {
      espeakRate_ = -1;
      std::lock_guard lock(mutex_);
      trouble_ = "speech: espeak-ng could not start; the game stays silent";
    } else {
      espeak_SetSynthCallback(OnSamples);
      espeak_SetParameter(espeakRATE, 150, 0);  // a little slower than grown-ups' speech
    }
  }
  if (espeakRate_ < 0) return std::nullopt;
  const std::string voice = VoiceFor(request.language);
  if (voice != voice_) {
    espeak_VOICE wanted;
    std::memset(&wanted, 0, sizeof wanted);
    wanted.languages = voice.c_str();
    if (espeak_SetVoiceByProperties(&wanted) != EE_OK) {
      std::lock_guard lock(mutex_);
      trouble_ = "speech: no espeak-ng voice for '" + voice + "'; speaking English";
      std::memset(&wanted, 0, sizeof wanted);
      wanted.languages = "en";
      espeak_SetVoiceByProperties(&wanted);
    }
    // Remembers the wanted voice even when English stands in, so further texts in that language
    // neither search nor report again.
    voice_ = voice;
  }
  heard_.clear();
  Listening listening{this, &heard_, &latest_, request.id, &mutex_};
  espeak_Synth(request.text.c_str(), request.text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &listening);
  {
    std::lock_guard lock(mutex_);
    // A cut-off synthesis leaves only part of the text in the buffer, so it is dropped before the
    // conversion.
    if (latest_ != request.id) return std::nullopt;
  }
  return Utterance{ToMix(heard_, espeakRate_, rate_), request.volume, request.id};
}

}  // namespace ss
