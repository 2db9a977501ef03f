// The mix's promises to the voice: the effects give way while it speaks, a cut text fades out
// instead of stopping mid-wave, and a text asked to wait is said whole after the one before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "frontend/SoundMix.h"

namespace ss {
namespace {

constexpr int kRate = 8000;

SoundMix::Samples Tone(float level, double seconds, double hz = 200) {
  std::vector<float> x(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < x.size(); ++i)
    x[i] = level * static_cast<float>(std::sin(2 * M_PI * hz * static_cast<double>(i) / kRate));
  return std::make_shared<const std::vector<float>>(std::move(x));
}

double Rms(const std::vector<float>& x, std::size_t from, std::size_t to) {
  double s = 0;
  for (std::size_t i = from; i < to; ++i) s += static_cast<double>(x[i]) * x[i];
  return std::sqrt(s / static_cast<double>(to - from));
}

struct Rendered {
  std::vector<float> out, voice, effects;
  explicit Rendered(std::size_t n) : out(n), voice(n), effects(n) {}
  void From(SoundMix& mix, std::size_t from, std::size_t to) {
    mix.Render(out.data() + from, static_cast<int>(to - from), voice.data() + from, effects.data() + from);
  }
};

TEST(SoundMix, EffectsGiveWayWhileTheVoiceSpeaksAndComeBackAfter) {
  SoundMix mix(kRate, 1);
  Rendered r(3 * kRate);
  mix.Play(Tone(0.3f, 3), 1);
  r.From(mix, 0, kRate / 2);
  mix.Speak(Tone(0.3f, 1, 300), 1, false);
  r.From(mix, kRate / 2, 3 * kRate);
  const double before = Rms(r.effects, 0, kRate / 2);
  // From 20 ms into the speech to its end, the effects stand 18 dB down or more.
  const double during = Rms(r.effects, kRate / 2 + kRate / 50, kRate * 3 / 2);
  EXPECT_LE(20 * std::log10(during / before), -18);
  EXPECT_TRUE(std::abs(20 * std::log10(Rms(r.voice, kRate / 2, kRate * 3 / 2) / Rms(r.voice, kRate / 2, kRate))) < 1);
  // Half a second after it, back within 1 dB.
  EXPECT_NEAR(20 * std::log10(Rms(r.effects, kRate * 2, kRate * 5 / 2) / before), 0, 1);
  EXPECT_FALSE(mix.Speaking());
  // A voice outside the mix (the browser's) is given way to alike.
  mix.OutsideVoice(true);
  Rendered outside(kRate / 2);
  mix.Play(Tone(0.3f, 1), 1);
  outside.From(mix, 0, kRate / 2);
  EXPECT_LE(20 * std::log10(Rms(outside.effects, kRate / 10, kRate / 2) / before), -18);
}

TEST(SoundMix, ACutTextFadesOutOverAFewMillisecondsWithoutAStep) {
  SoundMix mix(kRate, 1);
  Rendered r(kRate);
  mix.Speak(Tone(0.8f, 1), 1, false);
  // Cut just after a crest (200 Hz at 8 kHz: a crest every 40 samples, the first at sample 10).
  const std::size_t cut = 91;
  r.From(mix, 0, cut);
  ASSERT_GT(std::abs(r.voice[cut - 1]), 0.7f);
  mix.Hush();
  EXPECT_FALSE(mix.Speaking());
  r.From(mix, cut, kRate);
  float step = 0;
  for (std::size_t i = cut - 1; i + 1 < r.voice.size(); ++i) step = std::max(step, std::abs(r.voice[i + 1] - r.voice[i]));
  // The tone's own largest step between samples is 0.8 * 2π * 200 / 8000 ≈ 0.13.
  EXPECT_LT(step, 0.14f);
  const std::size_t gone = cut + static_cast<std::size_t>(SoundMix::kFadeSeconds * kRate) + 2;
  EXPECT_GT(Rms(r.voice, cut, cut + 8), 0.1) << "it fades, it does not stop";
  EXPECT_EQ(Rms(r.voice, gone, kRate), 0) << "and is gone within the fade";
}

TEST(SoundMix, ATextAskedToWaitIsSaidWholeAfterTheOneBeforeIt) {
  SoundMix mix(kRate, 1);
  Rendered r(2 * kRate);
  const auto correction = Tone(0.5f, 0.5), score = Tone(0.25f, 0.5, 400);
  mix.Speak(correction, 1, false);
  r.From(mix, 0, kRate / 10);
  mix.Speak(score, 1, true);
  EXPECT_TRUE(mix.Speaking());
  r.From(mix, kRate / 10, 2 * kRate);
  // The correction whole, then the score whole, one after the other.
  for (std::size_t i = 0; i < correction->size(); ++i) ASSERT_FLOAT_EQ(r.voice[i], (*correction)[i]) << i;
  for (std::size_t i = 0; i < score->size(); ++i) ASSERT_FLOAT_EQ(r.voice[correction->size() + i], (*score)[i]) << i;
  EXPECT_FALSE(mix.Speaking());
  // Asked to wait with nothing said, it is said at once; a text that cuts drops what waits.
  SoundMix quiet(kRate, 1);
  quiet.Speak(score, 1, true);
  Rendered q(kRate / 10);
  q.From(quiet, 0, kRate / 10);
  EXPECT_GT(Rms(q.voice, 0, kRate / 10), 0.1);
  quiet.Speak(correction, 1, true);
  quiet.Speak(score, 1, false);
  Rendered q2(kRate);
  q2.From(quiet, 0, kRate);
  EXPECT_EQ(Rms(q2.voice, score->size() + 100, kRate), 0) << "what waited was dropped by the cut";
}

TEST(SoundMix, TheMixNeverPassesItsCeiling) {
  SoundMix mix(kRate, 2);
  for (int i = 0; i < 20; ++i) mix.Play(Tone(0.9f, 0.3), 1);
  mix.Speak(Tone(0.9f, 0.3), 1, false);
  std::vector<float> out(2 * kRate / 2);
  mix.Render(out.data(), kRate / 2);
  const float peak = *std::max_element(out.begin(), out.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
  EXPECT_LE(std::abs(peak), std::pow(10.0f, -1.5f / 20) + 1e-6f);
  EXPECT_EQ(out[0], out[1]) << "both channels alike";
}

}  // namespace
}  // namespace ss
