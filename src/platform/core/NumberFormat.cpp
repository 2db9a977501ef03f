#include "platform/core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/Translate.h"

namespace ss {

namespace {
constexpr const char* kMinus = "\u2212";
}  // namespace

const char* LocalSign(const char* key, const char* english) {
  const char* t = Tr(key);
  if (t == key || !t[0] || std::strlen(t) > 4) return english;
  for (const char* p = t; *p; ++p)
    if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || *p == '[') return english;
  return t;
}

const char* DecimalSeparator() {
  // Translators: the decimal separator, the sign between 7 and 5 in seven and a half ("," or ".").
  return LocalSign(Mark("decimal separator (as in 7.5)"), ".");
}

std::string ShownDecimal(double value, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits < 0 ? 0 : digits, std::fabs(value));
  std::string out = buf;
  if (const auto dot = out.find('.'); dot != std::string::npos) out.replace(dot, 1, DecimalSeparator());
  // A value that rounds to zero shows no sign.
  const bool negative = value < 0 && out.find_first_not_of("0.,") != std::string::npos &&
                        std::strtod(buf, nullptr) != 0;
  return negative ? kMinus + out : out;
}

std::string ShownNumber(long long n) {
  if (n >= 0) return std::to_string(n);
  // The magnitude of the most negative number does not fit; its digits do.
  std::string digits = std::to_string(n);
  return kMinus + digits.substr(1);
}

std::string ShownNumber(const std::string& digits) {
  return !digits.empty() && digits[0] == '-' ? kMinus + digits.substr(1) : digits;
}

std::optional<int> ReadShownNumber(std::string_view text) {
  std::string plain(text);
  if (plain.rfind(kMinus, 0) == 0) plain.replace(0, std::strlen(kMinus), "-");
  int value = 0;
  const auto [end, err] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (err != std::errc() || end != plain.data() + plain.size() || plain.empty()) return std::nullopt;
  return value;
}

}  // namespace ss
