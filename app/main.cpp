// sumsplash: the game's executable. Parses the command line and hands over to GameRunner.
#include <cstdio>
#include <string>
#include <vector>

#include "GameRunner.h"
#include "Options.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ss::ParsedOptions parsed = ss::ParseOptions(args);
  if (!parsed.Ok()) {
    std::fprintf(stderr, "sumsplash: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(ss::HelpText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("sumsplash %s\n", SUMSPLASH_VERSION);
    return 0;
  }
  return ss::GameRunner::Run(parsed.options);
}
