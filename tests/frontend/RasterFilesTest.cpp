// Rasters kept between launches: a kept raster is exactly the raster it stands for, only the same
// inputs find it, one that cannot be read is made again (and kept anew), and each launch leaves
// only what it used. The pool's finish readies each raster once, whole, and what is kept is the
// raster as made.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frontend/RasterFiles.h"
#include "frontend/RasterPool.h"
#include "platform/core/Log.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace ss {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 60"><rect width="100" height="60" fill="#3080f0"/>)"
    R"(<circle cx="30" cy="30" r="24" fill="#f0c020"/><path d="M60 10 L95 50 L55 50 Z" fill="#20a040"/></svg>)";

struct Size {
  int w, h;
};
// Small enough to be made whole, and large enough to be made in strips.
const Size kSizes[] = {{40, 24}, {540, 324}};

// Width, height and a digest of the pixels.
std::string Pixels(SDL_Surface* s) {
  if (!s) return "none";
  std::string bytes;
  for (int y = 0; y < s->h; ++y) bytes.append(static_cast<const char*>(s->pixels) + y * s->pitch, s->w * 4);
  const std::string out = std::to_string(s->w) + "x" + std::to_string(s->h) + " " + std::to_string(std::hash<std::string>()(bytes));
  SDL_FreeSurface(s);
  return out;
}

class frontend_RasterFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = tmp_.Str();
    fs::create_directories(root_ + "/assets/sprites");
    WriteBytes(root_ + "/assets/sprites/card.svg", kSvg);
    kept_ = root_ + "/kept";
    log_.SetEcho(false);
    log_.SetCapture(true);
  }

  // One launch's raster of the card: kept in kept_ when `keep`, else made afresh.
  std::string Raster(Size s, bool keep) {
    RasterPool pool(root_ + "/assets", keep ? kept_ : "");
    pool.Submit("card", "card", "", s.w, s.h, keep);
    const std::string out = Pixels(pool.Take("card"));
    pool.PruneKept(log_);
    return out;
  }
  std::string KeptFile(Size s) const { return kept_ + "/" + RasterFiles::Name(kSvg, s.w, s.h); }
  std::vector<std::string> KeptNames() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(kept_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir tmp_{"kept"};
  std::string root_, kept_;
  Log log_;
};

TEST_F(frontend_RasterFiles, AKeptRasterIsTheRasterItselfAndIsReadBack) {
  for (const Size s : kSizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    const std::string fresh = Raster(s, false);
    ASSERT_NE(fresh, "none");
    EXPECT_EQ(Raster(s, true), fresh) << "the first launch, which keeps it";
    ASSERT_TRUE(fs::exists(KeptFile(s)));
    EXPECT_EQ(fs::status(kept_).permissions() & fs::perms::all, fs::perms::owner_all) << "the folder is its user's alone";
    EXPECT_EQ(fs::status(KeptFile(s)).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Raster(s, true), fresh) << "the next launch, which reads it";
  }
}

// A kept file whose pixels were changed on disk, or another size's file under this one's name,
// is never drawn: it is drawn afresh, rewritten, and one line says so.
TEST_F(frontend_RasterFiles, AFlippedOrSwappedRasterIsNeverDrawn) {
  const Size small = kSizes[0], large = kSizes[1];
  const std::string fresh = Raster(small, false);
  Raster(small, true);
  const std::string good = ReadBytes(KeptFile(small));
  ASSERT_FALSE(good.empty());
  std::string flipped = good;
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x5a);
  WriteBytes(KeptFile(small), flipped);
  log_.Clear();
  EXPECT_EQ(Raster(small, true), fresh);
  EXPECT_EQ(ReadBytes(KeptFile(small)), good) << "rewritten";
  EXPECT_EQ(log_.Lines().size(), 1u);
  EXPECT_TRUE(log_.Contains("sprites: kept rasters in '" + kept_ + "' did not match their checksum or their name (1); drawn afresh and rewritten"));

  // The small raster's file under the large one's name: it fits, but is not that raster.
  const std::string swapped = ReadBytes(KeptFile(small));
  Raster(large, true);
  WriteBytes(KeptFile(large), swapped);
  log_.Clear();
  EXPECT_EQ(Raster(large, true).rfind("540x324 ", 0), 0u);
  EXPECT_NE(ReadBytes(KeptFile(large)), swapped) << "rewritten";
  EXPECT_TRUE(log_.Contains("sprites: kept rasters in '" + kept_ + "' did not match their checksum or their name (1); drawn afresh and rewritten"));
}

