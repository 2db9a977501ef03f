// Sprites turned straight onto the window: at right angles they land on exactly the pixels the
// CPU-made variants do (whose sampling meets pixel centres there), tint and alpha blend as a
// faded, tinted variant would, the clip holds, and a raster without plain pixels is refused.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "frontend/SoftRaster.h"
#include "frontend/SurfaceTransform.h"

namespace ss {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr Make(int w, int h, Uint32 format) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), &SDL_FreeSurface);
}

Uint32& At(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// 4 x 2 (even sides: centred on a pixel corner either way), every pixel opaque and its own
// colour, so any misplaced pixel shows.
SurfacePtr Picture() {
  SurfacePtr p = Make(4, 2, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) At(p.get(), x, y) = 0xff000000u | static_cast<Uint32>(x * 60) << 16 | static_cast<Uint32>(y * 100) << 8 | 0x40u;
  return p;
}

SurfacePtr Window() {
  SurfacePtr w = Make(12, 12, SDL_PIXELFORMAT_RGB888);
  SDL_FillRect(w.get(), nullptr, 0xffffffu);
  return w;
}

const SDL_Rect kWhole{0, 0, 12, 12};

TEST(TurnImage, AtRightAnglesLandsWhereTheMadeVariantDoes) {
  struct Case {
    float degrees;
    bool flipX, flipY;
  };
  const Case cases[] = {{0, false, false}, {90, false, false}, {180, true, false}, {270, false, true}, {90, true, true}};
  const SurfacePtr picture = Picture();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees << " degrees, flips " << c.flipX << c.flipY);
    // The reference: the variant made on the CPU, then blitted centred on (6, 6).
    const SurfacePtr variant(TransformSurface(picture.get(), c.degrees, c.flipX, c.flipY, Color::White()), &SDL_FreeSurface);
    ASSERT_TRUE(variant);
    const SurfacePtr want = Window();
    SDL_Rect at{6 - variant->w / 2, 6 - variant->h / 2, variant->w, variant->h};
    ASSERT_TRUE(BlendImage(want.get(), kWhole, variant.get(), at, 255));

    const SurfacePtr got = Window();
    ASSERT_TRUE(TurnImage(got.get(), kWhole, picture.get(), {6, 6}, 1, c.degrees, c.flipX, c.flipY, Color::White()));
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) ASSERT_EQ(At(got.get(), x, y) & 0xffffffu, At(want.get(), x, y) & 0xffffffu) << x << "," << y;
  }
}

TEST(TurnImage, TintsFadesScalesAndKeepsToTheClip) {
  SurfacePtr red = Make(2, 2, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(red.get(), nullptr, 0xffff0000u);
  const SurfacePtr w = Window();
  // Twice its size: 4 x 4 pixels from (4, 4); the clip leaves out the rightmost column.
  const SDL_Rect clip{0, 0, 7, 12};
  ASSERT_TRUE(TurnImage(w.get(), clip, red.get(), {6, 6}, 2, 0, false, false, Color{0.5f, 1, 1, 0.5f}));
  // Red halved by the tint, half over white.
  const Uint32 blended = At(w.get(), 4, 4) & 0xffffffu;
  EXPECT_NEAR(static_cast<int>(blended >> 16), 191, 1);
  EXPECT_NEAR(static_cast<int>(blended >> 8 & 0xff), 128, 1);
  EXPECT_NEAR(static_cast<int>(blended & 0xff), 128, 1);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 4 && x < 7 && y >= 4 && y < 8;
      EXPECT_EQ(At(w.get(), x, y) & 0xffffffu, inside ? blended : 0xffffffu) << x << "," << y;
    }
}

TEST(TurnImage, RefusesARasterWithoutPlainPixels) {
  SurfacePtr picture = Picture();
  SDL_SetSurfaceRLE(picture.get(), 1);
  SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
  const SurfacePtr w = Window();
  SDL_BlitSurface(picture.get(), nullptr, w.get(), nullptr);  // encodes it
  SDL_FillRect(w.get(), nullptr, 0xffffffu);
  if (picture->pixels) GTEST_SKIP() << "this SDL keeps the pixels of an encoded surface";
  EXPECT_FALSE(TurnImage(w.get(), kWhole, picture.get(), {6, 6}, 1, 30, false, false, Color::White()));
  EXPECT_EQ(At(w.get(), 6, 6) & 0xffffffu, 0xffffffu);
}

}  // namespace
}  // namespace ss
