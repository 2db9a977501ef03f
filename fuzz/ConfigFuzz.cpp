// Any bytes as the config file: the read never fails badly, every value it takes passes its
// check, and every line it logs is one line with nothing a terminal would act on.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "platform/store/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using ss::fuzz::Require;
  static const std::string path = ss::fuzz::ScratchDir() + "/config.ini";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  Require(f != nullptr, "cannot write the scratch file");
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  ss::Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  const ss::GameConfig config = ss::GameConfig::Load(path, log);
  Require(config.adGameId.size() == 7 && config.adGameId.find_first_not_of("0123456789") == std::string::npos,
          "took an advert game id that is not seven digits");
  Require(!config.premiumPackageId.empty(), "took an empty package id");
  Require(log.Lines().size() <= 12, "logged more lines than it reports");
  for (const auto& line : log.Lines()) ss::fuzz::RequireOneLine(line.text);
  return 0;
}
