#include "frontend/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ss {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

struct Alias {
  std::string_view from, to;
};
// Names the game may use for the same idea.
constexpr Alias kAliases[] = {{"right", "ding"}, {"correct", "ding"}, {"wrong", "bonk"},
                              {"shot", "pew"},   {"shoot", "pew"},    {"tap", "click"}};

std::string_view Resolve(std::string_view name) {
  for (const auto& a : kAliases)
    if (a.from == name) return a.to;
  return name;
}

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

// Builds a clip sample by sample: `voice(t)` gives the raw signal at time t (seconds), shaped by
// a short attack and an exponential decay that reaches silence at the end.
template <class Voice>
std::vector<std::int16_t> Render(int rate, float seconds, float decay, float gain, Voice voice) {
  const int n = std::max(1, static_cast<int>(seconds * rate));
  std::vector<std::int16_t> out(n);
  const float attack = 0.003f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / rate;
    float env = std::exp(-t * decay);
    env *= std::min(1.0f, t / attack);
    // The last 10 ms fade to zero whatever the decay left.
    env *= std::min(1.0f, (seconds - t) / 0.01f);
    const float v = std::clamp(voice(t) * env * gain, -1.0f, 1.0f);
    out[i] = static_cast<std::int16_t>(std::lround(v * 32767));
  }
  return out;
}

// A sine whose frequency glides exponentially from f0 to f1 over `glide` seconds.
class Glide {
 public:
  Glide(int rate, float f0, float f1, float glide) : rate_(rate), f0_(f0), f1_(f1), glide_(glide) {}
  float Next(float t) {
    const float k = std::min(1.0f, t / glide_);
    const float f = f0_ * std::pow(f1_ / f0_, k);
    phase_ += kTwoPi * f / rate_;
    return std::sin(phase_);
  }
  float Phase() const { return phase_; }

 private:
  int rate_;
  float f0_, f1_, glide_;
  float phase_ = 0;
};

}  // namespace

const std::vector<std::string>& SoundSynth::Names() {
  static const std::vector<std::string> names = {"click", "pop", "bubble", "splat", "ding", "bonk", "pew", "hit"};
  return names;
}

bool SoundSynth::Known(std::string_view name) {
  const auto r = Resolve(name);
  const auto& n = Names();
  return std::find(n.begin(), n.end(), r) != n.end();
}

std::vector<std::int16_t> SoundSynth::Make(std::string_view requested, int rate) {
  const std::string_view name = Resolve(requested);
  Noise noise;
  if (name == "click") {
    Glide tone(rate, 2200, 1600, 0.02f);
    return Render(rate, 0.035f, 140, 0.55f, [&](float t) { return 0.6f * tone.Next(t) + 0.4f * noise.Next(); });
  }
  if (name == "pop") {
    Glide tone(rate, 320, 980, 0.06f);
    return Render(rate, 0.11f, 30, 0.6f, [&](float t) { return tone.Next(t); });
  }
  if (name == "bubble") {
    Glide tone(rate, 420, 1300, 0.12f);
    return Render(rate, 0.16f, 18, 0.5f, [&](float t) { return tone.Next(t) * (0.8f + 0.2f * std::sin(kTwoPi * 30 * t)); });
  }
  if (name == "splat") {
    float low = 0;  // one-pole low-pass of the noise: a wet, dull splash
    Glide thump(rate, 140, 60, 0.1f);
    return Render(rate, 0.24f, 14, 0.8f, [&](float t) {
      low += 0.18f * (noise.Next() - low);
      return 0.7f * low * 2.5f + 0.4f * thump.Next(t);
    });
  }
  if (name == "ding") {
    // A bell: the fundamental with a bright partial that dies sooner.
    return Render(rate, 0.7f, 5, 0.45f, [&](float t) {
      return 0.7f * std::sin(kTwoPi * 1318.5f * t) + 0.3f * std::sin(kTwoPi * 2637.0f * t) * std::exp(-t * 8);
    });
  }
  if (name == "bonk") {
    Glide tone(rate, 190, 95, 0.2f);
    return Render(rate, 0.32f, 9, 0.7f, [&](float t) {
      const float s = tone.Next(t);
      return std::tanh(2.5f * s);  // softly squared: hollow and low, never harsh
    });
  }
  if (name == "pew") {
    Glide tone(rate, 1900, 320, 0.17f);
    return Render(rate, 0.19f, 10, 0.35f, [&](float t) { return tone.Next(t) > 0 ? 1.0f : -1.0f; });
  }
  if (name == "hit") {
    Glide thump(rate, 220, 90, 0.08f);
    return Render(rate, 0.13f, 28, 0.75f, [&](float t) { return 0.6f * thump.Next(t) + 0.4f * noise.Next(); });
  }
  // The default blip: soft and short, so an unexpected name is heard but never jars.
  return Render(rate, 0.07f, 40, 0.3f, [&](float t) { return std::sin(kTwoPi * 880 * t); });
}

}  // namespace ss
