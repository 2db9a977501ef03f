/*
 * Mixes the effect slots and one voice line into interleaved output, a frame at a time. Play and
 * Speak place clips that Render reads forward; a cut voice moves to a fading line, and queued
 * voices follow when the current one ends. Effects are ducked before the voice is added, and the
 * limiter works on the sum. The ducking and limiter gains carry over between Render calls, so
 * block size does not matter.
 */
#include "frontend/SoundMix.h"

#include <algorithm>
#include <cmath>

namespace ss {

namespace {
// The limiter's ceiling, -1.5 dBFS: under the -1 dBFS that leaves room for a device's own
// conversions.
const float kCeiling = std::pow(10.0f, -1.5f / 20);
constexpr float kLimitReleaseSeconds = 0.08f;
constexpr float kDuckAttackSeconds = 0.004f;
constexpr float kDuckReleaseSeconds = 0.2f;

// The share of the remaining distance a gain covers per frame; after `seconds` it has gone about
// 63% of the way. At 48000 Hz, 0.004 s gives about 0.0052.
float Coefficient(float seconds, int rate) { return 1 - std::exp(-1 / (seconds * static_cast<float>(rate))); }
}  // namespace

SoundMix::SoundMix(int rate, int channels)
    : rate_(std::max(1, rate)),
      channels_(std::max(1, channels)),
      duckTarget_(std::pow(10.0f, kDuckDb / 20)),
      duckAttack_(Coefficient(kDuckAttackSeconds, rate_)),
      duckRelease_(Coefficient(kDuckReleaseSeconds, rate_)),
      limitRelease_(Coefficient(kLimitReleaseSeconds, rate_)) {
  fadeFrames_ = std::max(1, static_cast<int>(std::lround(kFadeSeconds * static_cast<float>(rate_))));
  // Render adds to this list only while there is spare capacity, so the push never allocates.
  spent_.reserve(4);
}

void SoundMix::Play(Samples clip, float volume) {
  if (!clip || clip->empty()) return;
  for (Line& slot : effects_) {
    if (slot.Sounding()) continue;
    slot = Line{std::move(clip), 0, std::clamp(volume, 0.0f, 1.0f)};
    return;
  }
}

void SoundMix::Speak(Samples voice, float volume, bool after) {
  spent_.clear();
  if (!voice || voice->empty()) return;
  Line line{std::move(voice), 0, std::clamp(volume, 0.0f, 1.0f)};
  // A non-empty queue counts even between two lines, so a new text cannot overtake those waiting.
  if (after && (voice_.Sounding() || !waiting_.empty())) {
    waiting_.push_back(std::move(line));
    return;
  }
  if (!after) Hush();
  voice_ = std::move(line);
}

void SoundMix::Hush() {
  waiting_.clear();
  if (!voice_.Sounding()) return;
  // A fade already under way ends now: the newer cut takes its place.
  fading_ = std::move(voice_);
  fadeLeft_ = fadeFrames_;
  voice_ = {};
}

bool SoundMix::Speaking() const { return voice_.Sounding() || !waiting_.empty(); }

bool SoundMix::Silent() const {
  // A cut line can run out of samples before its fade is counted down, so both are checked.
  if (Speaking() || (fadeLeft_ > 0 && fading_.Sounding())) return false;
  return std::none_of(effects_.begin(), effects_.end(), [](const Line& l) { return l.Sounding(); });
}

void SoundMix::Render(float* out, int frames, float* voiceOut, float* effectsOut) {
  for (int f = 0; f < frames; ++f) {
    float fx = 0;
    for (Line& slot : effects_) {
      if (!slot.Sounding()) continue;
      fx += (*slot.samples)[slot.at++] * slot.volume;
    }
    float said = 0;
    if (!voice_.Sounding() && !waiting_.empty()) {
      // Moved, not freed: the old line's samples go to spent_, freed outside the audio thread's
      // way by the next Speak.
      if (voice_.samples && spent_.size() < spent_.capacity()) spent_.push_back(std::move(voice_));
      voice_ = std::move(waiting_.front());
      waiting_.pop_front();
    }
    if (voice_.Sounding()) said += (*voice_.samples)[voice_.at++] * voice_.volume;
    if (fadeLeft_ > 0 && fading_.Sounding()) {
      // At 48000 Hz the fade is 288 frames, weighted from 288/289 down to 1/289, so neither end
      // makes a step.
      said += (*fading_.samples)[fading_.at++] * fading_.volume * static_cast<float>(fadeLeft_) /
              static_cast<float>(fadeFrames_ + 1);
      --fadeLeft_;
    }
    const bool speaking = voice_.Sounding() || outsideVoice_;
    duck_ += ((speaking ? duckTarget_ : 1.0f) - duck_) * (speaking ? duckAttack_ : duckRelease_);
    fx *= duck_;
    if (voiceOut) voiceOut[f] = said;
    if (effectsOut) effectsOut[f] = fx;
    float mixed = fx + said;
    limit_ += (1 - limit_) * limitRelease_;
    // The gain drops at once, on the very sample that would exceed the ceiling, and recovers
    // slowly. A peak of 1.6 against the ceiling of about 0.841 sets it to about 0.526.
    if (std::abs(mixed) * limit_ > kCeiling) limit_ = kCeiling / std::abs(mixed);
    mixed *= limit_;
    std::fill_n(out + static_cast<std::ptrdiff_t>(f) * channels_, channels_, mixed);
  }
}

}  // namespace ss
