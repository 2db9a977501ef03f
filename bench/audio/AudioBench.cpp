// Sound measurements: the clips as the mixer gets them, and recordings of the game's output made
// with SDL's disk audio driver (bench/audio/run.sh makes them).
//
//   bench_audio clips                  each clip at 44100 Hz: length, peak, loudest 50 ms (RMS),
//                                      the share of its energy above 6 kHz; checks the staging
//   bench_audio mix FILE [--s16] [--round]
//                                      a raw 44100 Hz stereo recording (32-bit float, the mixer's
//                                      format, or 16-bit with --s16): RMS of every second, of the
//                                      whole and of its sounding span, the peak, clipped samples;
//                                      checks peak and clipping, and with --round the span's RMS
//   bench_audio burst                  through the game's mixer on SDL's audio driver: every clip
//                                      at once, then the shot five times a second for 3 s over
//                                      bucket touches, splats, enemy hits and the cues
//   bench_audio voice                  the voice through the game's mixer in every language: the
//                                      time from asking for a text until it sounds (frames 1/60 s
//                                      apart, as the game pumps it), and a new text cutting off
//                                      the old one at once
//   bench_audio speech                 the voice as espeak-ng says a round's texts in every
//                                      language, made ready for the mix and mixed offline by the
//                                      game's own mix (its voice and effects apart): loudness per
//                                      language (EBU R 128), energy above 11 kHz, the voice over
//                                      the effects in the moments a round has them together (the
//                                      share of 50 ms frames of speech at least 10 dB clear), and
//                                      clicks where a text is cut off
//
// Levels are in dBFS (a full-scale square wave is 0). Exits 3 when a goal is missed.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <espeak-ng/speak_lib.h>

#include "frontend/EspeakVoice.h"
#include "frontend/MixerAudio.h"
#include "frontend/SoundMix.h"
#include "frontend/SoundSynth.h"
#include "platform/core/Language.h"
#include "platform/core/Log.h"
#include "platform/core/Translate.h"

namespace {

constexpr int kRate = 44100;
constexpr int kExitMissed = 3;

double Db(double linear) { return 20 * std::log10(std::max(linear, 1e-10)); }

double Rms(const float* x, std::size_t n) {
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += static_cast<double>(x[i]) * x[i];
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
}

double Peak(const std::vector<float>& x) {
  double p = 0;
  for (float v : x) p = std::max(p, static_cast<double>(std::abs(v)));
  return p;
}

// The RMS of the loudest 50 ms: how loud a short clip sounds, whatever its length.
double LoudestWindow(const std::vector<float>& x) {
  const std::size_t w = kRate / 20;
  if (x.size() <= w) return Rms(x.data(), x.size());
  double best = 0;
  for (std::size_t i = 0; i + w <= x.size(); i += w / 10) best = std::max(best, Rms(x.data() + i, w));
  return best;
}

// Energy above `cutoff` against the whole, in dB: two second-order Butterworth high-passes in a
// row (24 dB an octave).
std::vector<double> HighPass(const std::vector<float>& x, double cutoff) {
  const double w = 2 * M_PI * cutoff / kRate, c = std::cos(w), alpha = std::sin(w) / std::sqrt(2.0);
  const double a0 = 1 + alpha, b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
  std::vector<double> y(x.begin(), x.end());
  for (int stage = 0; stage < 2; ++stage) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& v : y) {
      const double out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = v, y2 = y1, y1 = out, v = out;
    }
  }
  return y;
}

double ShareAbove(const std::vector<float>& x, double cutoff) {
  const std::vector<double> y = HighPass(x, cutoff);
  double high = 0, all = 0;
  for (std::size_t i = 0; i < x.size(); ++i) high += y[i] * y[i], all += static_cast<double>(x[i]) * x[i];
  return 10 * std::log10(std::max(high, 1e-20) / std::max(all, 1e-20));
}

