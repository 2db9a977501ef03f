#pragma once
// The engine: the registered scenes, the active one, the clock, the random generators, input and
// the services that components reach. Headless and window front ends drive the very same engine
// by calling Step once per frame.
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Vec.h"
#include "platform/services/AdService.h"
#include "platform/services/MobileServices.h"
#include "platform/services/Speech.h"
#include "platform/services/UriOpener.h"
#include "platform/store/GameConfig.h"

namespace ss {

class AudioOut;
class Log;
class Scene;
class SettingsStore;

using SceneBuilder = std::function<void(Scene&)>;

class Engine {
 public:
  /// Logical size of the game's view in pixels: portrait 9:16. The front end letterboxes it.
  static constexpr Vec2 kViewSize{540, 960};
  /// The frame time used headless.
  static constexpr float kFixedFrameTime = 1.0f / 60.0f;
  /// The longest frame time a window may pass in, so a stall does not teleport anything.
  static constexpr float kMaxFrameTime = 0.05f;

  Engine(Log& log, SettingsStore& store, std::uint64_t seed = 1, GameConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// buildIndex -1: known by name only.
  void RegisterScene(std::string name, int buildIndex, SceneBuilder build);
  bool HasScene(std::string_view name) const;

  /// Builds the first scene at once. An unknown scene logs an error and returns false.
  bool Start(std::string_view name);
  bool Start(int buildIndex);
  /// Loads a scene at the end of the current frame, replacing the active one. An unknown scene
  /// logs an error and the current scene stays. Once a load is asked for, later requests of the
  /// same frame are ignored (logged), and the frame's remaining input is not applied.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);

  Scene& ActiveScene() const { return *scene_; }
  /// How many scenes have been built so far: tells one load of a scene from the next.
  std::uint64_t SceneLoads() const { return sceneLoads_; }
  bool HasActiveScene() const { return scene_ != nullptr; }

  /// One frame (the order is written in the definition). Returns false once the program quit.
  bool Step(float dt);

  /// Asks the program to quit: at the end of the frame the quit hooks of every live component run.
  void Quit() { quitRequested_ = true; }
  /// Runs the quit hooks now, unless they ran already (used when a run ends by itself).
  void Finish();
  bool Finished() const { return finished_; }

  const Clock& GetClock() const { return clock_; }
  /// The game's generator: every draw that changes play.
  Random& GameRandom() { return gameRandom_; }
  /// For looks only (sprays, splats, wobble): draws here never change play.
  Random& CosmeticRandom() { return cosmeticRandom_; }
  Log& GetLog() const { return *log_; }
  SettingsStore& Store() const { return *store_; }
  const GameConfig& Config() const { return config_; }
  Input& GetInput() { return input_; }
  AdService& Ads() { return ads_; }
  MobileServices& Mobile() { return mobile_; }
  UriOpener& Uri() { return uri_; }
  /// What the game reads aloud (silent headless unless its log is on).
  Speech& Voice() { return voice_; }

  /// Where sounds go; null headless (audio sources still record what they played).
  AudioOut* audio = nullptr;
  /// Every clip plays at its own volume times this; 0 plays nothing (the grown-ups' setting).
  float soundVolume = 1;
  /// Calm screens (the grown-ups' setting): nothing pops, shakes, spins, flashes or scrolls past
  /// for show; what changes may fade. Animators play only their clips' fades, and the game's own
  /// effects look here too.
  bool calmScreens = false;
  /// Game time runs at this rate: 0 stops it (a pause menu) while input, buttons and drawing go
  /// on; frame hooks then see a frame time of 0. A front end that loses focus stops calling Step.
  float timeScale = 1;
  /// Called at the start of every Step, before start hooks and input: where a scripted player (the
  /// autoplay bot) queues its input, so it drives headless and windowed runs alike.
  std::function<void()> beforeFrame;
  /// The frame's input step, after the start hooks: the queued input applied to the scene (its
  /// buttons, its focused text field, its back action), one event a call until one asks for
  /// another scene. The UI layer installs it (InstallUiInput); unset,
  /// only the scene's back action answers Escape.
  std::function<void(Scene&, const std::vector<InputEvent>&)> inputStage;
  /// Hands a file the game wrote for a grown-up (an exported record) to them where it would
  /// otherwise stay out of reach: a browser downloads it and keeps no copy. Unset on the desktop,
  /// where the file stays where it was written. False when it could not be handed on.
  std::function<bool(const std::string& path)> offerFile;
  /// Told each time a score is safely stored: where the platform may clear the game's storage
  /// on its own (a browser), it asks to keep it for good. Unset on the desktop.
  std::function<void()> scoreStored;
  /// Whether the platform agreed to keep the game's storage for good: empty where it was not
  /// asked or does not say, and where the question does not arise (a desktop keeps its files).
  std::function<std::optional<bool>()> storageKept;
  /// Seconds since 1970 (UTC), only to date what is kept about play (the answer record); play
  /// itself never reads it. The real clock unless a test or a seeding tool puts in another.
  std::function<std::int64_t()> wallClock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };

 private:
  struct Entry {
    std::string name;
    int buildIndex;
    SceneBuilder build;
  };
  const Entry* Find(std::string_view name) const;
  const Entry* Find(int buildIndex) const;
  void Build(const Entry& entry);
  void RequestLoad(const Entry& entry);

  Log* log_;
  SettingsStore* store_;
  GameConfig config_;
  Clock clock_;
  Random gameRandom_;
  Random cosmeticRandom_;
  Input input_;
  AdService ads_;
  MobileServices mobile_;
  UriOpener uri_;
  Speech voice_;
  std::vector<Entry> scenes_;
  std::unique_ptr<Scene> scene_;
  const Entry* pendingLoad_ = nullptr;
  std::uint64_t sceneLoads_ = 0;
  bool quitRequested_ = false;
  bool finished_ = false;
};

}  // namespace ss
