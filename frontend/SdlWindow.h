#pragma once
// The game's window and its renderer. Portrait 9:16, resizable, high-DPI aware: everything is
// sized from the renderer's output in pixels. The accelerated renderer is used where the machine
// has a GPU; otherwise (or when asked) SDL's software renderer drawing straight into the window's
// own surface, with no GL context behind it. That surface is also open to direct blits
// (Surface()), the fastest way to draw sprites without a GPU; it is replaced when the window
// changes size, and the renderer with it (RendererLost()). In a browser that surface is the
// game's own, at the canvas's full resolution, and presenting puts it on the canvas.
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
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

  /// Starts SDL's video (Open does so too). False (with one error line) when it cannot.
  bool StartVideo();
  /// The window's size in points for these options: 540 x 960, shrunk to fit the screen, unless
  /// given. Needs the video started.
  static void PlannedSize(const WindowOptions& options, int& w, int& h);
  /// Opens the window. False (with one error line) when it cannot.
  bool Open(const WindowOptions& options);

  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  bool Software() const { return software_; }
  bool VSync() const { return vsync_; }
  /// Software only: the window surface the renderer draws into (after SDL_RenderFlush, direct
  /// blits here land in order with the renderer's drawing). Null otherwise.
  SDL_Surface* Surface() const { return surface_; }

  /// Software only: true when the window's surface was replaced (a resize), so the renderer and
  /// every texture made with it must go. Call at the start of a frame, with nothing queued.
  bool RendererLost();
  /// Makes a new renderer on the new surface; textures of the old one must be destroyed first.
  bool ResetRenderer();
  /// Shows the frame.
  void Present();

  /// The renderer's output size in pixels.
  void OutputSize(int& w, int& h) const;
  /// Output pixels per window point (above 1 on high-DPI screens).
  float PixelsPerPoint() const;
  void ToggleFullscreen();
  /// Writes what is drawn now (before it is presented) to a PNG. False (with a log line) on failure.
  bool Screenshot(const std::string& path) const;

 private:
  bool Create(const WindowOptions& options, bool software);
  bool CreateSoftwareRenderer();
  void Destroy();
  /// Forgets the surface, freeing it where it is the game's own (in a browser).
  void FreeOwnSurface();

  Log* log_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  int surfaceW_ = 0, surfaceH_ = 0;
  bool video_ = false;
  bool software_ = false;
  bool vsync_ = false;
};

}  // namespace ss