// The share of the energy at or above `from` Hz, in dB, from the mean power spectrum of 4096-sample
// Hann-windowed frames (a filter's skirt would count the speech just under 11 kHz).
double SpectrumAbove(const std::vector<float>& x, double from) {
  constexpr std::size_t n = 4096;
  std::vector<double> power(n / 2 + 1, 0);
  std::vector<std::complex<double>> buf(n);
  for (std::size_t start = 0; start + n <= x.size(); start += n / 2) {
    for (std::size_t i = 0; i < n; ++i)
      buf[i] = x[start + i] * (0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / n));
    // In-place radix-2 FFT.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
      std::size_t bit = n >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(buf[i], buf[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
      const std::complex<double> step = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
      for (std::size_t i = 0; i < n; i += len) {
        std::complex<double> w(1);
        for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
          const std::complex<double> u = buf[i + k], v = buf[i + k + len / 2] * w;
          buf[i + k] = u + v, buf[i + k + len / 2] = u - v;
        }
      }
    }
    for (std::size_t k = 0; k <= n / 2; ++k) power[k] += std::norm(buf[k]);
  }
  double high = 0, all = 0;
  for (std::size_t k = 1; k <= n / 2; ++k) {
    all += power[k];
    if (static_cast<double>(k) * kRate / n >= from) high += power[k];
  }
  return 10 * std::log10(std::max(high, 1e-30) / std::max(all, 1e-30));
}

struct Goals {
  bool met = true;
  void Check(bool ok, const std::string& what) {
    std::printf("goal: %-72s %s\n", what.c_str(), ok ? "met" : "MISSED");
    met = met && ok;
  }
};

int Clips() {
  struct Level {
    double peak, loud;
  };
  std::map<std::string, Level> level;
  std::printf("%-8s %8s %10s %10s %15s %15s\n", "clip", "length", "peak dBFS", "RMS dBFS", "loudest 50 ms", "above 6 kHz dB");
  for (const auto& name : ss::SoundSynth::Names()) {
    const auto x = ss::SoundSynth::Make(name, kRate);
    level[name] = {Db(Peak(x)), Db(LoudestWindow(x))};
    std::printf("%-8s %5.0f ms %10.1f %10.1f %15.1f %15.1f\n", name.c_str(), 1000.0 * static_cast<double>(x.size()) / kRate,
                level[name].peak, Db(Rms(x.data(), x.size())), level[name].loud, ShareAbove(x, 6000));
  }
  Goals g;
  double loudestOther = -200, peakMax = -200;
  for (const auto& [name, l] : level) {
    peakMax = std::max(peakMax, l.peak);
    if (name != "right" && name != "wrong") loudestOther = std::max(loudestOther, l.loud);
  }
  const Level shot = level["pew"];
  for (const char* over : {"pop", "right", "wrong"}) {
    const Level o = level[over];
    g.Check(o.peak - shot.peak >= 12 && o.loud - shot.loud >= 12,
            std::string("the shot at least 12 dB under \"") + over + "\" (peak and loudest 50 ms)");
  }
  g.Check(ShareAbove(ss::SoundSynth::Make("pew", kRate), 6000) <= -30, "the shot: at most -30 dB of its energy above 6 kHz");
  g.Check(std::min(level["right"].loud, level["wrong"].loud) > loudestOther, "the answer cues are the loudest clips");
  g.Check(peakMax <= -4, "every clip peaks at or under -4 dBFS (room for coinciding clips)");
  return g.met ? 0 : kExitMissed;
}

int Mix(const char* path, bool s16, bool round) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "bench_audio: cannot read %s\n", path);
    return 1;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> x;
  long clipped = 0;
  if (s16) {
    x.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < x.size(); ++i) {
      std::int16_t v;
      std::memcpy(&v, bytes.data() + 2 * i, 2);
      clipped += v == 32767 || v == -32768;
      x[i] = static_cast<float>(v) / 32768.0f;
    }
  } else {
    x.resize(bytes.size() / 4);
    std::memcpy(x.data(), bytes.data(), x.size() * 4);
    for (float v : x) clipped += std::abs(v) >= 1.0f;
  }
  const std::size_t second = 2 * kRate;  // stereo
  std::vector<double> perSecond;
  for (std::size_t i = 0; i + second <= x.size(); i += second) perSecond.push_back(Rms(x.data() + i, second));
  // The sounding span: from the first to the last second above -60 dBFS (the silence of a
  // window opening and closing is left out).
  std::size_t first = 0, last = perSecond.size();
  while (first < last && Db(perSecond[first]) < -60) ++first;
  while (last > first && Db(perSecond[last - 1]) < -60) --last;
  const double spanRms = last > first ? Rms(x.data() + first * second, (last - first) * second) : 0;
  std::printf("recording: %.1f s, %s\n", static_cast<double>(x.size()) / second, s16 ? "16-bit" : "32-bit float");
  std::printf("RMS every second (dBFS):");
  for (std::size_t i = 0; i < perSecond.size(); ++i) std::printf("%s%.1f", i % 15 ? " " : "\n  ", Db(perSecond[i]));
  std::vector<double> sorted(perSecond.begin() + static_cast<std::ptrdiff_t>(first), perSecond.begin() + static_cast<std::ptrdiff_t>(last));
  std::sort(sorted.begin(), sorted.end());
  std::printf("\n");
  if (!sorted.empty())
    std::printf("RMS per second over the span: min %.1f, median %.1f, max %.1f dBFS\n", Db(sorted.front()),
                Db(sorted[sorted.size() / 2]), Db(sorted.back()));
  std::printf("RMS: whole %.1f dBFS; sounding span (s %zu to %zu) %.1f dBFS\n", Db(Rms(x.data(), x.size())), first, last,
              Db(spanRms));
  const double peak = Peak(x);
  std::printf("peak: %.2f dBFS; clipped samples: %ld\n", Db(peak), clipped);
  Goals g;
  g.Check(Db(peak) <= -1, "peak at or under -1 dBFS");
  g.Check(clipped == 0, "no clipped sample");
  if (round) g.Check(Db(spanRms) >= -26 && Db(spanRms) <= -18, "the round's RMS between -26 and -18 dBFS");
  return g.met ? 0 : kExitMissed;
}

