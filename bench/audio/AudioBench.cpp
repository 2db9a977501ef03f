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
//
// Levels are in dBFS (a full-scale square wave is 0). Exits 3 when a goal is missed.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "frontend/EspeakVoice.h"
#include "frontend/MixerAudio.h"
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
double ShareAbove(const std::vector<float>& x, double cutoff) {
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
  double high = 0, all = 0;
  for (std::size_t i = 0; i < x.size(); ++i) high += y[i] * y[i], all += static_cast<double>(x[i]) * x[i];
  return 10 * std::log10(std::max(high, 1e-20) / std::max(all, 1e-20));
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
      voice.Say(code, text, 1);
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

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "clips") return Clips();
  if (mode == "burst") return Burst();
  if (mode == "voice") return Voice();
  if (mode == "mix" && argc > 2) {
    bool s16 = false, round = false;
    for (int i = 3; i < argc; ++i) {
      s16 = s16 || !std::strcmp(argv[i], "--s16");
      round = round || !std::strcmp(argv[i], "--round");
    }
    return Mix(argv[2], s16, round);
  }
  std::fprintf(stderr, "usage: bench_audio clips | mix FILE [--s16] [--round] | burst | voice\n");
  return 2;
}
