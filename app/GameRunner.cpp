#include "GameRunner.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>

#include "autoplay/Autoplay.h"
#include "learning/AnswerRecords.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "demo/DemoScene.h"
#include "frontend/Frontend.h"
#include "platform/store/AssetLocator.h"
#include "platform/store/GameConfig.h"
#include "platform/store/SettingsDump.h"
#include "platform/store/SettingsStore.h"
#include "scenes/GameScenes.h"
#include "scores/ScoreReport.h"
#include "settings/GradePresets.h"
#include "settings/GrownUpSettings.h"

namespace ss {

namespace {

int BadValue(const std::string& message) {
  std::fprintf(stderr, "sumsplash: %s\n", message.c_str());
  return 2;
}

// Headless: no SDL at all, the fixed frame time, as fast as the machine goes.
int RunHeadless(Engine& engine, std::uint64_t frames) {
  for (std::uint64_t n = 0; frames == 0 || n < frames; ++n)
    if (!engine.Step(Engine::kFixedFrameTime)) return 0;
  engine.Finish();
  return 0;
}

}  // namespace

int GameRunner::Run(const Options& o) {
  Log log;
  if (!o.logFile.empty() && !log.OpenFile(o.logFile)) return BadValue("--log: cannot write '" + o.logFile + "'");

  const std::string dataDir = o.dataDir.empty() ? GameConfig::DataDir() : o.dataDir;
  std::unique_ptr<SettingsStore> store = SettingsStore::Open(dataDir, log);
  for (const std::string& assignment : o.settings) {
    const auto a = GrownUpSettings::ParseAssignment(assignment);
    if (!GrownUpSettings::Set(*store, a.setting->key, a.value)) return BadValue("--setting: cannot store " + assignment);
    log.Info(std::string("settings: ") + a.setting->key + " set to " + GrownUpSettings::Show(*a.setting, a.value));
  }
  if (o.dumpSettings) {
    DumpSettings(GrownUpSettings::WithDefaults(store->All()), std::cout);
    return 0;
  }
  if (o.printScores) {
    PrintScores(*store, std::cout);
    return 0;
  }
  if (o.printRecords) {
    AnswerRecords::PrintTsv(AnswerRecords(*store, log).Answers(), std::cout);
    return 0;
  }

  GameConfig config = GameConfig::Load(GameConfig::ConfigDir() + "/config.ini", log);
  // Scene builders that read a file (the credits) look where the sprites come from.
  config.assetsDir = AssetLocator::AssetsDir(o.assetsDir, log);
  std::uint64_t seed = 0;
  if (o.seed) {
    seed = *o.seed;
  } else {
    std::random_device device;
    seed = (static_cast<std::uint64_t>(device()) << 32) | device();
  }
  Engine engine(log, *store, seed, std::move(config));
  engine.soundVolume = GrownUpSettings::SoundVolume(*store, &log);
  RegisterGameScenes(engine);
  RegisterDemoScenes(engine);
  if (!o.scene.empty() && !engine.HasScene(o.scene)) return BadValue("--scene: no scene is called '" + o.scene + "'");
  if (!o.seed) log.Info("seed: " + std::to_string(seed) + " (repeat this run with --seed " + std::to_string(seed) + ")");
  // As the grade and operation screens would, so that a round can be started directly.
  if (o.grade != 0 || !o.op.empty()) ChooseGradeAndOperation(o.grade ? o.grade : 1, o.op.empty() ? "add" : o.op);
  std::optional<Autoplay> bot;
  if (o.autoplay) {
    bot.emplace(engine, AutoplayOptions{o.accuracy, o.grade ? o.grade : 1, o.op.empty() ? "add" : o.op, o.rounds, o.name,
                                        !o.autoplayRoundOnly},
                seed);
    engine.beforeFrame = [&bot] { bot->Tick(); };
  }
  if (!(o.scene.empty() ? engine.Start(0) : engine.Start(o.scene))) return 1;

  if (o.headless) return RunHeadless(engine, o.frames);

  FrontendOptions f;
  f.window.fullscreen = o.fullscreen;
  f.window.software = o.softwareRenderer;
  f.window.width = o.windowWidth;
  f.window.height = o.windowHeight;
  f.mute = o.mute;
  f.fontFile = o.fontFile;
  f.frames = o.frames;
  f.screenshot = o.screenshot;
  Frontend frontend(log, f);
  if (!frontend.Open(engine)) return 1;
  return frontend.Run(engine);
}

}  // namespace ss
