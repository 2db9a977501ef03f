#pragma once
// What the fuzz targets share: one in-memory store, a silent log, a folder of the run's own, and
// a hard stop that the fuzzer reports as a crash with the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <stdlib.h>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace ss::fuzz {

struct Store {
  Store() {
    log.SetEcho(false);
    store = SettingsStore::InMemory(log);
  }
  Log log;
  std::unique_ptr<SettingsStore> store;
};

inline Store& Shared() {
  static Store s;
  return s;
}

/// A folder of this run's own for targets that read files.
inline const std::string& ScratchDir() {
  static const std::string dir = [] {
    std::string pattern = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/sumsplash-fuzz-XXXXXX";
    return std::string(::mkdtemp(pattern.data()) ? pattern : "/tmp");
  }();
  return dir;
}

inline void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

/// A message as it may be printed: one line, no escape or other control character.
inline void RequireOneLine(const std::string& text) {
  for (const char c : text)
    Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "a message with a control character or a newline");
}

}  // namespace ss::fuzz