// Pruning removes only what this cache wrote: never a file without its header, and nothing at
// all through a folder that is a link.
TEST_F(frontend_RasterFiles, PruningNeverDeletesAFileTheGameDidNotWrite) {
  fs::create_directories(root_ + "/mine");
  WriteBytes(root_ + "/mine/0123456789abcdef.argb", "a user's own file");
  WriteBytes(root_ + "/mine/photo.argb", "another");
  fs::create_directory_symlink(root_ + "/mine", kept_);
  Raster(kSizes[0], true);
  EXPECT_TRUE(fs::exists(root_ + "/mine/0123456789abcdef.argb"));
  EXPECT_TRUE(fs::exists(root_ + "/mine/photo.argb"));
  fs::remove(kept_);
  fs::create_directory(kept_);
  WriteBytes(kept_ + "/0123456789abcdef.argb", "a user's own file");
  Raster(kSizes[0], true);
  EXPECT_TRUE(fs::exists(kept_ + "/0123456789abcdef.argb"));
}

TEST_F(frontend_RasterFiles, OnlyTheSameDrawingAtTheSameSizeFindsAKeptRaster) {
  const std::string base = RasterFiles::Name(kSvg, 40, 24);
  std::string changed = kSvg;
  changed.replace(changed.find("#f0c020"), 7, "#f0c021");
  for (const std::string& other : {RasterFiles::Name(changed, 40, 24), RasterFiles::Name(kSvg, 42, 24),
                                   RasterFiles::Name(kSvg, 40, 26), RasterFiles::Name(kSvg, 24, 40)})
    EXPECT_NE(other, base);
  EXPECT_EQ(RasterFiles::Name(kSvg, 40, 24), base);
}

TEST_F(frontend_RasterFiles, AKeptRasterThatCannotBeReadIsMadeAgainAndKeptAnew) {
  const Size s = kSizes[0];
  const std::string fresh = Raster(s, false);
  Raster(s, true);
  const std::string good = ReadBytes(KeptFile(s));
  std::string badMagic = good, tooLarge = good, empty = good;
  badMagic[0] = 'X';
  tooLarge[4] = static_cast<char>(s.w + 1);  // wider than what was asked for
  empty[4] = 0;
  const struct {
    const char* name;
    std::string bytes;
  } damage[] = {{"cut short", good.substr(0, good.size() - 5)}, {"a byte too long", good + "x"},
                {"no header", good.substr(0, 7)}, {"another format", badMagic}, {"too large", tooLarge},
                {"no width", empty}};
  for (const auto& d : damage) {
    SCOPED_TRACE(d.name);
    WriteBytes(KeptFile(s), d.bytes);
    log_.Clear();
    EXPECT_EQ(Raster(s, true), fresh);
    EXPECT_EQ(ReadBytes(KeptFile(s)), good);
    EXPECT_TRUE(log_.Contains("sprites: kept rasters in '" + kept_ + "' could not be read (1); made again"));
  }
}

TEST_F(frontend_RasterFiles, EachLaunchLeavesOnlyTheKeptRastersItUsed) {
  Raster(kSizes[0], true);  // an older first screen's
  const std::string used = fs::path(KeptFile(kSizes[1])).filename().string();
  WriteBytes(kept_ + "/notes.txt", "not the game's");
  Raster(kSizes[1], true);
  EXPECT_EQ(KeptNames(), (std::vector<std::string>{used, "notes.txt"}));
  Raster(kSizes[1], true);  // read, not made: still used
  EXPECT_EQ(KeptNames(), (std::vector<std::string>{used, "notes.txt"}));
}

std::atomic<int> finished{0};

// A finish that shows: the raster in another channel order.
SDL_Surface* ToAbgr(SDL_Surface* argb) {
  ++finished;
  SDL_Surface* abgr = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(argb);
  return abgr;
}

TEST_F(frontend_RasterFiles, TheFinishReadiesEachRasterOnceWholeAndTheRasterAsMadeIsKept) {
  for (const Size s : kSizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    const std::string fresh = Raster(s, false);
    finished = 0;
    {
      RasterPool pool(root_ + "/assets", kept_, 0, &ToAbgr);
      pool.Submit("card", "card", "", s.w, s.h, true);
      SDL_Surface* taken = pool.Take("card");
      ASSERT_NE(taken, nullptr);
      EXPECT_EQ(taken->format->format, SDL_PIXELFORMAT_ABGR8888);
      SDL_FreeSurface(taken);
    }
    EXPECT_EQ(finished, 1) << "once, on the whole raster, not on each strip";
    ASSERT_TRUE(fs::exists(KeptFile(s)));
    EXPECT_EQ(Raster(s, true), fresh) << "read back from what was kept";
  }
}

}  // namespace
}  // namespace ss
