#pragma once
// The game's sound effects, made in code: short mono clips in floating point, full scale 1, with
// soft attacks and decays (no clicks at the ends). Pure functions of the clip name and the sample
// rate.
//
// The levels are staged for a whole round heard for minutes: the answer cues ("right", "wrong")
// are the loudest and clearest, the bucket touch ("pop"), the splat, the enemy's bump ("bonk")
// and the click stand out, and the shot ("pew"), heard five times a second, stays at least 12 dB
// under the bucket touch and the cues, round and dull (little above 6 kHz). Every clip peaks well
// under full scale, so that several at once leave the output's limiter little to do.
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class SoundSynth {
 public:
  /// The clip names that have their own sound; any other name plays the default blip.
  static const std::vector<std::string>& Names();
  /// Whether `name` has its own sound (aliases such as "correct" and "shot" count).
  static bool Known(std::string_view name);
  /// The clip's samples at `sampleRate` Hz; an unknown name gives the default blip.
  static std::vector<float> Make(std::string_view name, int sampleRate);
};

}  // namespace ss
