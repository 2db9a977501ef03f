/*
 * Runs the game in a window, from opening it to the last frame. Open must succeed before Run,
 * which uses the audio and drawing caches that Open makes. Each frame gathers input, offers
 * pointer and Escape events to the overlay before the engine, steps the engine, draws the scene
 * with the overlay on top and presents it. The caches belong to the renderer, so they are dropped
 * and rebuilt when it is lost. Out of focus the engine stands still while drawing goes on.
 */
#include "platform/sdl/Frontend.h"

#include <SDL.h>

#include <algorithm>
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
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/ServiceOverlay.h"
#include "platform/sdl/ShapeCache.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace ss {

namespace {

// Pointer events carry a position and text events a string; every other kind reaches the input as
// a bare key.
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

// Takes the first focused field in the scene's object order, skipping fields on inactive objects.
// The scene keeps ownership, and null means that no field wants text.
const InputField* FocusedField(const Scene& scene) {
  for (const auto& o : scene.Objects())
    if (const auto* f = o->Get<InputField>(); f && f->focused && o->ActiveInHierarchy()) return f;
  return nullptr;
}

}  // namespace

Frontend::Frontend(Log& log, FrontendOptions options) : log_(&log), options_(std::move(options)), window_(log) {}

Frontend::~Frontend() = default;

// The window comes first because MakeDrawing needs its renderer; the fonts and the assets folder
// must also be set by then. Only a failed window makes this return false.
bool Frontend::Open() {
  options_.window.vsync = options_.pace;
  if (!window_.Open(options_.window)) return false;
  fonts_ = std::make_unique<FontLibrary>(AssetLocator::Fonts(options_.fontFile, *log_), *log_);
  assetsDir_ = AssetLocator::AssetsDir(options_.assetsDir, *log_);
  MakeDrawing();
  audio_ = std::make_unique<MixerAudio>(*log_, options_.mute);
  return true;
}

// The drawer and the overlay work on the three caches passed to them, so the caches are made
// first.
void Frontend::MakeDrawing() {
  SDL_Renderer* r = window_.Renderer();
  sprites_ = std::make_unique<SpriteCache>(r, assetsDir_, *log_, window_.Software());
  texts_ = std::make_unique<TextCache>(r, *fonts_, window_.Software());
  shapes_ = std::make_unique<ShapeCache>(r);
  drawer_ = std::make_unique<SceneDrawer>(r, *sprites_, *texts_, *shapes_, window_.Surface());
  overlay_ = std::make_unique<ServiceOverlay>(*sprites_, *texts_, *shapes_, r);
}

// Reverse order of MakeDrawing: the users of the caches go before the caches. The fonts stay, as
// they do not depend on the renderer.
void Frontend::DropDrawing() {
  overlay_.reset();
  drawer_.reset();
  shapes_.reset();
  texts_.reset();
  sprites_.reset();
}

