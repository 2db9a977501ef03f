#pragma once
// The game's window and its renderer. Portrait 9:16, resizable, high-DPI aware: everything is
// sized from the renderer's output in pixels. The accelerated renderer is used where the machine
// has a GPU; otherwise (or when asked) the software renderer, which then presents straight from
// its own surface instead of through a hidden GL context.
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace ss {

class Log;

struct WindowOptions {
  std::string title = "Sum Splash";
  int width = 0, height = 0;  ///< points; 0: 540 x 960, shrunk to fit the screen
  bool fullscreen = false;
  bool software = false;  ///< force the software renderer
  bool vsync = true;
};

class SdlWindow {
 public:
  explicit SdlWindow(Log& log) : log_(&log) {}
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Starts SDL's video and opens the window. False (with one error line) when it cannot.
  bool Open(const WindowOptions& options);

  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  bool Software() const { return software_; }
  bool VSync() const { return vsync_; }

  /// The renderer's output size in pixels.
  void OutputSize(int& w, int& h) const;
  /// Output pixels per window point (above 1 on high-DPI screens).
  float PixelsPerPoint() const;
  void ToggleFullscreen();
  /// Writes what is drawn now (before it is presented) to a PNG. False (with a log line) on failure.
  bool Screenshot(const std::string& path) const;

 private:
  bool Create(const WindowOptions& options, bool software);
  void Destroy();

  Log* log_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool video_ = false;
  bool software_ = false;
  bool vsync_ = false;
};

}  // namespace ss
