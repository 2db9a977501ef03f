#include "frontend/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ss {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2 * kPi;

struct Alias {
  std::string_view from, to;
};
// Names the game may use for the same idea.
constexpr Alias kAliases[] = {{"ding", "right"}, {"correct", "right"}, {"shot", "pew"}, {"shoot", "pew"}, {"tap", "click"}};

std::string_view Resolve(std::string_view name) {
  for (const auto& a : kAliases)
    if (a.from == name) return a.to;
  return name;
}

// The answer cues wait this long after the judged touch, which also plays the bucket's and the
// splat's sounds.
constexpr float kCueDelay = 0.08f;

float FromDb(float db) { return std::pow(10.0f, db / 20); }

// Deterministic white noise in [-1, 1].
class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  std::uint32_t state_ = 0x12345678u;
};

// Two one-pole low-passes in a row (12 dB an octave above `cutoff`): noise through it is a soft
// rush, not a hiss.
class LowPass {
 public:
  LowPass(int rate, float cutoff) : a_(1 - std::exp(-kTwoPi * cutoff / static_cast<float>(rate))) {}
  float Next(float x) {
    y1_ += a_ * (x - y1_);
    y2_ += a_ * (y1_ - y2_);
    return y2_;
  }

 private:
  float a_;
  float y1_ = 0, y2_ = 0;
};

// The phase of a tone whose frequency glides exponentially from f0 to f1 over `glide` seconds
// and then holds; Advance is called once a sample.
class Glide {
 public:
  Glide(int rate, float f0, float f1, float glide) : rate_(static_cast<float>(rate)), f0_(f0), f1_(f1), glide_(glide) {}
  float Advance(float t) {
    const float k = std::min(1.0f, t / glide_);
    phase_ += kTwoPi * f0_ * std::pow(f1_ / f0_, k) / rate_;
    if (phase_ > kTwoPi) phase_ -= kTwoPi;
    return phase_;
  }

 private:
  float rate_, f0_, f1_, glide_;
  float phase_ = 0;
};

// A note struck at `start` on a small metal bar: the fundamental, with an octave and a twelfth
// that die sooner, so it rings clear and sweet rather than buzzing.
float Struck(float t, float start, float f, float decay) {
  if (t < start) return 0;
  const float u = t - start;
  const float attack = std::min(1.0f, u / 0.004f);
  return attack * std::exp(-u * decay) *
         (std::sin(kTwoPi * f * u) + 0.3f * std::sin(kTwoPi * 2 * f * u) * std::exp(-u * decay * 1.5f) +
          0.1f * std::sin(kTwoPi * 3 * f * u) * std::exp(-u * decay * 3));
}

// Builds a clip sample by sample: `voice(t)` gives the raw signal at time t (seconds), shaped by
// a rounded attack of `attack` seconds and an exponential decay, with the last fifth (at least
// 10 ms) fading smoothly to zero, so a ringing note ends rather than stops; the result is scaled
// to peak at `peakDb` dBFS, which is what sets the clip's place in the mix.
template <class Voice>
std::vector<float> Render(int rate, float seconds, float attack, float decay, float peakDb, Voice voice) {
  const int n = std::max(1, static_cast<int>(seconds * static_cast<float>(rate)));
  std::vector<float> out(static_cast<std::size_t>(n));
  const float release = std::max(0.01f, seconds / 5);
  float peak = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    float env = std::exp(-t * decay);
    if (t < attack) env *= 0.5f - 0.5f * std::cos(kPi * t / attack);
    const float left = std::clamp((seconds - t) / release, 0.0f, 1.0f);
    env *= 0.5f - 0.5f * std::cos(kPi * left);
    const float v = voice(t) * env;
    out[static_cast<std::size_t>(i)] = v;
    peak = std::max(peak, std::abs(v));
  }
  const float scale = peak > 0 ? FromDb(peakDb) / peak : 0;
  for (float& v : out) v *= scale;
  return out;
}

// A splash of paint: noise through a low-pass (the wet part, `wet` times as strong) over a tone
// gliding down (the body).
struct Splash {
  float cutoff, wet, from, to, glide, seconds, decay, peakDb;
};

std::vector<float> MakeSplash(int rate, const Splash& s) {
  Noise noise;
  LowPass wet(rate, s.cutoff);
  Glide body(rate, s.from, s.to, s.glide);
  return Render(rate, s.seconds, 0.002f, s.decay, s.peakDb,
                [&](float t) { return s.wet * wet.Next(noise.Next()) + std::sin(body.Advance(t)); });
}

}  // namespace

const std::vector<std::string>& SoundSynth::Names() {
  static const std::vector<std::string> names = {"click", "pop", "splat", "right", "wrong", "bonk", "pew", "hit"};
  return names;
}

