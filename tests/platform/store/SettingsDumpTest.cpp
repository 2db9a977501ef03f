/*
 * Fills an in-memory store and checks that the dump gives each entry one tab-separated line, in
 * key order, with tabs, line breaks and backslashes escaped.
 */
#include "platform/store/SettingsDump.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace ss {
namespace {

TEST(store_SettingsDump, EveryKeyIsOneLineWhateverItsValueHolds) {
  Log log;
  log.SetEcho(false);
  auto store = SettingsStore::InMemory(log);
  // Ends in a real backslash and an "n"; doubling the backslash keeps that apart from an escaped
  // newline.
  ASSERT_TRUE(store->SetString("name", "Ann\tB\no\r\\n"));
  ASSERT_TRUE(store->SetString("odd\nkey", "x"));
  ASSERT_TRUE(store->SetInt("counter", 3));
  ASSERT_TRUE(store->SetFloat("volume", 0.5f));
  std::ostringstream out;
  DumpSettings(store->All(), out);
  EXPECT_EQ(out.str(),
            "counter\tint\t3\n"
            "name\ttext\tAnn\\tB\\no\\r\\\\n\n"
            "odd\\nkey\ttext\tx\n"
            "volume\tfloat\t0.5\n");
}

}  // namespace
}  // namespace ss
