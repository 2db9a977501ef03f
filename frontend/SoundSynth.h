#pragma once
// The game's sound effects, made in code: short mono 16-bit clips with soft attacks and decays
// (no clicks at the ends). Pure functions of the clip name and the sample rate.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class SoundSynth {
 public:
  /// The clip names that have their own sound; any other name plays the default blip.
  static const std::vector<std::string>& Names();
  /// Whether `name` has its own sound (aliases such as "right" and "wrong" count).
  static bool Known(std::string_view name);
  /// The clip's samples at `sampleRate` Hz; an unknown name gives the default blip.
  static std::vector<std::int16_t> Make(std::string_view name, int sampleRate);
};

}  // namespace ss
