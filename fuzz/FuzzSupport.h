#pragma once
// What both fuzz targets share: one in-memory store, a silent log, and a hard stop that the
// fuzzer reports as a crash with the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <memory>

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

inline void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace ss::fuzz
