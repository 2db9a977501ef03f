#pragma once
// A headless engine for tests: in-memory store, captured log, fixed frame time.
#include <functional>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/media/UiInput.h"
#include "platform/store/SettingsStore.h"

namespace ss::test {

struct TestEngine {
  explicit TestEngine(std::uint64_t seed = 1) {
    log.SetEcho(false);
    log.SetCapture(true);
    store = SettingsStore::InMemory(log);
    engine = std::make_unique<Engine>(log, *store, seed);
    InstallUiInput(*engine);
  }

  /// Registers `build` as scene "Test" (build index 0) and starts it.
  Scene& Run(const std::function<void(Scene&)>& build) {
    engine->RegisterScene("Test", 0, build);
    engine->Start("Test");
    return engine->ActiveScene();
  }
  void Step(int frames = 1, float dt = Engine::kFixedFrameTime) {
    for (int i = 0; i < frames; ++i) engine->Step(dt);
  }
  /// Steps until `seconds` of game time have passed.
  void StepFor(float seconds, float dt = Engine::kFixedFrameTime) {
    const double end = engine->GetClock().time + seconds - 1e-9;
    while (engine->GetClock().time < end) engine->Step(dt);
  }
  Scene& scene() { return engine->ActiveScene(); }

  Log log;
  std::unique_ptr<SettingsStore> store;
  std::unique_ptr<Engine> engine;
};

}  // namespace ss::test
