#include "frontend/Frontend.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/draw/DrawList.h"
#include "platform/media/InputField.h"
#include "platform/store/AssetLocator.h"
#include "frontend/EventRouter.h"
#include "frontend/VirtualGamepad.h"
#include "frontend/FontLibrary.h"
#include "frontend/FramePacer.h"
#ifdef __EMSCRIPTEN__
#include "frontend/WebTextField.h"
#include "frontend/WebVoice.h"
#else
#include "frontend/EspeakVoice.h"
#endif
#include "frontend/MixerAudio.h"
#include "frontend/RasterPool.h"
#include "frontend/FrameSignature.h"
#include "frontend/BlitDrawer.h"
#include "frontend/SceneDrawer.h"
#include "frontend/ServiceOverlay.h"
#include "frontend/ShapeCache.h"
#include "frontend/SpriteCache.h"
#include "frontend/TextCache.h"
#include "frontend/WorkerThreads.h"

namespace ss {

namespace {

/// Frames an unchanged picture is still drawn before the drawing stops.
constexpr std::uint64_t kSettleFrames = 20;
/// The loop's sleep while the picture is still: one whole step of the engine's.
constexpr int kStillWaitMs = static_cast<int>(Engine::kMaxFrameTime * 1000);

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

InputField* FocusedField(const Scene& scene) {
  for (const auto& o : scene.Objects())
    if (auto* f = o->Get<InputField>(); f && f->focused && o->ActiveInHierarchy()) return f;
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

bool Frontend::Open(const Engine& engine) {
#ifdef __GLIBC__
  // Before any thread starts: the raster workers share one heap instead of keeping one each,
  // and big buffers (rasters, text images) go back to the system when freed rather than
  // lingering in the heap. Worth a few MiB of resident memory in a small game.
  mallopt(M_ARENA_MAX, 2);
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
  options_.window.vsync = options_.pace;
  // Each raster is readied for direct blits as it is made, beside the window's opening rather
  // than in the first frame (a texture is made from one as well).
  pool_ = std::make_unique<RasterPool>(engine.Config().assetsDir, options_.keptRasters, 0, &SpriteCache::ForBlits);
  // Start-up work that does not need the window runs beside its opening: the first screen's
  // sprites at the size the window is expected to have (read from the last launch's when they
  // are the same), and the fonts (logging into a log of their own, replayed after). The size is
  // known for sure only once video has started (a small screen shrinks the window); the usual
  // case is guessed before that.
  auto prefetch = [this, &engine](int w, int h) {
    if (!engine.HasActiveScene()) return;
    for (const DrawItem& item : DrawList::Of(engine.ActiveScene(), Letterbox::Fit(w, h, Engine::kViewSize), 0).items) {
      if (item.kind != DrawItem::Kind::Sprite) continue;
      const Sprite& s = item.sprite;
      pool_->Submit(SpriteCache::Key(s, item.size.x, item.size.y), s.asset, s.paint, SpriteCache::Bucket(item.size.x),
                    SpriteCache::Bucket(item.size.y), true);
    }
  };
  const int guessW = options_.window.width > 0 ? options_.window.width : static_cast<int>(Engine::kViewSize.x);
  const int guessH = options_.window.height > 0 ? options_.window.height : static_cast<int>(Engine::kViewSize.y);
  prefetch(guessW, guessH);
  Log fontLog;
  fontLog.SetEcho(false);
  fontLog.SetCapture(true);
  std::vector<std::pair<TextStyle, SDL_Surface*>> rendered;
  auto loadFonts = [this, &fontLog, &rendered, &engine, guessW, guessH] {
    fonts_ = std::make_unique<FontLibrary>(AssetLocator::Fonts(options_.fontFile, fontLog), fontLog);
    // The first screen's labels too: the scene is only read, and nothing else uses the fonts yet.
    if (!engine.HasActiveScene()) return;
    for (const DrawItem& item :
         DrawList::Of(engine.ActiveScene(), Letterbox::Fit(guessW, guessH, Engine::kViewSize), 0).items)
      if (item.kind == DrawItem::Kind::Label)
        if (SDL_Surface* s = TextCache::Render(*fonts_, item.text)) rendered.emplace_back(item.text, s);
  };
  std::thread fontJob;
  if (kWorkerThreads) fontJob = std::thread(loadFonts);
  else loadFonts();
  bool opened = window_.StartVideo();
  if (opened) {
    // Game controllers steer and work the menus; without them the keyboard and pointer still do.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      log_->Info(std::string("gamepad: none can be used (") + SDL_GetError() + ")");
    } else if (!options_.virtualGamepad.empty()) {
      gamepad_ = std::make_unique<VirtualGamepad>();
      if (!gamepad_->Attach(options_.virtualGamepad, *log_)) gamepad_.reset();
    }
    int w = 0, h = 0;
    SdlWindow::PlannedSize(options_.window, w, h);
    if (w != guessW || h != guessH) {
      pool_->Cancel();
      prefetch(w, h);
    }
    opened = window_.Open(options_.window);
  }
  if (fontJob.joinable()) fontJob.join();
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
  // The one place the back end is chosen: blits straight onto the window's surface where the
  // software renderer gives one, the renderer's textures otherwise (a GPU).
  std::unique_ptr<DrawBackEnd> backEnd;
  if (SDL_Surface* target = window_.Surface())
    backEnd = std::make_unique<BlitDrawer>(r, *sprites_, *texts_, *shapes_, target);
  else
    backEnd = std::make_unique<TextureDrawer>(r, *sprites_, *texts_, *shapes_);
  drawer_ = std::make_unique<SceneDrawer>(std::move(backEnd), *sprites_, *texts_);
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
  if (!Attach(engine)) return 1;
  FramePacer pacer;
  for (;;) {
    // Out of focus nothing moves: sleep until an event comes (it stays queued for the frame).
    if (!focused_) SDL_WaitEventTimeout(nullptr, 100);
    if (!Frame()) break;
    if (!options_.pace || !focused_) continue;
    // A picture that has stopped changing is looked at less often: the loop sleeps until an
    // event comes (at once) or the longest step the engine takes whole has passed, so game time
    // runs on at its own rate and anything that starts moving is seen within that step.
    if (stillFrames_ >= kSettleFrames) SDL_WaitEventTimeout(nullptr, kStillWaitMs);
    else pacer.Wait();
  }
  return Detach();
}

bool Frontend::Attach(Engine& engine) {
  if (!engine.HasActiveScene()) return false;
  engine_ = &engine;
  engine.audio = audio_.get();
#ifdef __EMSCRIPTEN__
  // The browser speaks apart from the game's sound, which opens only after the first frame.
  if (!voice_ && !options_.mute) voice_ = std::make_unique<WebVoice>();
#endif
  engine.Voice().out = voice_.get();
  // The platform opens links (a browser, a store); never through a shell.
  engine.Uri().open = [](const std::string& uri) { return SDL_OpenURL(uri.c_str()) == 0; };
  frame_ = 0;
  code_ = 0;
  startTicks_ = lastTicks_ = SDL_GetPerformanceCounter();
  return true;
}

int Frontend::Detach() {
  if (!engine_) return code_;
  SDL_StopTextInput();
  textInput_ = false;
  engine_->audio = nullptr;
  engine_->Voice().out = nullptr;
  engine_->Uri().open = nullptr;
  engine_ = nullptr;
  return code_;
}

bool Frontend::Frame() {
  if (!engine_) return false;
  ++frame_;
  if (!KeepRenderer()) {
    code_ = 1;
    return false;
  }
  const PointerMapping map = Mapping();
  WindowActions actions;
  if (gamepad_) gamepad_->Pump();
  const bool anyEvent = PollEvents(map, actions);  // an expose, a resize, input: draw afresh
  ApplyWindowActions(actions);
#ifdef __EMSCRIPTEN__
  // Before the keys: an Enter comes after the text typed before it.
  FollowWebField(map);
#endif
  RouteInput();
#ifndef __EMSCRIPTEN__
  if (voice_) voice_->Pump();
#else
  // The browser speaks on its own; the effects give way while it says it does.
  if (audio_ && voice_) audio_->OutsideVoice(WebVoice::Speaking());
#endif

  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const float dt = std::min(static_cast<float>((now - lastTicks_) / freq), Engine::kMaxFrameTime);
  lastTicks_ = now;
  if (!StepEngine(dt, actions.quit)) return false;
  // What the step wrote is not shown before it is safe.
  if (holdSteps && holdSteps()) return true;
  ReleasePointerUnderCard();
  FollowTextField(map);

  int ow = 0, oh = 0;
  window_.OutputSize(ow, oh);
  const Letterbox box = Letterbox::Fit(ow, oh, Engine::kViewSize);
  const double wall = static_cast<double>(now - startTicks_) / freq;
  const bool lastFrame = options_.frames > 0 && frame_ >= options_.frames;
  if (!NeedsRedraw(box, wall, anyEvent, lastFrame)) return true;
  Draw(box, wall);
  ReleaseMemory();
  Present(lastFrame);
  if (lastFrame) {
    engine_->Finish();
    return false;
  }
  return true;
}

bool Frontend::KeepRenderer() {
  if (!window_.RendererLost()) return true;
  // A new window size: every raster is the wrong size now anyway.
  DropDrawing();
  if (!window_.ResetRenderer()) return false;
  MakeDrawing();
  return true;
}

PointerMapping Frontend::Mapping() {
  PointerMapping map;
  window_.OutputSize(map.outputWidth, map.outputHeight);
  map.pixelsPerPoint = window_.PixelsPerPoint();
  map.box = Letterbox::Fit(map.outputWidth, map.outputHeight, Engine::kViewSize);
  return map;
}

bool Frontend::PollEvents(const PointerMapping& map, WindowActions& actions) {
  events_.clear();
  bool any = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) router_.Handle(e, map, events_, actions), any = true;
  return any;
}

void Frontend::ApplyWindowActions(const WindowActions& actions) {
  if (actions.toggleFullscreen) window_.ToggleFullscreen();
  if (actions.focus && *actions.focus != focused_) {
    focused_ = *actions.focus;
    if (audio_ && focused_) audio_->Resume();
    else if (audio_) audio_->Pause();
  }
}

void Frontend::RouteInput() {
  for (const InputEvent& ev : events_) {
    const bool pointer = ev.kind == InputEvent::Kind::PointerDown || ev.kind == InputEvent::Kind::PointerMove ||
                         ev.kind == InputEvent::Kind::PointerUp;
    if (pointer && overlay_->Pointer(engine_->Ads(), ev.kind, ev.position)) continue;
    if (ev.kind == InputEvent::Kind::Escape && overlay_->Escape(engine_->Ads())) continue;
    Forward(engine_->GetInput(), ev);
  }
  // Only a change: a steady amount must not keep ending a mouse's hovering.
  if (const float s = router_.Steering(); s != steering_) {
    steering_ = s;
    engine_->GetInput().SetSteering(s);
  }
}

bool Frontend::StepEngine(float dt, bool quit) {
  if (quit) {
    engine_->Quit();
    engine_->Step(dt);  // the frame in which the quit hooks run
    return false;
  }
  if (!focused_ || (holdSteps && holdSteps())) return true;
  ServiceOverlay::Advance(engine_->Ads(), dt);
  return engine_->Step(dt);
}

void Frontend::ReleasePointerUnderCard() {
  const bool card = engine_->Ads().CardVisible();
  if (card && !cardUp_ && engine_->GetInput().GetPointer().held) engine_->GetInput().PointerUp({-1e4f, -1e4f});
  cardUp_ = card;
}

void Frontend::FollowTextField(const PointerMapping& map) {
  const InputField* field = FocusedField(engine_->ActiveScene());
  if ((field != nullptr) == textInput_) return;
  textInput_ = field != nullptr;
  if (!textInput_) {
    SDL_StopTextInput();
    return;
  }
  // Input methods place their candidate window by the field.
  const Vec2 c =
      map.box.ToOutput(ViewMapping::Of(engine_->ActiveScene()).ToLogical(field->space, field->Object().Position().XY()));
  const float ppp = std::max(0.01f, map.pixelsPerPoint);
  SDL_Rect rect{static_cast<int>(c.x / ppp) - 100, static_cast<int>(c.y / ppp) - 20, 200, 40};
  SDL_SetTextInputRect(&rect);
  SDL_StartTextInput();
}

#ifdef __EMSCRIPTEN__
void Frontend::FollowWebField(const PointerMapping& map) {
  InputField* field = FocusedField(engine_->ActiveScene());
  if (!field) {
    if (webField_) WebTextField::Hide();
    webField_ = false;
    return;
  }
  std::string typed;
  if (webField_ && WebTextField::Take(typed)) {
    field->SetText(typed);  // cut to the field's limit, as typing into it is
    webText_ = field->text;
    if (webText_ != typed) WebTextField::Put(webText_);
  } else if (!webField_ || field->text != webText_) {
    webText_ = field->text;
    WebTextField::Put(webText_);
  }
  // The field's box, in CSS pixels of the page.
  const ViewMapping view = ViewMapping::Of(engine_->ActiveScene());
  const Vec2 centre = field->Object().Position().XY();
  const Vec2 a = map.box.ToOutput(view.ToLogical(field->space, centre - field->size * 0.5f));
  const Vec2 b = map.box.ToOutput(view.ToLogical(field->space, centre + field->size * 0.5f));
  const float ppp = std::max(0.01f, map.pixelsPerPoint);
  WebTextField::Place(std::min(a.x, b.x) / ppp, std::min(a.y, b.y) / ppp, std::abs(b.x - a.x) / ppp,
                      std::abs(b.y - a.y) / ppp, field->placeholder);
  webField_ = true;
}
#endif

bool Frontend::NeedsRedraw(const Letterbox& box, double wall, bool anyEvent, bool lastFrame) {
  // An unchanged picture is neither drawn nor presented again (an idle menu then costs next to
  // nothing). A window system that loses the picture says so (an expose event, a new size): any
  // event redraws it.
  const std::uint64_t signature = FrameSignature(engine_->ActiveScene(), engine_->Ads(), engine_->Mobile(), box, wall);
  // The caches settle sizes and let go of what is unused over drawn frames, so a picture is
  // drawn for a while after it stops changing before the drawing stops.
  stillFrames_ = signature == drawnSignature_ ? stillFrames_ + 1 : 0;
  drawnSignature_ = signature;
  return anyEvent || frame_ == 1 || lastFrame || stillFrames_ < kSettleFrames;
}

void Frontend::Draw(const Letterbox& box, double wall) {
  drawer_->Draw(engine_->ActiveScene(), box, wall);
  overlay_->Draw(engine_->Ads(), engine_->Mobile(), box);
  SDL_RenderSetClipRect(window_.Renderer(), nullptr);
}

void Frontend::ReleaseMemory() {
  // A frame takes every raster it draws; what is left was made for sizes not drawn after all
  // (a guess at start-up, a sprite gone meanwhile).
  pool_->Cancel();
  sprites_->EndFrame();
  texts_->EndFrame();
  shapes_->EndFrame();
  bool facesClosed = fonts_->EndFrame() > 0;
  const std::uint64_t rasters = sprites_->Rasterised();
  for (const std::string& line : fonts_->TakeNotes()) log_->Error(line);
  if (stillFrames_ + 1 == kSettleFrames) {
    // The drawing stops after this frame: keep only what the still picture needs. Faces would
    // otherwise stay open, as their idle count only moves on drawn frames. No frame may come
    // to hand the freed buffers back later, so they go now.
    sprites_->DropUnused();
    fonts_->CloseAll();
    rastersSeen_ = rasters;
    trimDue_ = false;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    return;
  }
  // Rasterising leaves freed buffers in the workers' heaps, and closed font faces leave theirs;
  // hand them back once a burst of either ends.
  if (rasters != rastersSeen_ || facesClosed) {
    rastersSeen_ = rasters;
    trimDue_ = true;
  } else if (trimDue_) {
    trimDue_ = false;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
  }
}

void Frontend::Present(bool lastFrame) {
  if (lastFrame && !options_.screenshot.empty() && !window_.Screenshot(options_.screenshot)) code_ = 1;
  window_.Present();
  if (afterPresent) afterPresent(frame_);
  if (frame_ == 1) {
    ReportLaunch();
    pool_->PruneKept(*log_);  // what an older first screen (or an older size) needed
  }
  // The sound device opens once the first picture is out: in a browser it is an audio context,
  // a good part of the time to that picture, and silent until the first touch anyway.
  if (!audio_) OpenAudio();
}

void Frontend::OpenAudio() {
  audio_ = std::make_unique<MixerAudio>(*log_, options_.mute);
  if (!focused_) audio_->Pause();
#ifndef __EMSCRIPTEN__
  // espeak-ng itself starts with the first text (a few MiB of voice data the menu never needs).
  voice_ = std::make_unique<EspeakVoice>(*log_, *audio_);
#endif
  if (!engine_) return;
  engine_->audio = audio_.get();
  engine_->Voice().out = voice_.get();
}

}  // namespace ss
