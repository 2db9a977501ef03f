#include "platform/sdl/Frontend.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/media/InputField.h"
#include "platform/sdl/AssetLocator.h"
#include "platform/sdl/EventRouter.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/RasterPool.h"
#include "platform/sdl/FrameSignature.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/ServiceOverlay.h"
#include "platform/sdl/ShapeCache.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace ss {

namespace {

/// Frames between two draws of a picture that has not changed.
constexpr std::uint64_t kRedrawEvery = 60;
/// Frames an unchanged picture is still drawn before the drawing stops.
constexpr std::uint64_t kSettleFrames = 20;

void Forward(Input& input, const InputEvent& e) {
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::PointerDown: input.PointerDown(e.position); break;
    case K::PointerMove: input.PointerMove(e.position); break;
    case K::PointerUp: input.PointerUp(e.position); break;
    case K::Text: input.Text(e.text); break;
    default: input.Key(e.kind); break;
  }
}

const InputField* FocusedField(const Scene& scene) {
  for (const auto& o : scene.Objects())
    if (const auto* f = o->Get<InputField>(); f && f->focused && o->ActiveInHierarchy()) return f;
  return nullptr;
}

}  // namespace

Frontend::Frontend(Log& log, FrontendOptions options) : log_(&log), options_(std::move(options)), window_(log) {}

Frontend::~Frontend() = default;

void Frontend::ReportLaunch() {
  const char* spawned = std::getenv("SUMSPLASH_LAUNCH_NS");
  if (!spawned) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const double ms = (static_cast<double>(now.tv_sec) * 1e9 + now.tv_nsec - std::atof(spawned)) / 1e6;
  char line[96];
  std::snprintf(line, sizeof line, "launch: first frame presented %.1f ms after launch", ms);
  log_->Info(line);
}

bool Frontend::Open(const Engine* engine) {
#ifdef __GLIBC__
  // Before any thread starts: the raster workers share one heap instead of keeping one each,
  // and big buffers (rasters, text images) go back to the system when freed rather than
  // lingering in the heap. Worth a few MiB of resident memory in a small game.
  mallopt(M_ARENA_MAX, 2);
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
  options_.window.vsync = options_.pace;
  pool_ = std::make_unique<RasterPool>(AssetLocator::AssetsDir(options_.assetsDir, *log_));
  // Start-up work that does not need the window runs beside its opening: the first screen's
  // sprites at the size the window is expected to have, and the fonts (logging into a log of
  // their own, replayed after). The size is known for sure only once video has started (a
  // small screen shrinks the window); the usual case is guessed before that.
  auto prefetch = [this, engine](int w, int h) {
    if (!engine || !engine->HasActiveScene()) return;
    SceneDrawer::ForEachRaster(engine->ActiveScene(), Letterbox::Fit(w, h, Engine::kViewSize),
                               [this](const Sprite& s, float pw, float ph) {
                                 pool_->Submit(SpriteCache::Key(s, pw, ph), s.asset, s.paint, SpriteCache::Bucket(pw),
                                               SpriteCache::Bucket(ph));
                               });
  };
  const int guessW = options_.window.width > 0 ? options_.window.width : static_cast<int>(Engine::kViewSize.x);
  const int guessH = options_.window.height > 0 ? options_.window.height : static_cast<int>(Engine::kViewSize.y);
  prefetch(guessW, guessH);
  Log fontLog;
  fontLog.SetEcho(false);
  fontLog.SetCapture(true);
  std::vector<std::pair<TextStyle, SDL_Surface*>> rendered;
  std::thread fontJob([this, &fontLog, &rendered, engine, guessW, guessH] {
    fonts_ = std::make_unique<FontLibrary>(AssetLocator::Fonts(options_.fontFile, fontLog), fontLog);
    // The first screen's labels too: the scene is only read, and nothing else uses the fonts yet.
    if (!engine || !engine->HasActiveScene()) return;
    for (auto& style : SceneDrawer::LabelStyles(engine->ActiveScene(), Letterbox::Fit(guessW, guessH, Engine::kViewSize)))
      if (SDL_Surface* s = TextCache::Render(*fonts_, style)) rendered.emplace_back(std::move(style), s);
  });
  bool opened = window_.StartVideo();
  if (opened) {
    int w = 0, h = 0;
    SdlWindow::PlannedSize(options_.window, w, h);
    if (w != guessW || h != guessH) {
      pool_->Cancel();
      prefetch(w, h);
    }
    opened = window_.Open(options_.window);
  }
  if (opened) audio_ = std::make_unique<MixerAudio>(*log_, options_.mute);
  fontJob.join();
  for (const auto& line : fontLog.Lines()) {
    if (line.level == Log::Level::Error) log_->Error(line.text);
    else log_->Info(line.text);
  }
  if (!opened) {
    for (auto& [style, s] : rendered) SDL_FreeSurface(s);
    return false;
  }
  MakeDrawing();
  texts_->Adopt(std::move(rendered));
  return true;
}

