// The round's backdrop covers the view in every frame: a whole round drawn by the software back
// end (the desktop's, into the window's usual pixel format) at the sizes of common screens, where
// the letterbox's scale is not a whole number, and no row or column inside the view may be left
// black (unpainted).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "frontend/BlitDrawer.h"
#include "frontend/FontLibrary.h"
#include "frontend/RasterPool.h"
#include "frontend/SceneDrawer.h"
#include "frontend/ShapeCache.h"
#include "frontend/SpriteCache.h"
#include "frontend/TextCache.h"
#include "platform/core/Engine.h"
#include "platform/draw/Letterbox.h"
#include "platform/store/AssetLocator.h"
#include "round/RoundFixture.h"

namespace ss {
namespace {

// The software renderer's window, as the front end has it, without a window.
struct SoftWindow {
  // Built from the bottom up: the renderer paints into the surface, the caches take the renderer
  // by pointer and the pool or fonts by reference, and the drawer refers to the caches, so each
  // step needs the ones before it.
  SoftWindow(int w, int h, Log& log) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    pool = std::make_unique<RasterPool>(AssetLocator::AssetsDir("", log), "", 0, &SpriteCache::ForBlits);
    fonts = std::make_unique<FontLibrary>(AssetLocator::Fonts("", log), log);
    sprites = std::make_unique<SpriteCache>(renderer, *pool, log, true);
    texts = std::make_unique<TextCache>(renderer, *fonts, true);
    shapes = std::make_unique<ShapeCache>(renderer);
    drawer = std::make_unique<SceneDrawer>(std::make_unique<BlitDrawer>(renderer, *sprites, *texts, *shapes, surface),
                                           *sprites, *texts);
  }
  // The body runs before the members' own destructors, so whatever was given the renderer is
  // released here while the renderer still exists. The pool and fonts outlive the caches that
  // refer to them and go afterwards, as ordinary members.
  ~SoftWindow() {
    drawer.reset();
    shapes.reset();
    texts.reset();
    sprites.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  void Draw(const Scene& scene, const Letterbox& box, double wall) {
    drawer->Draw(scene, box, wall);
    // SDL may batch its draw commands; the flush makes sure they have reached the surface before
    // Black() reads its pixels directly.
    SDL_RenderFlush(renderer);
    pool->Cancel();
    sprites->EndFrame();
    texts->EndFrame();
    shapes->EndFrame();
    fonts->EndFrame();
  }
  // The pitch counts bytes, so the row is found by byte arithmetic before the cast to 32-bit
  // pixels. The mask drops the low four bits of each channel and the unused top byte: 0x0f0f0f
  // still counts as black, 0x100000 does not. Coordinates must lie inside the surface.
  bool Black(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    return (reinterpret_cast<const Uint32*>(row)[x] & 0xf0f0f0u) == 0;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<RasterPool> pool;
  std::unique_ptr<FontLibrary> fonts;
  std::unique_ptr<SpriteCache> sprites;
  std::unique_ptr<TextCache> texts;
  std::unique_ptr<ShapeCache> shapes;
  std::unique_ptr<SceneDrawer> drawer;
};

TEST(BackgroundCover, EveryFrameOfARoundCoversTheViewAtCommonScreenSizes) {
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{1280, 720}, Size{1366, 768}, Size{1920, 1080}}) {
    test::RoundFixture f(test::RoundOptions{1, "add", 8, 11, 0});
    SoftWindow window(size.w, size.h, f.t.log);
    ASSERT_TRUE(window.surface && window.renderer);
    const Letterbox box = Letterbox::Fit(size.w, size.h, Engine::kViewSize);
    // Keeps only pixels wholly inside the view, as an edge pixel may be partly covered. With x
    // 437.5 and width 405 the view ends at 842.5, so columns 438 to 841 are checked.
    const int x0 = static_cast<int>(std::ceil(box.x)), x1 = static_cast<int>(std::floor(box.x + box.width)) - 1;
    const int y0 = static_cast<int>(std::ceil(box.y)), y1 = static_cast<int>(std::floor(box.y + box.height)) - 1;
    int frames = 0, bad = 0;
    std::string first;
    while (f.scene().Name() == "SampleScene" && frames < 60 * 200) {
      f.t.Step();
      window.Draw(f.scene(), box, frames / 60.0);
      ++frames;
      bool seam = false;
      // A row is left at its first painted pixel, so only an unbroken black line counts as a seam.
      for (int y = y0; y <= y1 && !seam; ++y) {
        bool all = true;
        for (int x = x0; x <= x1 && all; ++x) all = window.Black(x, y);
        if (all && first.empty()) first = "row " + std::to_string(y) + " of frame " + std::to_string(frames);
        seam = all;
      }
      // Columns are searched only if no row failed, so a frame adds at most one to the bad count.
      for (int x = x0; x <= x1 && !seam; ++x) {
        bool all = true;
        for (int y = y0; y <= y1 && all; ++y) all = window.Black(x, y);
        if (all && first.empty()) first = "column " + std::to_string(x) + " of frame " + std::to_string(frames);
        seam = all;
      }
      bad += seam;
    }
    // Without at least 900 drawn frames, a count of zero bad ones would prove little.
    EXPECT_GT(frames, 60 * 15) << size.w << "x" << size.h << ": the round ended early";
    EXPECT_EQ(bad, 0) << size.w << "x" << size.h << ": " << bad << " of " << frames
                      << " frames leave a black line across the view, the first at " << first;
  }
}

}  // namespace
}  // namespace ss
