#include "frontend/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "frontend/WebCanvas.h"
#endif
#include "frontend/ImageLibrary.h"

namespace ss {

namespace {

// Without a render node there is no GPU (a container, Xvfb on a server): GL would be emulated
// on the CPU, far slower than SDL's own software renderer. A browser has no /dev at all, and
// whether its WebGL runs on a GPU cannot be told from a page: there the game always draws with
// the software renderer, onto the canvas at the device's resolution (WebCanvas).
bool HasGpu() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return false;
#endif
}

// A GL renderer that is really a CPU rasteriser (Xvfb's GLX, Mesa's llvmpipe).
bool IsEmulatedGl(SDL_Renderer* renderer) {
  // The prefix test also accepts "opengles" and "opengles2". glGetString is fetched through SDL,
  // so the program need not link against GL, and it answers only while the renderer's context is
  // current, as it is just after creation.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get) return false;
  const auto* name = reinterpret_cast<const char*>(get(0x1F01 /* GL_RENDERER */));
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software"})
    if (std::strstr(name, soft)) return true;
  return false;
}

}  // namespace

// The window and renderer go first because they need the video subsystem. The subsystem is
// released only if StartVideo took it.
SdlWindow::~SdlWindow() {
  Destroy();
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Destroy() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  FreeOwnSurface();
  window_ = nullptr;
}

void SdlWindow::FreeOwnSurface() {
#ifdef __EMSCRIPTEN__
  if (surface_) SDL_FreeSurface(surface_);
#endif
  surface_ = nullptr;
}

bool SdlWindow::CreateSoftwareRenderer() {
#ifdef __EMSCRIPTEN__
  // The canvas's size in its own pixels (CSS pixels times the device pixel ratio); SDL's window
  // surface would have the CSS size.
  int pw = 0, ph = 0;
  SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(pw, 1), std::max(ph, 1), 32, SDL_PIXELFORMAT_BGR888);
#else
  surface_ = SDL_GetWindowSurface(window_);
#endif
  renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (!renderer_) {
    log_->Error(std::string("window: cannot draw into the window (") + SDL_GetError() + ")");
    FreeOwnSurface();
    return false;
  }
  surfaceW_ = surface_->w;
  surfaceH_ = surface_->h;
  return true;
}

// Asks the window for its size and leaves surface_ alone, because after a resize SDL may already
// have freed the surface it points to.
bool SdlWindow::RendererLost() {
  if (!software_) return false;
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return w != surfaceW_ || h != surfaceH_;
}

bool SdlWindow::ResetRenderer() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  FreeOwnSurface();
  return CreateSoftwareRenderer();
}

void SdlWindow::Present() {
  if (software_) {
    SDL_RenderFlush(renderer_);
#ifdef __EMSCRIPTEN__
    WebCanvas::Show(surface_->pixels, surface_->w, surface_->h, surface_->pitch);
#else
    SDL_UpdateWindowSurface(window_);
#endif
  } else {
    SDL_RenderPresent(renderer_);
  }
}

bool SdlWindow::StartVideo() {
  if (video_) return true;
  // Touches come to us as fingers; SDL's imitation mouse events would double every tap.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log_->Error(std::string("window: cannot start video (") + SDL_GetError() + "); use --headless to run without a window");
    return false;
  }
  // Set after success alone, so repeated calls take the subsystem once and the destructor gives it
  // back once.
  video_ = true;
  return true;
}

void SdlWindow::PlannedSize(const WindowOptions& o, int& w, int& h) {
  w = o.width;
  h = o.height;
  // Both sizes must be given; if either is missing, both are replaced by the view's size.
  if (w > 0 && h > 0) return;
  w = static_cast<int>(Engine::kViewSize.x);
  h = static_cast<int>(Engine::kViewSize.y);
  SDL_Rect usable;
  // Leaves 8% of the usable height for the title bar and borders, and derives the width from the
  // reduced height to keep the proportions. A usable height of 768 gives h = 706 and w = 397. If
  // the bounds cannot be read, the full size stands.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h * 0.92) {
    h = static_cast<int>(usable.h * 0.92);
    w = static_cast<int>(std::lround(h * Engine::kViewSize.x / Engine::kViewSize.y));
  }
}

