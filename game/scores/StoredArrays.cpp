#include "scores/StoredArrays.h"

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "scores/Base64.h"

namespace ss {

namespace {

constexpr std::uint8_t kIntTag = 1;
constexpr std::uint8_t kTextTag = 3;
// The header of even an empty text array is one byte, four Base64 characters.
constexpr std::size_t kMinHeaderChars = 4;

struct Character {
  std::size_t bytes;  ///< 0: not valid UTF-8 here
  std::size_t units;  ///< UTF-16 code units
};

// The valid UTF-8 character at s[i]: shortest form, no surrogates, at most U+10FFFF.
Character CharacterAt(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
  if (n == 0 || n > s.size() - i) return {0, 0};
  std::uint32_t cp = n == 1 ? b : b & (0x7fu >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c >> 6) != 0x2) return {0, 0};
    cp = (cp << 6) | (c & 0x3fu);
  }
  static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return {0, 0};
  return {n, n == 4 ? std::size_t{2} : std::size_t{1}};
}

// UTF-16 length of a whole text, or nothing when it is not valid UTF-8.
std::optional<std::size_t> Units(std::string_view s) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < s.size();) {
    const Character c = CharacterAt(s, i);
    if (c.bytes == 0) return std::nullopt;
    units += c.units;
    i += c.bytes;
  }
  return units;
}

std::string CorruptMessage(const std::string& key) { return "Corrupt preference file for " + key; }

// Reads the key's text, or nothing when the key is missing.
std::optional<std::string> Stored(const SettingsStore& store, const std::string& key) {
  if (!store.HasKey(key)) return std::nullopt;
  return store.GetString(key);  // a value of another type reads as "", which is corrupt
}

// Both reads: a missing key is silent, a damaged value logs one line; either gives an empty array.
template <typename T>
std::vector<T> ReadArray(const SettingsStore& store, Log& log, const std::string& key, StoredArrays::Found* found,
                         StoredArrays::Decoded (*decode)(std::string_view, std::vector<T>&), const char* typeName) {
  using Decoded = StoredArrays::Decoded;
  using Found = StoredArrays::Found;
  std::vector<T> values;
  const auto text = Stored(store, key);
  Found result = Found::Missing;
  if (text) {
    switch (decode(*text, values)) {
      case Decoded::Ok: result = Found::Ok; break;
      case Decoded::Corrupt:
        log.Error(CorruptMessage(key));
        result = Found::Damaged;
        break;
      case Decoded::WrongType:
        log.Error(key + " is not a " + typeName + " array");
        result = Found::Damaged;
        break;
    }
  }
  if (found) *found = result;
  return values;
}

}  // namespace

std::string StoredArrays::EncodeIntArray(std::span<const std::int32_t> values) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(1 + 4 * values.size());
  bytes.push_back(kIntTag);
  for (const std::int32_t value : values) {
    // Shifts, not memcpy: little-endian whatever the host is.
    const auto u = static_cast<std::uint32_t>(value);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * k)));
  }
  return Base64::Encode(bytes);
}

StoredArrays::Decoded StoredArrays::DecodeIntArray(std::string_view stored, std::vector<std::int32_t>& out) {
  const auto bytes = Base64::Decode(stored);
  if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) return Decoded::Corrupt;
  if ((*bytes)[0] != kIntTag) return Decoded::WrongType;
  std::vector<std::int32_t> values((bytes->size() - 1) / 4);
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= std::uint32_t{(*bytes)[1 + 4 * i + k]} << (8 * k);
    values[i] = static_cast<std::int32_t>(u);
  }
  out = std::move(values);
  return Decoded::Ok;
}

StoredArrays::Refusal StoredArrays::EncodeTextArray(std::span<const std::optional<std::string>> entries,
                                                    std::string& out) {
  std::vector<std::uint8_t> header;
  header.reserve(1 + entries.size());
  header.push_back(kTextTag);
  std::string joined;
  for (const auto& entry : entries) {
    if (!entry) return Refusal::AbsentEntry;
    const auto units = Units(*entry);
    if (!units) return Refusal::NotUtf8;
    if (*units > kMaxEntryUnits) return Refusal::TooLong;
    header.push_back(static_cast<std::uint8_t>(*units));
    joined += *entry;
  }
  out = Base64::Encode(header) + "|" + joined;
  return Refusal::None;
}

StoredArrays::Decoded StoredArrays::DecodeTextArray(std::string_view stored, std::vector<std::string>& out) {
  const std::size_t bar = stored.find('|');
  if (bar == std::string_view::npos || bar < kMinHeaderChars) return Decoded::Corrupt;
  const auto header = Base64::Decode(stored.substr(0, bar));
  if (!header || header->empty()) return Decoded::Corrupt;
  if ((*header)[0] != kTextTag) return Decoded::WrongType;

  std::vector<std::string> entries;
  entries.reserve(header->size() - 1);
  std::size_t at = bar + 1;
  for (std::size_t i = 1; i < header->size(); ++i) {
    const std::size_t want = (*header)[i];
    const std::size_t begin = at;
    std::size_t units = 0;
    while (units < want) {
      if (at >= stored.size()) return Decoded::Corrupt;  // the value ends inside this entry
      const Character c = CharacterAt(stored, at);
      // Not UTF-8, or an entry that would end between the two halves of a surrogate pair:
      // neither can be held as text, so the value is damaged.
      if (c.bytes == 0 || units + c.units > want) return Decoded::Corrupt;
      units += c.units;
      at += c.bytes;
    }
    entries.emplace_back(stored.substr(begin, at - begin));
  }
  out = std::move(entries);  // anything after the last entry is ignored
  return Decoded::Ok;
}

bool StoredArrays::WriteIntArray(SettingsStore& store, Log&, const std::string& key,
                                 std::span<const std::int32_t> values) {
  return store.SetString(key, EncodeIntArray(values));
}

std::vector<std::int32_t> StoredArrays::ReadIntArray(const SettingsStore& store, Log& log, const std::string& key,
                                                     Found* found) {
  return ReadArray<std::int32_t>(store, log, key, found, DecodeIntArray, "Int32");
}

bool StoredArrays::WriteTextArray(SettingsStore& store, Log& log, const std::string& key,
                                  std::span<const std::optional<std::string>> entries) {
  std::string text;
  switch (EncodeTextArray(entries, text)) {
    case Refusal::None: return store.SetString(key, text);
    case Refusal::AbsentEntry:
      log.Error("Can't save null entries in the string array when setting " + key);
      return false;
    case Refusal::TooLong:
      log.Error("Strings cannot be longer than 255 characters when setting " + key);
      return false;
    case Refusal::NotUtf8:
      // Such an entry has no length in UTF-16 code units; storing it would damage the array.
      log.Error("Strings must be valid UTF-8 text when setting " + key);
      return false;
  }
  return false;
}

bool StoredArrays::WriteTextArray(SettingsStore& store, Log& log, const std::string& key,
                                  std::span<const std::string> entries) {
  const std::vector<std::optional<std::string>> all(entries.begin(), entries.end());
  return WriteTextArray(store, log, key, std::span<const std::optional<std::string>>(all));
}

std::vector<std::string> StoredArrays::ReadTextArray(const SettingsStore& store, Log& log, const std::string& key,
                                                     Found* found) {
  return ReadArray<std::string>(store, log, key, found, DecodeTextArray, "string");
}

}  // namespace ss
