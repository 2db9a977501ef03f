// A whole grade-4 round (150 s, 9000 frames at 60 per second) played headless by the autoplay,
// from the round's start to the request of the end-score screen.
#include <benchmark/benchmark.h>

#include "autoplay/Autoplay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/media/UiInput.h"
#include "platform/store/SettingsStore.h"
#include "scenes/ProgramState.h"
#include "scenes/RoundScene.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"

namespace {

// Each iteration builds a fresh engine and plays one round to its end, so setup is timed along
// with the frames. Argument 0 plays addition, 1 plays multiplication.
void BM_Grade4Round(benchmark::State& state) {
  ss::Log log;
  log.SetEcho(false);
  auto store = ss::SettingsStore::InMemory(log);
  std::int64_t frames = 0;
  for (auto _ : state) {
    ss::ResetProgramState();
    ss::ChooseGradeAndOperation(4, state.range(0) == 0 ? "add" : "mul");
    ss::Engine engine(log, *store, 42);
    ss::InstallUiInput(engine);
    engine.RegisterScene("SampleScene", 1, ss::BuildRoundScene);
    engine.RegisterScene("EndScoreScreen", 2, [](ss::Scene&) {});
    engine.Start("SampleScene");
    ss::Autoplay bot(engine, {0.8f, 4, "mul", 1, "Bench"}, 42);
    // Steps follow one another without waiting for real time, until the active scene has changed.
    // The end screen's builder is empty, so it adds no work of its own.
    while (engine.ActiveScene().Name() == "SampleScene") {
      bot.Tick();
      engine.Step(ss::Engine::kFixedFrameTime);
      ++frames;
    }
  }
  // The count runs over all iterations and kAvgIterations divides it by their number: 3 iterations
  // of 9000 frames report 9000.
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Grade4Round)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