bool SdlWindow::Open(const WindowOptions& options) {
  if (!StartVideo()) return false;
  const bool software = options.software || !HasGpu();
  if (!Create(options, software)) return false;
  // Emulation shows only once a GL context exists, so it is tested after creation. The window has
  // to be rebuilt too, since the acceleration hint is read before a window exists. If Create
  // already fell back to software, the renderer's name is not "opengl" and this is skipped.
  if (!software && IsEmulatedGl(renderer_)) {
    log_->Info("window: the GPU renderer is emulated; using the software renderer");
    Destroy();
    if (!Create(options, true)) return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  int w = 0, h = 0;
  OutputSize(w, h);
  log_->Info(std::string("window: ") + info.name + " renderer" + (options.software ? " (asked for)" : "") + ", " +
             std::to_string(w) + "x" + std::to_string(h) + " pixels");
  return true;
}

// On success window_, renderer_, software_ and vsync_ agree with each other; on failure nothing is
// left open. The accelerated path may call this again with software set, and that path does not
// recurse, so there is one retry at the most.
bool SdlWindow::Create(const WindowOptions& o, bool software) {
  // Must be set before the window exists: the software renderer then writes into the window's
  // own surface, with no GL context behind it (an order of magnitude less memory and time).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, software ? "0" : "1");
  int w = 0, h = 0;
  PlannedSize(o, w, h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    log_->Error(std::string("window: cannot open a window (") + SDL_GetError() + "); use --headless to run without one");
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 180, 320);
  software_ = software;
  if (software) {
    if (!CreateSoftwareRenderer()) {
      Destroy();
      return false;
    }
    vsync_ = false;
    SDL_StopTextInput();
    return true;
  }
  Uint32 rflags = SDL_RENDERER_ACCELERATED;
  if (o.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
  renderer_ = SDL_CreateRenderer(window_, -1, rflags);
  if (!renderer_) {
    log_->Info(std::string("window: no accelerated renderer (") + SDL_GetError() + "); using the software renderer");
    Destroy();
    return Create(o, true);
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  // Vsync is a request the driver may refuse, so the flag is read back from the renderer.
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // Text input is on by default on desktops; it starts only while a text field has focus.
  SDL_StopTextInput();
  return true;
}

void SdlWindow::OutputSize(int& w, int& h) const {
  w = h = 0;
  if (surface_) {
    w = surface_->w;
    h = surface_->h;
  } else if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  }
}

// For example, 1080 output pixels across a window 540 points wide give 2. The ratio falls back to
// 1 when either width is unknown, so callers can divide by it.
float SdlWindow::PixelsPerPoint() const {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  OutputSize(pw, ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  return ww > 0 && pw > 0 ? static_cast<float>(pw) / ww : 1.0f;
}

void SdlWindow::ToggleFullscreen() {
  // The state is read from the window, not kept in a field, so it stays right if the window
  // changed by other means.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    log_->Error(std::string("window: cannot change fullscreen (") + SDL_GetError() + ")");
}

bool SdlWindow::Screenshot(const std::string& path) const {
  int w = 0, h = 0;
  OutputSize(w, h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
  if (ok) {
    // Alpha is meaningless in a read-back frame; a PNG reader must see it opaque.
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < w * h; ++i) px[i] |= 0xff000000u;
    ok = ImageLibrary::SavePng(s, path.c_str());
  }
  if (!ok) log_->Error("window: cannot write the screenshot '" + path + "' (" + SDL_GetError() + ")");
  if (s) SDL_FreeSurface(s);
  return ok;
}

}  // namespace ss
