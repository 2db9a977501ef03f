#pragma once
// The game's program-wide state (the settings record, the equation state, the scores, the
// registered click and timer flash, the start-up flags) lives in static fields so that scenes
// hand it on. One call puts every one of them back to its program-start value: for a fresh run
// inside one process (the soak, benchmarks) and before every test.
namespace ss {

void ResetProgramState();

}  // namespace ss