// Returns 1 without an active scene, when a lost renderer cannot be restored or when the final
// screenshot fails, otherwise 0.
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

  for (std::uint64_t frame = 1;; ++frame) {
    if (window_.RendererLost()) {
      // A new window size: every raster is the wrong size now anyway.
      DropDrawing();
      // Textures cannot outlive their renderer, which is why the caches were emptied before this
      // call.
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
    if (!focused && SDL_WaitEventTimeout(&e, 100)) router.Handle(e, map, events, actions);
    while (SDL_PollEvent(&e)) router.Handle(e, map, events, actions);
    if (actions.toggleFullscreen) window_.ToggleFullscreen();
    // Only a change of focus counts, so a repeated report does not pause or resume the audio
    // twice.
    if (actions.focus && *actions.focus != focused) {
      focused = *actions.focus;
      if (focused) audio_->Resume();
      else audio_->Pause();
    }
    for (const InputEvent& ev : events) {
      const bool pointer = ev.kind == InputEvent::Kind::PointerDown || ev.kind == InputEvent::Kind::PointerMove ||
                           ev.kind == InputEvent::Kind::PointerUp;
      // What the overlay takes never reaches the game, so a tap on a card does not also press
      // something beneath it.
      if (pointer && overlay_->Pointer(engine.Ads(), ev.kind, ev.position)) continue;
      if (ev.kind == InputEvent::Kind::Escape && overlay_->Escape(engine.Ads())) continue;
      Forward(engine.GetInput(), ev);
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    // The cap keeps a long stall from turning into one huge step of game time.
    const float dt = std::min(static_cast<float>((now - last) / freq), Engine::kMaxFrameTime);
    // Updated out of focus too, so the time spent away is not added to the first step after
    // returning.
    last = now;
    if (actions.quit) {
      engine.Quit();
      engine.Step(dt);  // the frame in which the quit hooks run
      break;
    }
    // Out of focus neither the card's age nor the game advances. A false Step ends the loop before
    // anything more is drawn.
    if (focused) {
      ServiceOverlay::Advance(engine.Ads(), dt);
      if (!engine.Step(dt)) break;
    }
    // A card that opens under a held finger must not leave a game button pressed.
    const bool card = engine.Ads().CardVisible();
    if (card && !cardUp && engine.GetInput().GetPointer().held) engine.GetInput().PointerUp({-1e4f, -1e4f});
    // Remembering the card's state limits the forced release to the frame in which the card
    // appears.
    cardUp = card;

    const InputField* field = FocusedField(engine.ActiveScene());
    // Text input is started and stopped only when the need for it changes, not on every frame.
    if ((field != nullptr) != textInput) {
      textInput = field != nullptr;
      if (textInput) {
        // Input methods place their candidate window by the field.
        const Vec2 c = map.box.ToOutput(ViewMapping::Of(engine.ActiveScene()).ToLogical(field->space, field->Object().Position().XY()));
        const float ppp = std::max(0.01f, map.pixelsPerPoint);
        // SDL wants window points, not output pixels. With c at (540, 960) and 2 pixels per point,
        // the rectangle starts at (170, 460) and its 200 x 40 points are centred on (270, 480).
        SDL_Rect rect{static_cast<int>(c.x / ppp) - 100, static_cast<int>(c.y / ppp) - 20, 200, 40};
        SDL_SetTextInputRect(&rect);
        SDL_StartTextInput();
      } else {
        SDL_StopTextInput();
      }
    }

    int ow = 0, oh = 0;
    // Measured again because ToggleFullscreen may have changed the size since the pointer mapping
    // was made.
    window_.OutputSize(ow, oh);
    const Letterbox box = Letterbox::Fit(ow, oh, Engine::kViewSize);
    drawer_->Draw(engine.ActiveScene(), box, static_cast<double>(now - start) / freq);
    overlay_->Draw(engine.Ads(), engine.Mobile(), box);
    SDL_RenderSetClipRect(window_.Renderer(), nullptr);
    // The caches may free images here, so this must follow both Draw calls.
    sprites_->EndFrame();
    texts_->EndFrame();
    shapes_->EndFrame();

    // Frames count from 1, so a limit of 3 draws three frames; 0 sets no limit.
    const bool lastFrame = options_.frames > 0 && frame >= options_.frames;
    // Taken before Present, since the back buffer's content is not defined afterwards.
    if (lastFrame && !options_.screenshot.empty() && !window_.Screenshot(options_.screenshot)) code = 1;
    window_.Present();
    if (afterPresent) afterPresent(frame);
    if (lastFrame) {
      engine.Finish();
      break;
    }
    // Out of focus the event wait at the top of the loop already slows it down.
    if (options_.pace && focused) pacer.Wait();
  }
  SDL_StopTextInput();
  // The engine may outlive this front end, so it must not keep a pointer to the audio owned here.
  engine.audio = nullptr;
  engine.Uri().open = nullptr;
  return code;
}

}  // namespace ss
