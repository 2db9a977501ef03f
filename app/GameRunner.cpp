#include "GameRunner.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>

#include "autoplay/Autoplay.h"
#include "learning/AnswerRecords.h"
#include "learning/ChildReport.h"
#include "learning/ClassSheet.h"
#include "learning/HandIn.h"
#include "learning/ProfileReport.h"
#include "learning/Profiles.h"
#include "platform/core/Engine.h"
#include "platform/core/Language.h"
#include "platform/core/Log.h"
#include "platform/core/Printable.h"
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

#ifdef SUMSPLASH_PDF
#include "ReportPdf.h"
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "frontend/WebPage.h"

// The browser's (the system's) wish for less motion on screen.
EM_JS(int, ss_web_prefers_reduced_motion, (), {
  return typeof matchMedia == "function" && matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});
#endif

namespace ss {

namespace {

int BadValue(const std::string& message) {
  std::fprintf(stderr, "sumsplash: %s\n", message.c_str());
  return 2;
}

// Headless: no SDL at all, the fixed frame time, as fast as the machine goes.
// The class sheet from the command line: one line per file not merged, then a row per child.
int ClassSheetCommand(const std::vector<std::string>& paths, const std::string& pdf, bool letter, Log& log) {
  std::vector<std::string> refused;
  const std::vector<HandInFile> files = ReadHandInFiles(paths, refused);
  ClassSheet sheet = MergeHandIns(files);
  refused.insert(refused.end(), sheet.refused.begin(), sheet.refused.end());
  sheet.refused = refused;
  for (const std::string& line : refused) log.Error("class sheet: not merged: " + line);
  std::cout << "nickname\tclass\tlast_day\tnot_yet\tslow\tfluent\n";
  for (std::size_t i = 0; i < sheet.children.size(); ++i) {
    int count[4] = {};
    for (const HandInFact& f : sheet.children[i].facts) ++count[static_cast<int>(f.state)];
    std::cout << sheet.children[i].nickname << '\t' << sheet.children[i].classCode << '\t' << sheet.LastDay(i) << '\t'
              << count[1] << '\t' << count[2] << '\t' << count[3] << '\n';
  }
  std::cout << "weakest\n";
  for (const WeakFact& w : sheet.Weakest(10))
    std::cout << OperationName(w.op) << '\t' << w.first << '\t' << w.second << '\t' << w.notYet << '/' << w.tried << '\n';
  log.Info("class sheet: " + std::to_string(sheet.children.size()) + " children merged, " +
           std::to_string(refused.size()) + " files not");
  if (pdf.empty()) return 0;
#ifdef SUMSPLASH_PDF
  if (const std::string why = WriteClassSheetPdf(sheet, pdf, letter ? Paper::Letter : Paper::A4); !why.empty()) {
    log.Error("class sheet: " + why);
    return 1;
  }
  log.Info("class sheet: wrote " + pdf);
  return 0;
#else
  (void)letter;
  return BadValue("--out: this build writes no PDF");
#endif
}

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
  owned->engine->scoreStored = WebPage::ScoreStored;
  owned->engine->storageKept = WebPage::StorageKept;
  // A write is done only once it is safe in the browser's storage: each commit starts a save,
  // and the game waits for it before it goes on (and before it shows what was written).
  owned->store->afterCommit = [] { WebPage::SyncStore(); };
  owned->frontend->holdSteps = [] { return WebPage::StoreSyncing(); };
  owned->frontend->afterPresent = [store = owned->store.get()](std::uint64_t frame) {
    if (frame != 1) return;
    WebPage::FirstFrame();
    store->CheckInFull();
    // What the start wrote before the save hook was set (a child made by ?profile=, the calm
    // screens a browser asked for) is saved once the first frame is out.
    WebPage::SyncStore();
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
  SettingsStore::OpenOptions storeOptions;
  storeOptions.tables = AnswerRecords::Tables();
  // With a window, the whole file's check (which grows with the answer record) waits for the
  // first frame to be on screen; a run that only prints, or plays headless, checks it at once.
  storeOptions.checkLater = !o.headless && !o.dumpSettings && !o.printScores && !o.printRecords;
  session->store = SettingsStore::Open(dataDir, log, storeOptions);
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
  if (!o.classCode.empty()) {
    if (!store.SetString(kClassCodeKey, CutClassCode(o.classCode))) return BadValue("--class-code: cannot store it");
    log.Info("hand-in: class code set to '" + CutClassCode(o.classCode) + "'");
  }
  if (!o.classSheet.empty() || !o.report.empty()) {
    // The printed pages speak the child's language: --lang, else the one chosen in the corner.
    const std::string chosen = GrownUpSettings::LanguageCode(GrownUpSettings::Get(store, setting::kLanguage, &log));
    Language::Choose(!o.language.empty() ? o.language : chosen, "", log);
  }
  if (!o.classSheet.empty()) return ClassSheetCommand(o.classSheet, o.out, o.letter, log);
  if (!o.report.empty()) {
    const auto child = Profiles(store, log).Named(o.profile);
    if (!child) return BadValue("--profile: no child is called '" + Profiles::Cut(o.profile) + "'");
    const AnswerRecords records(store, log);
    const ChildReport report = MakeChildReport(records.Answers(child->id), records.Rounds(child->id), child->nickname,
                                               FactFluency::FromSettings(store, &log));
#ifdef SUMSPLASH_PDF
    if (const std::string why = WriteReportPdf(report, o.report, o.letter ? Paper::Letter : Paper::A4); !why.empty()) {
      log.Error("report: " + why);
      return 1;
    }
    log.Info("report: wrote " + o.report + " for " + child->nickname);
    return 0;
#else
    return BadValue("--report: this build writes no PDF");
#endif
  }
  if (!o.handIn.empty()) {
    const auto child = Profiles(store, log).Named(o.profile);
    if (!child) return BadValue("--profile: no child is called '" + Profiles::Cut(o.profile) + "'");
    const HandIn h = MakeHandIn(AnswerRecords(store, log).Answers(child->id), child->nickname,
                                store.GetString(kClassCodeKey), FactFluency::FromSettings(store, &log), std::time(nullptr));
    if (const std::string why = SaveHandIn(h, o.handIn); !why.empty()) {
      log.Error("hand-in: " + why);
      return 1;
    }
    log.Info("hand-in: wrote " + o.handIn + " for " + child->nickname + " (" + std::to_string(h.facts.size()) +
             " facts, " + std::to_string(h.days.size()) + " days)");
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
#ifdef __EMSCRIPTEN__
  // A browser asked for less motion starts on calm screens, until a grown-up says otherwise.
  if (!store.HasKey(setting::kCalmScreens) && ss_web_prefers_reduced_motion() &&
      GrownUpSettings::Set(store, setting::kCalmScreens, 1))
    log.Info("calm screens: on, as the browser asks for reduced motion");
#endif
  engine.calmScreens = GrownUpSettings::On(store, setting::kCalmScreens);
  Speech& voice = engine.Voice();
  voice.language = language;
  voice.logUtterances = o.speakLog;
  RegisterGameScenes(engine);
  RegisterDemoScenes(engine);
  if (!o.scene.empty() && !engine.HasScene(o.scene)) return BadValue("--scene: no scene is called '" + Printable(o.scene) + "'");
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
  f.virtualGamepad = o.virtualGamepad;
#ifndef __EMSCRIPTEN__
  if (const std::string cache = GameConfig::CacheDir(); !cache.empty()) f.keptRasters = cache + "/rasters";
#endif
  Frontend& frontend = session->frontend.emplace(log, f);
  frontend.afterPresent = [&store](std::uint64_t frame) {
    if (frame == 1) store.CheckInFull();
  };
  if (!frontend.Open(engine)) return 1;
#ifdef __EMSCRIPTEN__
  return RunInBrowser(std::move(session));
#else
  return frontend.Run(engine);
#endif
}

}  // namespace ss
