// Any command line (the input split at NUL bytes into arguments): parsing never fails badly,
// and an error echoes what it was given escaped, cut and on one line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size && args.size() < 64; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back() += static_cast<char>(data[i]);
  }
  const ss::ParsedOptions parsed = ss::ParseOptions(args);
  ss::fuzz::RequireOneLine(parsed.error);
  ss::fuzz::Require(parsed.error.size() < 600, "an error longer than a reader can take in");
  return 0;
}
