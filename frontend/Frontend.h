#pragma once
// The desktop front end: a real window that shows the engine's active scene every frame, with
// sound, pointer, touch and keyboard input, and the house advert and banner on top.
//
// The loop, once per frame: window events, then (unless the window is out of focus) one engine
// Step with the measured frame time clamped to Engine::kMaxFrameTime, then drawing and
// presenting, then pacing to about 60 frames per second. Out of focus, game time and sound hold
// until focus returns. Closing the window quits the engine and steps it once more so its quit
// hooks run; after `frames` frames (when set) the engine is finished the same way.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/SdlWindow.h"

namespace ss {

class Engine;
class FontLibrary;
class Log;
class MixerAudio;
class RasterPool;
class SceneDrawer;
class ServiceOverlay;
class ShapeCache;
class SpriteCache;
class TextCache;

struct FrontendOptions {
  WindowOptions window;
  bool mute = false;
  std::string assetsDir;  ///< empty: found at run time (AssetLocator)
  std::string fontFile;   ///< empty: SIL Andika
  std::uint64_t frames = 0;  ///< 0: until the game quits
  std::string screenshot;    ///< with frames: the last frame is written here as a PNG
  bool pace = true;          ///< false: as fast as possible (benchmarks)
};

class Frontend {
 public:
  Frontend(Log& log, FrontendOptions options);
  ~Frontend();
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  /// Opens the window, the fonts, the sprites and the sound. False when there is no window.
  /// With the engine (already started), its first screen's sprites are made meanwhile. Sets the
  /// C library's heap to two arenas and a 64 KiB mmap threshold (resident memory), once.
  bool Open(const Engine* engine = nullptr);
  /// Runs the engine (already started on its first scene) until it quits or the frames are up.
  /// Returns the process exit code: 0, or 1 when the screenshot could not be written.
  int Run(Engine& engine);

  /// Called after each presented frame with its number (1 for the first); for measurements.
  std::function<void(std::uint64_t frame)> afterPresent;

 private:
  /// The caches and drawers made with the current renderer (they hold its textures).
  void MakeDrawing();
  void DropDrawing();
  /// With $SUMSPLASH_LAUNCH_NS (CLOCK_MONOTONIC nanoseconds when the process was started, set
  /// by a benchmark), logs how long the first frame took to appear.
  void ReportLaunch();

  Log* log_;
  FrontendOptions options_;
  SdlWindow window_;
  std::unique_ptr<RasterPool> pool_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<SpriteCache> sprites_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<ShapeCache> shapes_;
  std::unique_ptr<SceneDrawer> drawer_;
  std::unique_ptr<ServiceOverlay> overlay_;
  std::unique_ptr<MixerAudio> audio_;
  std::uint64_t rastersSeen_ = 0;
  bool trimDue_ = false;
};

}  // namespace ss