int Burst() {
  ss::Log log;
  ss::MixerAudio audio(log, false);
  if (!audio.Open()) return 1;
  const auto at = [](int ms) { SDL_Delay(static_cast<Uint32>(ms)); };
  for (const auto& name : ss::SoundSynth::Names()) audio.Play(name, 1);
  at(800);
  // Three seconds of the busiest a round gets: the shot five times a second, an enemy hit after
  // each, a bucket touch a second, and a judged answer (splat and cue) with every other touch.
  for (int i = 0; i < 15; ++i) {
    audio.Play("pew", 1);
    if (i % 5 == 0) audio.Play("pop", 1);
    if (i % 10 == 0) audio.Play("splat", 1), audio.Play(i % 20 ? "wrong" : "right", 1);
    at(60);
    audio.Play("hit", 1);
    at(140);
  }
  at(800);
  return 0;
}

// The longest of what the voice says, and a sum as it builds.
int Voice() {
  ss::Log log;
  log.SetEcho(false);
  ss::MixerAudio audio(log, false);
  if (!audio.Open()) return 1;
  ss::EspeakVoice voice(log, audio);
  Goals g;
  double worst = 0;
  bool cut = true;
  std::printf("%-7s %10s  %s\n", "lang", "to sound", "text");
  std::vector<std::string> languages{"en"};
  for (const auto& code : ss::Language::Known())
    if (code != "pseudo") languages.push_back(code);
  for (const auto& code : languages) {
    ss::Language::Choose(code, "", log);
    for (const std::string& text : {ss::Fill(ss::Tr("{0} times {1} equals"), {"7", "8"}),
                                   std::string(ss::Tr("Each bucket has a number. Touch it with your brush!"))}) {
      const Uint64 asked = SDL_GetPerformanceCounter();
      voice.Say(code, text, 1, false);
      cut = cut && !audio.Speaking();  // what was being said stopped at once
      double ms = -1;
      for (int frame = 0; frame < 60 && ms < 0; ++frame) {
        voice.Pump();
        if (audio.Speaking()) ms = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - asked) / SDL_GetPerformanceFrequency();
        else SDL_Delay(16);
      }
      std::printf("%-7s %7.0f ms  %s\n", code.c_str(), ms, text.c_str());
      worst = ms < 0 ? 1e9 : std::max(worst, ms);
      SDL_Delay(400);  // part of it is heard before the next cuts it off
    }
  }
  g.Check(worst <= 300 - 512 * 1000.0 / audio.Rate(), "every text sounds within 300 ms, the device's buffer included");
  g.Check(cut, "a new text cuts off the one being said at once");
  return g.met ? 0 : kExitMissed;
}


// espeak-ng's samples for `text` in the voice of `code`, at its own rate (22 050 Hz).
std::vector<std::int16_t> Espeak(const std::string& code, const std::string& text, int& rate) {
  static int started = 0;
  static std::vector<std::int16_t>* heard = nullptr;
  if (!started) {
    started = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    espeak_SetSynthCallback([](short* wav, int n, espeak_EVENT*) {
      if (wav && n > 0 && heard) heard->insert(heard->end(), wav, wav + n);
      return 0;
    });
    espeak_SetParameter(espeakRATE, 150, 0);
  }
  rate = started;
  std::vector<std::int16_t> out;
  if (started <= 0) return out;
  const std::string voice = ss::EspeakVoice::VoiceFor(code);
  espeak_VOICE wanted{};
  wanted.languages = voice.c_str();
  espeak_SetVoiceByProperties(&wanted);
  heard = &out;
  espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  heard = nullptr;
  return out;
}