bool SoundSynth::Known(std::string_view name) {
  const auto r = Resolve(name);
  const auto& n = Names();
  return std::find(n.begin(), n.end(), r) != n.end();
}

std::vector<float> SoundSynth::Make(std::string_view requested, int rate) {
  const std::string_view name = Resolve(requested);
  Noise noise;
  if (name == "right") {
    // Three bright bell notes going up a major chord (C6, E6, G6), the last one ringing on: the
    // happiest sound of the round.
    return Render(rate, 1.2f, 0.002f, 0, -4.5f, [&](float t) {
      return 0.45f * Struck(t, kCueDelay, 1046.5f, 9) + 0.55f * Struck(t, kCueDelay + 0.08f, 1318.5f, 8) +
             Struck(t, kCueDelay + 0.16f, 1568.0f, 1.6f);
    });
  }
  if (name == "wrong") {
    // Two soft, hollow notes going down a minor third, the second sagging: a kind "uh-oh", low
    // where the right cue is high, falling where it rises, woody where it rings.
    Glide first(rate, 392.0f, 392.0f, 1);
    Glide second(rate, 329.6f, 293.7f, 0.25f);
    auto hollow = [](float p) { return std::sin(p) + 0.3f * std::sin(3 * p) + 0.12f * std::sin(5 * p); };
    auto note = [](float u, float length) {
      if (u < 0 || u > length) return 0.0f;
      return std::min(1.0f, u / 0.015f) * std::min(1.0f, (length - u) / 0.04f) * std::exp(-u * 3);
    };
    return Render(rate, kCueDelay + 0.59f, 0.002f, 0, -8.5f, [&](float t) {
      const float u = t - kCueDelay;
      float v = 0;
      if (u >= 0 && u < 0.16f) v += note(u, 0.16f) * hollow(first.Advance(u));
      if (u >= 0.19f) v += note(u - 0.19f, 0.38f) * hollow(second.Advance(u - 0.19f));
      return v;
    });
  }
  if (name == "pop") {
    // The bucket touch: a round water-drop "bloop" going up.
    Glide tone(rate, 380, 1150, 0.07f);
    return Render(rate, 0.2f, 0.003f, 12, -6.5f, [&](float t) {
      const float p = tone.Advance(t);
      return std::sin(p) + 0.2f * std::sin(2 * p);
    });
  }
  // Every judged answer: a wet, dull splash of paint with a soft thump under it.
  if (name == "splat")
    return MakeSplash(rate, {.cutoff = 1400, .wet = 5, .from = 170, .to = 70, .glide = 0.1f,
                             .seconds = 0.25f, .decay = 12, .peakDb = -9});
  // A shot paints an enemy: a small "splot".
  if (name == "hit")
    return MakeSplash(rate, {.cutoff = 1800, .wet = 2.9f, .from = 520, .to = 240, .glide = 0.05f,
                             .seconds = 0.13f, .decay = 22, .peakDb = -9.5f});
  if (name == "bonk") {
    // An enemy reaches the character: one quick woody knock, pitched down.
    Glide tone(rate, 620, 210, 0.04f);
    LowPass knock(rate, 2000);
    return Render(rate, 0.16f, 0.001f, 22, -9, [&](float t) {
      const float p = tone.Advance(t);
      const float tap = t < 0.008f ? 1.5f * knock.Next(noise.Next()) : knock.Next(0);
      return std::tanh(1.8f * std::sin(p)) + 0.3f * std::sin(2 * p) + tap;
    });
  }
  if (name == "pew") {
    // The shot, five times a second for minutes: a short, soft "puff" of a low tone and a little
    // muffled air, rounded at the start, nothing sharp in it.
    Glide tone(rate, 760, 470, 0.06f);
    LowPass air(rate, 800);
    return Render(rate, 0.075f, 0.006f, 35, -20.6f, [&](float t) {
      const float p = tone.Advance(t);
      return std::sin(p) + 0.12f * std::sin(2 * p) + 1.5f * air.Next(noise.Next());
    });
  }
  if (name == "click") {
    // A button: a soft wooden "tock".
    return Render(rate, 0.05f, 0.001f, 0, -10, [&](float t) {
      return std::sin(kTwoPi * 1250 * t) * std::exp(-t * 90) + 0.6f * std::sin(kTwoPi * 620 * t) * std::exp(-t * 50);
    });
  }
  // The default blip: soft and short, so an unexpected name is heard but never jars.
  return Render(rate, 0.07f, 0.003f, 40, -20, [&](float t) { return std::sin(kTwoPi * 880 * t); });
}

}  // namespace ss
