#pragma once
// The sumsplash command line. Each flag is one entry in the table in Options.cpp (name, value
// name, help, and how it sets Options); a game flag is added there and as a field here.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ss {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::optional<std::uint64_t> seed;  ///< none: a fresh seed each run (logged)
  std::string dataDir;                ///< empty: GameConfig::DataDir()
  std::uint64_t frames = 0;           ///< 0: until the game quits
  std::string scene;                  ///< empty: build index 0
  bool dumpSettings = false;
  std::string logFile;
  std::string screenshot;
  bool fullscreen = false;
  bool softwareRenderer = false;
  bool mute = false;
  std::string assetsDir;
  std::string fontFile;
  int windowWidth = 0, windowHeight = 0;  ///< --size; 0: the default
  std::string language;                   ///< --lang; empty: the system's
  bool speakLog = false;

  // The game's own flags.
  bool autoplay = false;
  bool autoplayRoundOnly = false;
  float accuracy = 0.8f;
  int grade = 0;    ///< 0: not given (the bot then plays grade 1)
  std::string op;   ///< add|sub|mul|div; empty: not given (the bot then plays addition)
  int rounds = 1;
  std::string name = "Robo";
  bool printScores = false;
  bool printRecords = false;
  std::string profile;  ///< --profile: the child's nickname; empty: the picker chooses
  bool printProfiles = false;
  std::string classCode;                 ///< --class-code: stored, then kept
  std::string handIn;                    ///< --hand-in FILE (with --profile)
  std::vector<std::string> classSheet;   ///< --class-sheet FILE...
  std::string out;                       ///< --out SHEET.pdf
  std::string report;                    ///< --report FILE (with --profile)
  bool letter = false;                   ///< --paper letter; else A4
  std::vector<std::string> settings;  ///< --setting KEY=VALUE, each checked already
  std::string virtualGamepad;         ///< --virtual-gamepad FILE; empty: none
};

struct ParsedOptions {
  Options options;
  std::string error;  ///< one line naming the flag; empty when the command line is good
  bool Ok() const { return error.empty(); }
};

/// `args` without the program name. Accepts "--flag value" and "--flag=value".
ParsedOptions ParseOptions(const std::vector<std::string>& args);
/// The --help text: usage and one line per flag.
std::string HelpText();

}  // namespace ss