// The old way to the mixer's rate, for comparison: straight lines between the samples.
std::vector<float> Linear(const std::vector<std::int16_t>& heard, int fromRate) {
  const double step = static_cast<double>(fromRate) / kRate;
  std::vector<float> out(static_cast<std::size_t>((heard.size() - 1) / step) + 1);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double at = static_cast<double>(i) * step;
    const std::size_t a = static_cast<std::size_t>(at), b = std::min(a + 1, heard.size() - 1);
    const double t = at - static_cast<double>(a);
    out[i] = static_cast<float>((heard[a] * (1 - t) + heard[b] * t) / 32768.0);
  }
  return out;
}

using Clip = std::shared_ptr<const std::vector<float>>;
Clip Shared(std::vector<float> x) { return std::make_shared<const std::vector<float>>(std::move(x)); }

// 50 ms frames of `voice` that speak (above -50 dBFS) and of those the ones standing at least
// 10 dB over `effects`.
struct Clear {
  int speaking = 0, clear = 0;
  void Add(const std::vector<float>& voice, const std::vector<float>& effects, std::size_t from, std::size_t to) {
    const std::size_t w = kRate / 20;
    for (std::size_t i = from; i + w <= to && i + w <= voice.size(); i += w) {
      const double v = Db(Rms(voice.data() + i, w)), e = Db(Rms(effects.data() + i, w));
      if (v < -50) continue;
      ++speaking;
      clear += v - e >= 10;
    }
  }
  double Share() const { return speaking ? 100.0 * clear / speaking : 0; }
};

