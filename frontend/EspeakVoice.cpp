#include "frontend/EspeakVoice.h"

#include <ebur128.h>
#include <espeak-ng/speak_lib.h>
#include <samplerate.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "frontend/MixerAudio.h"
#include "platform/core/Language.h"
#include "platform/core/Log.h"

namespace ss {

namespace {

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

int OnSamples(short* wav, int count, espeak_EVENT* events) {
  auto* l = events ? static_cast<Listening*>(events->user_data) : nullptr;
  if (!l) return 0;
  {
    std::lock_guard lock(*l->mutex);
    // A newer text came: the rest of this one is not kept. espeak-ng is let finish it all the
    // same (a text takes it a few milliseconds): stopping it from here left its reader in a state
    // that made a later text crash it now and then.
    if (*l->latest != l->id) return 0;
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
  if (rate_ <= 0) return;
  worker_ = std::thread([this] { Work(); });
  finisher_ = std::thread([this] { Finish(); });
}

EspeakVoice::~EspeakVoice() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    ++latest_;  // cuts off a synthesis under way
  }
  wake_.notify_one();
  finish_.notify_one();
  worker_.join();
  finisher_.join();
  mixer_->Hush();
}

void EspeakVoice::Say(const std::string& language, const std::string& text, float volume, bool after) {
  if (rate_ <= 0) return;
  if (!after) mixer_->Hush();  // the old text stops now, not when the new one is ready
  {
    std::lock_guard lock(mutex_);
    if (!after) {
      ++latest_;  // abandons the synthesis under way and what waits
      pending_.clear();
      heard_.clear();
      ready_.clear();
    }
    pending_.push_back(Request{language, text, volume, after, latest_});
  }
  wake_.notify_one();
}

void EspeakVoice::Pump() {
  if (rate_ <= 0) return;
  std::deque<Utterance> next;
  std::string trouble;
  {
    std::lock_guard lock(mutex_);
    next.swap(ready_);
    trouble.swap(trouble_);
  }
  if (!trouble.empty()) log_->Info(trouble);
  std::uint64_t latest = 0;
  {
    std::lock_guard lock(mutex_);
    latest = latest_;
  }
  for (Utterance& u : next)
    if (u.id == latest && !u.samples.empty()) mixer_->Speak(std::move(u.samples), u.volume, u.after);
}

double EspeakVoice::Loudness(const std::vector<float>& mono, int rate) {
  double lufs = -HUGE_VAL;
  ebur128_state* meter = rate > 0 ? ebur128_init(1, static_cast<unsigned long>(rate), EBUR128_MODE_I) : nullptr;
  if (!meter) return lufs;
  if (ebur128_add_frames_float(meter, mono.data(), mono.size()) != EBUR128_SUCCESS ||
      ebur128_loudness_global(meter, &lufs) != EBUR128_SUCCESS)
    lufs = -HUGE_VAL;
  ebur128_destroy(&meter);
  return lufs;
}

std::vector<float> EspeakVoice::ToMix(const std::vector<std::int16_t>& heard, int fromRate, int toRate) {
  std::vector<float> out;
  if (heard.empty() || fromRate <= 0 || toRate <= 0) return out;
  std::vector<float> in(heard.size());
  src_short_to_float_array(heard.data(), in.data(), static_cast<int>(heard.size()));
  // A band-limited resampler: straight lines between the samples left mirror images of the
  // speech at 18-21 kHz.
  const double ratio = static_cast<double>(toRate) / fromRate;
  out.resize(static_cast<std::size_t>(static_cast<double>(in.size()) * ratio) + 64);
  SRC_DATA data{};
  data.data_in = in.data();
  data.input_frames = static_cast<long>(in.size());
  data.data_out = out.data();
  data.output_frames = static_cast<long>(out.size());
  data.src_ratio = ratio;
  if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1) != 0) return {};
  out.resize(static_cast<std::size_t>(data.output_frames_gen));
  // Levelled by loudness, not by peak: the languages' voices peak alike but differ by 6 dB in
  // how loud they sound. The few peaks that would then pass the ceiling are held under it.
  const double lufs = Loudness(out, toRate);
  if (!std::isfinite(lufs)) return out;
  const float gain = static_cast<float>(std::pow(10.0, (kLoudness - lufs) / 20));
  for (float& s : out) s *= gain;
  HoldPeaks(out, toRate);
  return out;
}

void EspeakVoice::HoldPeaks(std::vector<float>& x, int rate) {
  // The gain each sample may have, at most 1; its least over 1 ms either side; that averaged over
  // the same span. An average of those least values is never above any gain within its reach,
  // so no sample passes the ceiling, and the gain moves smoothly in and out over 2 ms.
  const std::size_t reach = static_cast<std::size_t>(std::max(1, rate / 1000));
  std::vector<float> allowed(x.size(), 1);
  bool any = false;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (std::abs(x[i]) > kPeak) allowed[i] = kPeak / std::abs(x[i]), any = true;
  if (!any) return;
  std::vector<float> least(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const std::size_t from = i > reach ? i - reach : 0, to = std::min(x.size(), i + reach + 1);
    least[i] = *std::min_element(allowed.begin() + static_cast<std::ptrdiff_t>(from), allowed.begin() + static_cast<std::ptrdiff_t>(to));
  }
  double sum = 0;
  std::size_t count = 0;
  std::size_t head = 0, tail = 0;  // the span [tail, head) summed
  for (std::size_t i = 0; i < x.size(); ++i) {
    const std::size_t from = i > reach ? i - reach : 0, to = std::min(x.size(), i + reach + 1);
    for (; head < to; ++head, ++count) sum += least[head];
    for (; tail < from; ++tail, --count) sum -= least[tail];
    x[i] *= std::min(1.0f, static_cast<float>(sum / static_cast<double>(count)));
  }
}

void EspeakVoice::Work() {
  for (;;) {
    Request request;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
      if (stop_) break;
      request = std::move(pending_.front());
      pending_.pop_front();
    }
    std::optional<Utterance> said = Synthesise(request);
    {
      std::lock_guard lock(mutex_);
      if (!said || said->id != latest_) continue;
      heard_.push_back(std::move(*said));
    }
    finish_.notify_one();
  }
  if (espeakRate_ > 0) espeak_Terminate();
}

void EspeakVoice::Finish() {
  for (;;) {
    Utterance u;
    {
      std::unique_lock lock(mutex_);
      finish_.wait(lock, [this] { return stop_ || !heard_.empty(); });
      if (stop_) break;
      u = std::move(heard_.front());
      heard_.pop_front();
    }
    u.samples = ToMix(u.heard, espeakRate_, rate_);
    u.heard = {};
    std::lock_guard lock(mutex_);
    if (u.id == latest_) ready_.push_back(std::move(u));
  }
}

std::optional<EspeakVoice::Utterance> EspeakVoice::Synthesise(const Request& request) {
  if (espeakRate_ == 0) {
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
    voice_ = voice;
  }
  samples_.clear();
  Listening listening{this, &samples_, &latest_, request.id, &mutex_};
  espeak_Synth(request.text.c_str(), request.text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &listening);
  {
    std::lock_guard lock(mutex_);
    if (latest_ != request.id) return std::nullopt;
  }
  return Utterance{{}, request.volume, request.after, request.id, std::move(samples_)};
}

}  // namespace ss
