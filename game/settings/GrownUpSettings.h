#pragma once
// The grown-ups' settings: stored in the settings store as integers, shown and changed in the
// grown-ups' corner, settable from the command line for a classroom install
// (--setting KEY=VALUE) and listed by --dump-settings. Everything that changes how a round is
// played is off by default, so the round stays as it always was until a grown-up asks.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/SettingsStore.h"

namespace ss {

class Log;

struct GrownUpSetting {
  const char* key;
  bool onOff;  ///< on/off (stored as 1/0) rather than a number
  int min, max, byDefault;
  const char* label;  ///< as the corner shows it
  bool voice = false;  ///< on the corner's voice page rather than its settings page
  const char* const* names = nullptr;  ///< what each value from min up is called, if not its number
  bool practice = false;  ///< on the corner's practice page (fluency and the practice plan)
};

namespace setting {
inline constexpr const char* kSound = "sound";
inline constexpr const char* kVolume = "volume";
inline constexpr const char* kRelaxedRound = "relaxed_round";
inline constexpr const char* kRelaxedEquations = "relaxed_equations";
inline constexpr const char* kBubbleSpeed = "bubble_speed";
inline constexpr const char* kReviewMissed = "review_missed";
inline constexpr const char* kReadAloudYoung = "read_aloud_grades_1_2";
inline constexpr const char* kReadAloudOlder = "read_aloud_grades_3_4";
inline constexpr const char* kVoiceVolume = "voice_volume";
inline constexpr const char* kLanguage = "language";
inline constexpr const char* kWaitingBuckets = "waiting_buckets";
inline constexpr const char* kCalmScreens = "calm_screens";
inline constexpr const char* kFluentYoung = "fluent_seconds_grades_1_2";
inline constexpr const char* kFluentOlder = "fluent_seconds_grades_3_4";
inline constexpr const char* kPracticePlan = "practice_plan";
inline constexpr const char* kFocusFrom = "practice_focus_from";
inline constexpr const char* kFocusTo = "practice_focus_to";
}  // namespace setting

class GrownUpSettings {
 public:
  /// Every setting, in the order the corner shows them.
  static const std::vector<GrownUpSetting>& All();
  static const GrownUpSetting* Find(std::string_view key);

  /// "on"/"off" for a switch, a whole number within the range otherwise; none for anything else.
  static std::optional<int> Parse(const GrownUpSetting& s, std::string_view text);
  /// What Parse takes, for an error line: "on or off", "a whole number from 10 to 50".
  static std::string Allowed(const GrownUpSetting& s);
  /// "on", "off" or the number.
  static std::string Show(const GrownUpSetting& s, int value);
  /// "KEY=VALUE" checked and split; an error line naming the allowed values otherwise.
  struct Assignment {
    const GrownUpSetting* setting = nullptr;
    int value = 0;
    std::string error;
  };
  static Assignment ParseAssignment(std::string_view keyEqualsValue);

  /// The stored value; the default when none is stored. A stored value out of range is logged
  /// and read as the default (it stays stored as it is until a grown-up sets it again).
  static int Get(const SettingsStore& store, const char* key, Log* log = nullptr);
  static bool On(const SettingsStore& store, const char* key) { return Get(store, key) != 0; }
  /// Stores a value, clamped to the setting's range.
  static bool Set(SettingsStore& store, const char* key, int value);

  /// The language code the language setting names: "" for the system's (0), "en", "de", ...
  static std::string LanguageCode(int value);

  /// The volume every sound plays at, 0 to 1, from the sound switch and the volume.
  static float SoundVolume(const SettingsStore& store, Log* log = nullptr);

  /// `stored` with every setting that is not stored added at its default, sorted by key.
  static std::vector<SettingsStore::Entry> WithDefaults(std::vector<SettingsStore::Entry> stored);
};

}  // namespace ss
