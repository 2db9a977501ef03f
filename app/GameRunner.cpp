#include "GameRunner.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>

#include "autoplay/Autoplay.h"
#include "learning/AnswerRecords.h"
#include "learning/ProfileReport.h"
#include "learning/Profiles.h"
#include "platform/core/Engine.h"
#include "platform/core/Language.h"
#include "platform/core/Log.h"
#include "demo/DemoScene.h"
#include "frontend/Frontend.h"
#include "platform/store/AssetLocator.h"
#include "platform/store/GameConfig.h"
#include "platform/store/SettingsDump.h"
#include "platform/store/SettingsStore.h"
#include "scenes/GameScenes.h"
#include "scores/ScoreReport.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"
#include "settings/GrownUpSettings.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "frontend/WebPage.h"
#endif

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

// What a run keeps alive while the game plays. On the web the browser calls each frame after
// Run has returned, so all of it lives on the heap rather than on Run's stack.
struct Session {
  Log log;
  std::unique_ptr<SettingsStore> store;
  std::optional<Engine> engine;
  std::optional<Autoplay> bot;
  std::optional<Frontend> frontend;
};

#ifdef __EMSCRIPTEN__
// The browser's frame callback calls one frame at a time: the page is the loop, so Run returns
// at once and the session lives until the game quits.
int RunInBrowser(std::unique_ptr<Session> owned) {
  if (!owned->frontend->Attach(*owned->engine)) return 1;
  // Links open in a new tab, a store link at the store's web page (or, where the page names no
  // store, the game shows where to find the edition instead).
  owned->engine->Uri().open = WebPage::OpenUri;
  owned->engine->Uri().storeApp = true;
  // A file written for a grown-up (the exported record) becomes a download.
  owned->engine->offerFile = WebPage::Download;
  // A write is done only once it is safe in the browser's storage: each commit starts a save,
  // and the game waits for it before it goes on (and before it shows what was written).
  owned->store->afterCommit = [] { WebPage::SyncStore(); };
  owned->frontend->holdSteps = [] { return WebPage::StoreSyncing(); };
  owned->frontend->afterPresent = [](std::uint64_t frame) {
    if (frame == 1) WebPage::FirstFrame();
  };
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto* session = static_cast<Session*>(arg);
        if (session->frontend->Frame()) return;
        session->frontend->Detach();
        emscripten_cancel_main_loop();
        WebPage::Ended();
      },
      owned.release(), 0, 0);
  return 0;
}
#endif

}  // namespace

int GameRunner::Run(const Options& o) {
  auto session = std::make_unique<Session>();
  Log& log = session->log;
  if (!o.logFile.empty() && !log.OpenFile(o.logFile)) return BadValue("--log: cannot write '" + o.logFile + "'");

  const std::string dataDir = o.dataDir.empty() ? GameConfig::DataDir() : o.dataDir;
  session->store = SettingsStore::Open(dataDir, log);
  SettingsStore& store = *session->store;
  for (const std::string& assignment : o.settings) {
    const auto a = GrownUpSettings::ParseAssignment(assignment);
    if (!GrownUpSettings::Set(store, a.setting->key, a.value)) return BadValue("--setting: cannot store " + assignment);
    log.Info(std::string("settings: ") + a.setting->key + " set to " + GrownUpSettings::Show(*a.setting, a.value));
  }
  if (o.dumpSettings) {
    DumpSettings(GrownUpSettings::WithDefaults(store.All()), std::cout);
    return 0;
  }
  if (o.printScores) {
    PrintScores(store, std::cout);
    return 0;
  }
  if (o.printProfiles) {
    PrintProfiles(store, log, std::cout);
    return 0;
  }
  if (o.printRecords) {
    const AnswerRecords records(store, log);
    if (o.profile.empty()) {
      const std::map<std::int64_t, std::string> nicknames = Nicknames(Profiles(store, log));
      AnswerRecords::PrintTsv(records.Answers(), std::cout, &nicknames);
    } else if (const auto child = Profiles(store, log).Named(o.profile)) {
      AnswerRecords::PrintTsv(records.Answers(child->id), std::cout);
    } else {
      return BadValue("--profile: no child is called '" + Profiles::Cut(o.profile) + "'");
    }
    return 0;
  }
  if (!o.profile.empty()) {
    Profiles profiles(store, log);
    const std::int64_t child = profiles.FindOrAdd(o.profile);
    if (child == 0) return BadValue("--profile: cannot play as '" + Profiles::Cut(o.profile) + "'");
    profiles.Choose(child);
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
  // --lang, else the language a grown-up chose in the corner, else the system's.
  config.systemLanguage = Language::FromSystem();
  const std::string chosen = GrownUpSettings::LanguageCode(GrownUpSettings::Get(store, setting::kLanguage, &log));
  const std::string language = Language::Choose(!o.language.empty() ? o.language : chosen, "", log);
  Engine& engine = session->engine.emplace(log, store, seed, std::move(config));
  engine.soundVolume = GrownUpSettings::SoundVolume(store, &log);
  Speech& voice = engine.Voice();
  voice.language = language;
  voice.logUtterances = o.speakLog;
  RegisterGameScenes(engine);
  RegisterDemoScenes(engine);
  if (!o.scene.empty() && !engine.HasScene(o.scene)) return BadValue("--scene: no scene is called '" + o.scene + "'");
  if (!o.seed) log.Info("seed: " + std::to_string(seed) + " (repeat this run with --seed " + std::to_string(seed) + ")");
  // As the grade and operation screens would, so that a round can be started directly.
  if (o.grade != 0 || !o.op.empty()) ChooseGradeAndOperation(o.grade ? o.grade : 1, o.op.empty() ? "add" : o.op);
  if (o.autoplay) {
    Autoplay& bot = session->bot.emplace(
        engine,
        AutoplayOptions{o.accuracy, o.grade ? o.grade : 1, o.op.empty() ? "add" : o.op, o.rounds, o.name,
                        !o.autoplayRoundOnly},
        seed);
    engine.beforeFrame = [&bot] { bot.Tick(); };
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
#ifndef __EMSCRIPTEN__
  if (const std::string cache = GameConfig::CacheDir(); !cache.empty()) f.keptRasters = cache + "/rasters";
#endif
  Frontend& frontend = session->frontend.emplace(log, f);
  if (!frontend.Open(engine)) return 1;
#ifdef __EMSCRIPTEN__
  return RunInBrowser(std::move(session));
#else
  return frontend.Run(engine);
#endif
}

}  // namespace ss
