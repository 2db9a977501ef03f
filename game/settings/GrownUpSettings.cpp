#include "settings/GrownUpSettings.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/core/Translate.h"

namespace ss {

namespace {
// The language setting's values: the system's, then each language in its own words.
constexpr const char* kLanguageCodes[] = {"", "en", "de", "fr", "es", "pt_BR", "it", "nl", "pl", "uk", "el"};
constexpr const char* kLanguageNames[] = {Mark("the system's"), "English", "Deutsch", "Français", "Español",
                                          "Português (Brasil)", "Italiano", "Nederlands", "Polski", "Українська",
                                          "Ελληνικά"};
constexpr int kLanguages = static_cast<int>(std::size(kLanguageCodes));
static_assert(std::size(kLanguageNames) == std::size(kLanguageCodes));
}  // namespace

std::string GrownUpSettings::LanguageCode(int value) {
  return value >= 0 && value < kLanguages ? kLanguageCodes[value] : "";
}

const std::vector<GrownUpSetting>& GrownUpSettings::All() {
  static const std::vector<GrownUpSetting> all = {
      {setting::kSound, true, 0, 1, 1, Mark("Sound effects")},
      // xgettext:no-c-format
      {setting::kVolume, false, 0, 100, 100, Mark("Volume (%)")},
      {setting::kRelaxedRound, true, 0, 1, 0, Mark("Relaxed round (no clock)")},
      {setting::kRelaxedEquations, false, 10, 50, 20, Mark("Sums in a relaxed round")},
      // xgettext:no-c-format
      {setting::kBubbleSpeed, false, 50, 100, 100, Mark("Bucket speed (%)")},
      {setting::kReviewMissed, true, 0, 1, 0, Mark("Bring back missed facts")},
      // The voice: young readers hear it unless a grown-up says no, older ones only if asked.
      {setting::kReadAloudYoung, true, 0, 1, 1, Mark("Read aloud in grades 1 and 2"), true},
      {setting::kReadAloudOlder, true, 0, 1, 0, Mark("Read aloud in grades 3 and 4"), true},
      // xgettext:no-c-format
      {setting::kVoiceVolume, false, 0, 100, 100, Mark("Voice volume (%)"), true},
      {setting::kLanguage, false, 0, kLanguages - 1, 0, Mark("Language"), true, kLanguageNames},
      // How a child who cannot steer, or is unsettled by motion, plays: on the second page with
      // the voice, as the first page has no room left above its buttons.
      // Each group waits above the brush for a bucket to be named.
      {setting::kWaitingBuckets, true, 0, 1, 0, Mark("Buckets wait for a choice"), true},
      // No scrolling, pops, shakes or flashes; only fades.
      {setting::kCalmScreens, true, 0, 1, 0, Mark("Calm screens"), true},
      // The thinking time within which a right answer counts towards a fluent fact: young
      // children are given longer, as fluency research marks them.
      {setting::kFluentYoung, false, 2, 8, 6, Mark("Fluent within (s), grades 1 and 2"), false, nullptr, true},
      {setting::kFluentOlder, false, 2, 8, 3, Mark("Fluent within (s), grades 3 and 4"), false, nullptr, true},
      // It picks the round's sums, so it is off until a grown-up asks for it.
      {setting::kPracticePlan, true, 0, 1, 0, Mark("Practice plan"), false, nullptr, true},
      // A pinned focus: the plan keeps to facts with a number from one to the other (0: all).
      {setting::kFocusFrom, false, 0, 12, 0, Mark("Practise only numbers from (0: all)"), false, nullptr, true},
      {setting::kFocusTo, false, 0, 12, 0, Mark("Practise only numbers up to"), false, nullptr, true},
  };
  return all;
}

const GrownUpSetting* GrownUpSettings::Find(std::string_view key) {
  for (const GrownUpSetting& s : All())
    if (key == s.key) return &s;
  return nullptr;
}

std::optional<int> GrownUpSettings::Parse(const GrownUpSetting& s, std::string_view text) {
  if (s.onOff) {
    if (text == "on") return 1;
    if (text == "off") return 0;
    return std::nullopt;
  }
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < s.min || n > s.max)
    return std::nullopt;
  return n;
}

std::string GrownUpSettings::Allowed(const GrownUpSetting& s) {
  if (s.onOff) return "on or off";
  return "a whole number from " + std::to_string(s.min) + " to " + std::to_string(s.max);
}

std::string GrownUpSettings::Show(const GrownUpSetting& s, int value) {
  if (s.onOff) return value ? "on" : "off";
  if (s.names && value >= s.min && value <= s.max) return s.names[value - s.min];
  return std::to_string(value);
}

GrownUpSettings::Assignment GrownUpSettings::ParseAssignment(std::string_view text) {
  Assignment a;
  const auto eq = text.find('=');
  const std::string_view key = text.substr(0, eq);
  a.setting = Find(key);
  if (!a.setting) {
    std::string keys;
    for (const GrownUpSetting& s : All()) keys += std::string(keys.empty() ? "" : ", ") + s.key;
    a.error = "no setting is called '" + Printable(key, 24) + "' (settings: " + keys + ")";
    return a;
  }
  const std::string_view value = eq == std::string_view::npos ? std::string_view() : text.substr(eq + 1);
  const auto v = eq == std::string_view::npos ? std::nullopt : Parse(*a.setting, value);
  if (!v) {
    // Appended in order: a literal put in front of a string trips GCC 12's false -Wrestrict.
    a.error.append("'").append(Printable(text)).append("': ").append(a.setting->key).append(" takes ").append(Allowed(*a.setting));
    a.setting = nullptr;
    return a;
  }
  a.value = *v;
  return a;
}

int GrownUpSettings::Get(const SettingsStore& store, const char* key, Log* log) {
  const GrownUpSetting* s = Find(key);
  if (!s) return 0;
  if (store.TypeOf(key) != SettingsStore::Type::Int) {
    if (log && store.HasKey(key))
      log->Error(std::string("settings: '") + key + "' is not a whole number; using its default");
    return s->byDefault;
  }
  const int v = store.GetInt(key);
  if (v < s->min || v > s->max) {
    if (log)
      log->Error(std::string("settings: '") + key + "' holds " + std::to_string(v) + ", outside " +
                 Allowed(*s) + "; using its default");
    return s->byDefault;
  }
  return v;
}

bool GrownUpSettings::Set(SettingsStore& store, const char* key, int value) {
  const GrownUpSetting* s = Find(key);
  if (!s) return false;
  return store.SetInt(key, std::clamp(value, s->min, s->max));
}

float GrownUpSettings::SoundVolume(const SettingsStore& store, Log* log) {
  if (!Get(store, setting::kSound, log)) return 0;
  return static_cast<float>(Get(store, setting::kVolume, log)) / 100.0f;
}

std::vector<SettingsStore::Entry> GrownUpSettings::WithDefaults(std::vector<SettingsStore::Entry> stored) {
  for (const GrownUpSetting& s : All()) {
    const bool present = std::any_of(stored.begin(), stored.end(), [&](const auto& e) { return e.key == s.key; });
    if (!present) stored.push_back({s.key, SettingsStore::Type::Int, std::to_string(s.byDefault)});
  }
  std::sort(stored.begin(), stored.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  return stored;
}

}  // namespace ss
