#pragma once
// The stored form of the score arrays. The settings store has no array values, so each array is
// one text value under its own key; devices already hold tables in this form, so it must stay
// exactly as it is, byte for byte.
//
// Integer array: Base64 of [1, then each value as 4 bytes, least significant first].
// Text array:    Base64 of [3, then each entry's length in UTF-16 code units, one byte each],
//                then "|", then the entries joined with nothing between them.
//
// Texts are UTF-8 here, while lengths count UTF-16 code units (a character outside the Basic
// Multilingual Plane counts 2), so the text form is walked character by character.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class Log;
class SettingsStore;

class StoredArrays {
 public:
  /// What a stored value turned out to be.
  enum class Decoded { Ok, Corrupt, WrongType };
  /// What a read found under its key.
  enum class Found { Missing, Ok, Damaged };
  /// Why a text array cannot be stored.
  enum class Refusal { None, AbsentEntry, TooLong, NotUtf8 };

  /// The longest entry a text array can hold, in UTF-16 code units (its length is one byte).
  static constexpr std::size_t kMaxEntryUnits = 255;

  // Store operations. Errors go to `log`; no state is kept between calls.

  /// Replaces the key's value. True when the store took it.
  static bool WriteIntArray(SettingsStore& store, Log& log, const std::string& key,
                            std::span<const std::int32_t> values);
  /// A missing key gives an empty array silently; a damaged value logs one error, gives an empty
  /// array and stays stored as it was. `found`, when given, tells the three apart.
  static std::vector<std::int32_t> ReadIntArray(const SettingsStore& store, Log& log, const std::string& key,
                                                Found* found = nullptr);
  /// Refuses, logs and stores nothing (the key keeps its old value) when an entry is absent, longer
  /// than 255 UTF-16 code units or not valid UTF-8. True when the store took the value.
  static bool WriteTextArray(SettingsStore& store, Log& log, const std::string& key,
                             std::span<const std::optional<std::string>> entries);
  static bool WriteTextArray(SettingsStore& store, Log& log, const std::string& key,
                             std::span<const std::string> entries);
  /// As ReadIntArray, for text arrays.
  static std::vector<std::string> ReadTextArray(const SettingsStore& store, Log& log, const std::string& key,
                                                Found* found = nullptr);

  // The forms alone, without a store.

  static std::string EncodeIntArray(std::span<const std::int32_t> values);
  /// `out` is filled only when the result is Ok.
  static Decoded DecodeIntArray(std::string_view stored, std::vector<std::int32_t>& out);
  /// `out` is filled only when the result is None.
  static Refusal EncodeTextArray(std::span<const std::optional<std::string>> entries, std::string& out);
  /// `out` is filled only when the result is Ok. An entry must be whole characters of valid UTF-8;
  /// an entry that would end inside a character (half a surrogate pair) makes the value corrupt.
  static Decoded DecodeTextArray(std::string_view stored, std::vector<std::string>& out);
};

}  // namespace ss
