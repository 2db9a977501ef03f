#pragma once
// Runs the game as the command line says: the log, the settings store, the config, the engine
// with the game's scenes, and then either the window or the headless frame loop.
#include "Options.h"

namespace ss {

class GameRunner {
 public:
  /// Returns the process exit code: 0 on success, 1 when the game could not run (no window, a
  /// screenshot that could not be written), 2 for a bad value (an unknown scene, an unusable
  /// log file), after one line on stderr.
  static int Run(const Options& options);
};

}  // namespace ss