void Frontend::MakeDrawing() {
  SDL_Renderer* r = window_.Renderer();
  sprites_ = std::make_unique<SpriteCache>(r, *pool_, *log_, window_.Software());
  texts_ = std::make_unique<TextCache>(r, *fonts_, window_.Software());
  shapes_ = std::make_unique<ShapeCache>(r);
  drawer_ = std::make_unique<SceneDrawer>(r, *sprites_, *texts_, *shapes_, window_.Surface());
  overlay_ = std::make_unique<ServiceOverlay>(*sprites_, *texts_, *shapes_, r);
}

void Frontend::DropDrawing() {
  overlay_.reset();
  drawer_.reset();
  shapes_.reset();
  texts_.reset();
  sprites_.reset();
}

int Frontend::Run(Engine& engine) {
  if (!engine.HasActiveScene()) return 1;
  engine.audio = audio_.get();
  // The platform opens links (a browser, a store); never through a shell.
  engine.Uri().open = [](const std::string& uri) { return SDL_OpenURL(uri.c_str()) == 0; };

  EventRouter router;
  FramePacer pacer;
  std::vector<InputEvent> events;
  bool focused = true, textInput = false, cardUp = false;
  int code = 0;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;

  std::uint64_t drawnSignature = 0, drawnFrame = 0, stillFrames = 0;
  for (std::uint64_t frame = 1;; ++frame) {
    if (window_.RendererLost()) {
      // A new window size: every raster is the wrong size now anyway.
      DropDrawing();
      if (!window_.ResetRenderer()) return 1;
      MakeDrawing();
    }
    PointerMapping map;
    window_.OutputSize(map.outputWidth, map.outputHeight);
    map.pixelsPerPoint = window_.PixelsPerPoint();
    map.box = Letterbox::Fit(map.outputWidth, map.outputHeight, Engine::kViewSize);

    WindowActions actions;
    events.clear();
    SDL_Event e;
    // Out of focus nothing moves: wait for events instead of spinning.
    bool anyEvent = false;  // an expose, a resize, input: draw afresh whatever the scene says
    if (!focused && SDL_WaitEventTimeout(&e, 100)) router.Handle(e, map, events, actions), anyEvent = true;
    while (SDL_PollEvent(&e)) router.Handle(e, map, events, actions), anyEvent = true;
    if (actions.toggleFullscreen) window_.ToggleFullscreen();
    if (actions.focus && *actions.focus != focused) {
      focused = *actions.focus;
      if (focused) audio_->Resume();
      else audio_->Pause();
    }
    for (const InputEvent& ev : events) {
      const bool pointer = ev.kind == InputEvent::Kind::PointerDown || ev.kind == InputEvent::Kind::PointerMove ||
                           ev.kind == InputEvent::Kind::PointerUp;
      if (pointer && overlay_->Pointer(engine.Ads(), ev.kind, ev.position)) continue;
      if (ev.kind == InputEvent::Kind::Escape && overlay_->Escape(engine.Ads())) continue;
      Forward(engine.GetInput(), ev);
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = std::min(static_cast<float>((now - last) / freq), Engine::kMaxFrameTime);
    last = now;
    if (actions.quit) {
      engine.Quit();
      engine.Step(dt);  // the frame in which the quit hooks run
      break;
    }
    if (focused) {
      ServiceOverlay::Advance(engine.Ads(), dt);
      if (!engine.Step(dt)) break;
    }
    // A card that opens under a held finger must not leave a game button pressed.
    const bool card = engine.Ads().CardVisible();
    if (card && !cardUp && engine.GetInput().GetPointer().held) engine.GetInput().PointerUp({-1e4f, -1e4f});
    cardUp = card;

    const InputField* field = FocusedField(engine.ActiveScene());
    if ((field != nullptr) != textInput) {
      textInput = field != nullptr;
      if (textInput) {
        // Input methods place their candidate window by the field.
        const Vec2 c = map.box.ToOutput(ViewMapping::Of(engine.ActiveScene()).ToLogical(field->space, field->Object().Position().XY()));
        const float ppp = std::max(0.01f, map.pixelsPerPoint);
        SDL_Rect rect{static_cast<int>(c.x / ppp) - 100, static_cast<int>(c.y / ppp) - 20, 200, 40};
        SDL_SetTextInputRect(&rect);
        SDL_StartTextInput();
      } else {
        SDL_StopTextInput();
      }
    }

    int ow = 0, oh = 0;
    window_.OutputSize(ow, oh);
    const Letterbox box = Letterbox::Fit(ow, oh, Engine::kViewSize);
    const double wall = static_cast<double>(now - start) / freq;
    const bool lastFrame = options_.frames > 0 && frame >= options_.frames;
    // An unchanged picture is neither drawn nor presented again (an idle menu then costs next to
    // nothing); once a second it is, in case the window system lost it without telling.
    const std::uint64_t signature = FrameSignature(engine.ActiveScene(), engine.Ads(), engine.Mobile(), box, wall);
    // The caches settle sizes and let go of what is unused over drawn frames, so a picture is
    // drawn for a while after it stops changing before the drawing stops.
    stillFrames = signature == drawnSignature ? stillFrames + 1 : 0;
    const bool redraw = anyEvent || frame == 1 || lastFrame || stillFrames < kSettleFrames ||
                        frame - drawnFrame >= kRedrawEvery;
    drawnSignature = signature;
    if (!redraw) {
      if (options_.pace && focused) pacer.Wait();
      continue;
    }
    drawnFrame = frame;
    drawer_->Draw(engine.ActiveScene(), box, wall);
    overlay_->Draw(engine.Ads(), engine.Mobile(), box);
    SDL_RenderSetClipRect(window_.Renderer(), nullptr);
    // A frame takes every raster it draws; what is left was made for sizes not drawn after all
    // (a guess at start-up, a sprite gone meanwhile).
    pool_->Cancel();
    sprites_->EndFrame();
    texts_->EndFrame();
    shapes_->EndFrame();
    bool facesClosed = fonts_->EndFrame() > 0;
    if (stillFrames + 1 == kSettleFrames) {
      // The drawing stops after this frame: keep only what the still picture needs.
      sprites_->DropUnused();
      facesClosed = true;
    }
    // Rasterising leaves freed buffers in the workers' heaps, and closed font faces leave theirs;
    // hand them back once a burst of either ends.
    const std::uint64_t rasters = sprites_->Rasterised();
    if (rasters != rastersSeen_ || facesClosed) {
      rastersSeen_ = rasters;
      trimDue_ = true;
    } else if (trimDue_) {
      trimDue_ = false;
#ifdef __GLIBC__
      malloc_trim(0);
#endif
    }

    if (lastFrame && !options_.screenshot.empty() && !window_.Screenshot(options_.screenshot)) code = 1;
    window_.Present();
    if (afterPresent) afterPresent(frame);
    if (frame == 1) ReportLaunch();
    if (lastFrame) {
      engine.Finish();
      break;
    }
    if (options_.pace && focused) pacer.Wait();
  }
  SDL_StopTextInput();
  engine.audio = nullptr;
  engine.Uri().open = nullptr;
  return code;
}

}  // namespace ss
