#pragma once
// The game's mix, made in floating point on the audio thread: sound effects on fifteen slots and
// the voice on a line of its own. While the voice sounds the effects give way (ducked by
// kDuckDb, in a few milliseconds, and back over a fifth of a second), so speech stands clear of
// the pops, splats and cues that come with it. A text cut off by a newer one fades out over
// kFadeSeconds instead of stopping mid-wave (a step, heard as a click); a text asked to wait
// plays once the one sounding ends. The finished mix goes through a peak limiter, so sounds that
// coincide never clip: the output stays under -1.5 dBFS whatever plays at once.
//
// Not thread-safe: the device's owner holds its lock around every call. Render frees nothing
// (samples are let go by the calls that replace them), so the audio thread never waits on the heap.
#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace ss {

class SoundMix {
 public:
  using Samples = std::shared_ptr<const std::vector<float>>;  ///< mono, at the mix's rate

  static constexpr float kDuckDb = -26;
  static constexpr float kFadeSeconds = 0.006f;

  SoundMix(int rate, int channels);

  /// An effect at `volume` 0..1 over whatever plays; dropped when every slot is busy.
  void Play(Samples clip, float volume);
  /// Says `voice` at `volume` 0..1: at once, fading out what was being said and dropping what
  /// waited; or, `after`, once what is being said (and what waits before it) has ended.
  void Speak(Samples voice, float volume, bool after);
  /// The voice fades out now; what waited is dropped.
  void Hush();
  /// Whether the voice sounds, or a text waits to.
  bool Speaking() const;
  /// A voice outside the mix (the browser's) speaks, or has stopped: the effects give way to it
  /// as to the mix's own.
  void OutsideVoice(bool speaking) { outsideVoice_ = speaking; }
  /// Whether nothing sounds at all (no effect, no voice, no fade).
  bool Silent() const;

  /// The next `frames` frames of the mix into `out` (interleaved, the mix's channel count).
  /// `voice` and `effects`, when given, get `frames` mono samples each: the voice's and the
  /// effects' share of the mix (the effects after ducking), before the limiter; for measuring.
  void Render(float* out, int frames, float* voice = nullptr, float* effects = nullptr);

  int Rate() const { return rate_; }
  int Channels() const { return channels_; }

 private:
  struct Line {
    Samples samples;
    std::size_t at = 0;
    float volume = 0;
    bool Sounding() const { return samples && at < samples->size(); }
  };
  static constexpr std::size_t kSlots = 15;

  int rate_, channels_;
  std::array<Line, kSlots> effects_;
  Line voice_;
  Line fading_;           ///< a cut text on its way out
  int fadeFrames_ = 0;    ///< of the fade's length
  int fadeLeft_ = 0;
  std::deque<Line> waiting_;
  std::vector<Line> spent_;  ///< let go by the audio thread, freed by the next call
  bool outsideVoice_ = false;
  float duck_ = 1;           ///< the effects' gain now
  float duckTarget_;
  float duckAttack_, duckRelease_;  ///< the share of the way made in one frame
  float limit_ = 1;
  float limitRelease_;
};

}  // namespace ss
