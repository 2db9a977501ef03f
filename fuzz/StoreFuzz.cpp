// Any bytes as the store's file: opening never fails badly (a repair of whatever it finds), it
// ends on a usable store (the file, or memory with the fallback said), takes a write, and a
// second start finds a sound file. The kept-aside copy holds the bytes as they were.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "learning/AnswerRecords.h"
#include "platform/store/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using ss::fuzz::Require;
  namespace fs = std::filesystem;
  static const std::string dir = ss::fuzz::ScratchDir() + "/store";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directory(dir, ec);
  std::FILE* f = std::fopen((dir + "/settings.db").c_str(), "wb");
  Require(f != nullptr, "cannot write the scratch file");
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  ss::Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  ss::SettingsStore::OpenOptions options;
  options.tables = ss::AnswerRecords::Tables();
  {
    auto store = ss::SettingsStore::Open(dir, log, options);
    Require(!store->Path().empty() || store->FellBack(), "in memory without saying so");
    for (const auto& e : store->All()) (void)store->GetString(e.key);
    Require(store->SetInt("fuzz.counter", 7) || store->ReadOnly(), "a usable store refused a write");
    Require(store->GetInt("fuzz.counter") == 7 || store->ReadOnly(), "a write did not read back");
  }
  for (const auto& line : log.Lines()) ss::fuzz::RequireOneLine(line.text);
  log.Clear();
  {
    auto again = ss::SettingsStore::Open(dir, log, options);
    if (!again->Path().empty()) {
      Require(again->GetInt("fuzz.counter") == 7 || again->ReadOnly(), "the write was lost");
      Require(log.Lines().empty(), "the repaired file was found damaged again");
    }
  }
  return 0;
}
