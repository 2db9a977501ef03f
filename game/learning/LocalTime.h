#pragma once
// Dates as the people reading the record live them: local time of seconds since 1970.
#include <cstdint>
#include <ctime>
#include <string>

namespace ss {

inline std::tm LocalTm(std::int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

/// `time` in local time through strftime's `format` ("%Y-%m-%d").
inline std::string FormatLocalTime(std::int64_t time, const char* format) {
  const std::tm local = LocalTm(time);
  char buf[64];
  const std::size_t n = std::strftime(buf, sizeof buf, format, &local);
  return std::string(buf, n);
}

}  // namespace ss
