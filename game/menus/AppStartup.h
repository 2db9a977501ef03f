#pragma once
// Start-up work done once per program run: the round counter comes back from the settings store.
// A program started in another scene (while developing) is sent to the boot scene, whose own
// AppStartup then repeats the work there.
#include "platform/core/Component.h"

namespace ss {

class AppStartup : public Component {
 public:
  /// Build index of the boot scene.
  static constexpr int bootSceneNo = 0;
  /// True until the first AppStartup created in the boot scene has done the start-up work.
  static inline bool veryFirstCallInApp = true;

  /// Sets `Globals.counter` from the store's "counter" (0 when missing) and logs the number.
  void ProgramBegins();

  /// Whether this run has read the counter from the store, so writing it back loses nothing.
  static bool CounterRestored() { return counterRestored_; }
  /// Back to the state of a program that has just started (tests; a fresh run in one process).
  static void ResetRun() {
    veryFirstCallInApp = true;
    counterRestored_ = false;
  }

 protected:
  void OnCreate() override;

 private:
  static inline bool counterRestored_ = false;
};

}  // namespace ss