int Speech() {
  ss::Log log;
  log.SetEcho(false);
  Goals g;
  std::vector<std::string> languages{"en"};
  for (const auto& code : ss::Language::Known())
    if (code != "pseudo") languages.push_back(code);
  const Clip pop = Shared(ss::SoundSynth::Make("pop", kRate)), splat = Shared(ss::SoundSynth::Make("splat", kRate)),
             right = Shared(ss::SoundSynth::Make("right", kRate)), wrong = Shared(ss::SoundSynth::Make("wrong", kRate));
  double quietest = 1e9, loudest = -1e9, worstHigh = -1e9, worstLinearHigh = -1e9;
  Clear all, verdicts;
  int clicks = 0, cuts = 0, hardClicks = 0;
  std::printf("%-7s %9s %13s %13s %9s %9s  (voice LUFS; above 11 kHz; 50 ms frames 10 dB clear)\n", "lang", "LUFS",
              ">11k dB", ">11k lines", "all %", "verdict %");
  for (const auto& code : languages) {
    ss::Language::Choose(code, "", log);
    const std::string sum = ss::Fill(ss::Tr("{0} plus"), {"7"});
    const std::string yes = ss::Tr("Right!");
    const std::string no = std::string(ss::Tr("Not quite.")) + " " + ss::Fill(ss::Tr("{0} plus {1} equals {2}"), {"2", "2", "4"});
    const std::string end = ss::Fill(ss::Tr("Great job! Your score is {0}."), {"12"});
    int rate = 0;
    std::vector<float> spoken, linear;
    std::vector<Clip> said;
    for (const std::string& text : {sum, yes, no, end}) {
      const auto heard = Espeak(code, text, rate);
      if (heard.empty()) return 1;
      said.push_back(Shared(ss::EspeakVoice::ToMix(heard, rate, kRate)));
      spoken.insert(spoken.end(), said.back()->begin(), said.back()->end());
      const auto l = Linear(heard, rate);
      linear.insert(linear.end(), l.begin(), l.end());
    }
    const double lufs = ss::EspeakVoice::Loudness(spoken, kRate);
    const double high = SpectrumAbove(spoken, 11500), linearHigh = SpectrumAbove(linear, 11500);
    quietest = std::min(quietest, lufs), loudest = std::max(loudest, lufs);
    worstHigh = std::max(worstHigh, high), worstLinearHigh = std::max(worstLinearHigh, linearHigh);

    // A round's moments: a bucket touched and the sum's first number said; a right answer (the
    // touch, the splat and the cue) and its verdict; a miss and its correction. The voice starts
    // 60 ms after the sounds, about when its synthesis is ready.
    ss::SoundMix mix(kRate, 1);
    const std::size_t moment = 3 * kRate, lag = kRate * 6 / 100;
    const std::size_t length = 3 * moment;
    std::vector<float> out(length), voice(length), effects(length);
    std::size_t at = 0;
    auto render = [&](std::size_t until) {
      mix.Render(out.data() + at, static_cast<int>(until - at), voice.data() + at, effects.data() + at);
      at = until;
    };
    const Clip cues[] = {nullptr, right, wrong};
    Clear lang, verdict;
    for (int m = 0; m < 3; ++m) {
      const std::size_t start = static_cast<std::size_t>(m) * moment;
      render(start);
      mix.Play(pop, 1);
      if (cues[m]) mix.Play(splat, 1), mix.Play(cues[m], 1);
      render(start + lag);
      mix.Speak(said[static_cast<std::size_t>(m)], 1, false);
      render(start + moment);
      lang.Add(voice, effects, start, start + moment);
      // The verdict word: the first 0.6 s of what is said after an answer.
      if (m > 0) verdict.Add(voice, effects, start + lag, start + lag + kRate * 6 / 10);
    }
    all.speaking += lang.speaking, all.clear += lang.clear;
    verdicts.speaking += verdict.speaking, verdicts.clear += verdict.clear;
    std::printf("%-7s %9.1f %13.1f %13.1f %9.0f %9.0f\n", code.c_str(), lufs, high, linearHigh, lang.Share(), verdict.Share());

    // Cuts: the correction cut off by the end sentence at a few points in it. A click: energy
    // above 4 kHz in the 3 ms from 1 ms before the cut more than 3 dB over what the text itself
    // has there, uncut (a step is a burst of every frequency; speech fading out brings less).
    auto band = [](const std::vector<double>& y, std::size_t from, std::size_t to) {
      double e = 0;
      for (std::size_t k = from; k < to && k < y.size(); ++k) e += y[k] * y[k];
      return 10 * std::log10(std::max(e, 1e-20));
    };
    const std::size_t ms = kRate / 1000;
    const std::vector<float>& text = *said[2];
    const std::vector<double> uncut = HighPass(text, 4000);
    for (double share : {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8}) {
      const std::size_t cut = static_cast<std::size_t>(share * static_cast<double>(text.size()));
      ss::SoundMix m(kRate, 1);
      m.Speak(said[2], 1, false);
      std::vector<float> o(cut + kRate / 10), v(o.size());
      m.Render(o.data(), static_cast<int>(cut), v.data());
      m.Hush();
      m.Render(o.data() + cut, static_cast<int>(o.size() - cut), v.data() + cut);
      // The same cut as a plain stop, for comparison.
      std::vector<float> hard(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(cut));
      hard.resize(o.size(), 0);
      ++cuts;
      const std::vector<double> faded = HighPass(v, 4000), stopped = HighPass(hard, 4000);
      const double own = band(uncut, cut - ms, cut + 2 * ms);
      clicks += band(faded, cut - ms, cut + 2 * ms) > own + 3;
      hardClicks += band(stopped, cut - ms, cut + 2 * ms) > own + 3;
    }
  }
  std::printf("loudness: %.1f to %.1f LUFS (target %.1f)\n", quietest, loudest, ss::EspeakVoice::kLoudness);
  std::printf("above 11 kHz: worst %.1f dB (straight lines: %.1f dB)\n", worstHigh, worstLinearHigh);
  std::printf("voice 10 dB over the effects: %.0f %% of %d frames of speech; of the verdicts' %d, %.0f %%\n", all.Share(),
              all.speaking, verdicts.speaking, verdicts.Share());
  std::printf("cuts: %d of %d click (as a plain stop: %d)\n", clicks, cuts, hardClicks);
  g.Check(quietest >= ss::EspeakVoice::kLoudness - 1.5 && loudest <= ss::EspeakVoice::kLoudness + 1.5,
          "every language's voice within 1.5 LU of the target");
  g.Check(worstHigh <= -60, "the voice's energy above 11 kHz at or under -60 dB");
  g.Check(all.Share() > 50 && verdicts.Share() > 50, "most frames of speech, the verdicts' too, 10 dB over the effects");
  g.Check(clicks == 0, "no click where a text is cut off");
  return g.met ? 0 : kExitMissed;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "clips") return Clips();
  if (mode == "burst") return Burst();
  if (mode == "voice") return Voice();
  if (mode == "speech") return Speech();
  if (mode == "mix" && argc > 2) {
    bool s16 = false, round = false;
    for (int i = 3; i < argc; ++i) {
      s16 = s16 || !std::strcmp(argv[i], "--s16");
      round = round || !std::strcmp(argv[i], "--round");
    }
    return Mix(argv[2], s16, round);
  }
  std::fprintf(stderr, "usage: bench_audio clips | mix FILE [--s16] [--round] | burst | voice | speech\n");
  return 2;
}
