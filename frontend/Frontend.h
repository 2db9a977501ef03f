#pragma once
// The desktop front end: a real window that shows the engine's active scene every frame, with
// sound, pointer, touch and keyboard input, and the house advert and banner on top.
//
// One frame (Frame): window events, then (unless the window is out of focus) one engine Step
// with the measured frame time clamped to Engine::kMaxFrameTime, then drawing and presenting
// when the picture changed. Out of focus, game time and sound hold until focus returns. Closing
// the window quits the engine and steps it once more so its quit hooks run; after `frames`
// frames (when set) the engine is finished the same way.
//
// Frame never waits: the desktop loop (Run) paces to about 60 frames per second, to one frame
// per Engine::kMaxFrameTime while the picture stays still (an event wakes it at once), and sleeps
// on the event queue while out of focus; a host with a frame callback of its own (a browser) calls
// Attach, then Frame once per callback until it returns false, then Detach.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/EventRouter.h"
#include "frontend/SdlWindow.h"
#include "platform/services/Speech.h"

namespace ss {

class Engine;
class FontLibrary;
class Log;
class EspeakVoice;
class MixerAudio;
class RasterPool;
class SceneDrawer;
class ServiceOverlay;
class ShapeCache;
class SpriteCache;
class TextCache;
class VirtualGamepad;

struct FrontendOptions {
  WindowOptions window;
  bool mute = false;
  std::string fontFile;   ///< empty: SIL Andika
  std::uint64_t frames = 0;  ///< 0: until the game quits
  std::string screenshot;    ///< with frames: the last frame is written here as a PNG
  bool pace = true;          ///< false: as fast as possible (benchmarks)
  std::string keptRasters;   ///< where the first screen's rasters are kept between launches; empty: nowhere
  std::string virtualGamepad;  ///< a script for a virtual game controller (VirtualGamepad); empty: none
};

class Frontend {
 public:
  Frontend(Log& log, FrontendOptions options);
  ~Frontend();
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  /// Opens the window, the fonts, the sprites (from the engine's assets folder) and the sound.
  /// False when there is no window. When the engine has started, its first screen's sprites are
  /// made meanwhile. Sets the C library's heap to two arenas and a 64 KiB mmap threshold
  /// (resident memory), once.
  bool Open(const Engine& engine);
  /// The desktop loop: Attach, Frame with pacing until it returns false, Detach. Returns the
  /// process exit code: 0, or 1 when the screenshot could not be written or the window was lost.
  int Run(Engine& engine);

  /// Hands the engine (started on its first scene) the sound and the link opener. False when it
  /// has no scene.
  bool Attach(Engine& engine);
  /// One frame; returns false once the run is over (the game quit, the frames are up, the
  /// renderer could not be made again). Never blocks.
  bool Frame();
  /// Takes the sound and the link opener back from the engine; returns the exit code as Run does.
  int Detach();
  /// False while the window is out of focus: nothing moves then, and a loop may wait for events.
  bool Focused() const { return focused_; }

  /// While this returns true the engine is not stepped and nothing new is drawn: a platform whose
  /// store writes become safe only some time after they are made (a browser's storage) holds
  /// the game, and what it shows, until they are.
  std::function<bool()> holdSteps;

  /// Called after each presented frame with its number (1 for the first); for measurements.
  std::function<void(std::uint64_t frame)> afterPresent;

 private:
  /// The caches and drawers made with the current renderer (they hold its textures).
  void MakeDrawing();
  void DropDrawing();

  // The steps of one frame, in order.
  /// A renderer lost to a new window size is made again. False when it cannot be.
  bool KeepRenderer();
  PointerMapping Mapping();
  /// Drains the window's events into events_; true when there was any (a reason to redraw).
  bool PollEvents(const PointerMapping& map, WindowActions& actions);
  void ApplyWindowActions(const WindowActions& actions);
  /// The advert card takes its pointer and Escape first; the rest goes to the engine's input.
  void RouteInput();
  /// One engine step; false once the game has quit.
  bool StepEngine(float dt, bool quit);
  /// A card that opens under a held finger must not leave a game button pressed.
  void ReleasePointerUnderCard();
  /// The platform's text input follows the focused text field.
  void FollowTextField(const PointerMapping& map);
#ifdef __EMSCRIPTEN__
  /// Keeps the page's text input over the focused field, and the two texts the same.
  void FollowWebField(const PointerMapping& map);
  bool webField_ = false;  ///< the page's input is shown
  std::string webText_;    ///< the text both last held
#endif
  /// Whether this frame draws: see the definition for when an unchanged picture is skipped.
  bool NeedsRedraw(const Letterbox& box, double wall, bool anyEvent, bool lastFrame);
  void Draw(const Letterbox& box, double wall);
  /// Hands freed buffers back to the system once a burst of rasterising ends.
  void ReleaseMemory();
  void Present(bool lastFrame);
  /// With $SUMSPLASH_LAUNCH_NS (CLOCK_MONOTONIC nanoseconds when the process was started, set
  /// by a benchmark), logs how long the first frame took to appear.
  void ReportLaunch();
  /// Opens the sound device (or the silent stand-in) and the voice, and gives both to the
  /// attached engine.
  void OpenAudio();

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
#ifdef __EMSCRIPTEN__
  std::unique_ptr<SpeechOut> voice_;  ///< the browser's speech synthesis; none with --mute
#else
  std::unique_ptr<EspeakVoice> voice_;  ///< after the mixer: it goes first
#endif
  std::uint64_t rastersSeen_ = 0;
  bool trimDue_ = false;

  // The run's state between frames.
  Engine* engine_ = nullptr;
  EventRouter router_;
  std::unique_ptr<VirtualGamepad> gamepad_;  ///< after the router, so it goes before the controllers close
  float steering_ = 0;  ///< the steering last handed to the engine
  std::vector<InputEvent> events_;
  std::uint64_t frame_ = 0;  ///< the frame in progress (1 for the first)
  std::uint64_t startTicks_ = 0, lastTicks_ = 0;
  bool focused_ = true, textInput_ = false, cardUp_ = false;
  int code_ = 0;
  std::uint64_t drawnSignature_ = 0, stillFrames_ = 0;
};

}  // namespace ss
