#include "frontend/RasterFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace ss {

namespace {

// "SSR1", then width and height (32-bit, in this machine's order: the cache is its own), then
// the rows of ARGB8888 pixels with no padding.
constexpr char kMagic[4] = {'S', 'S', 'R', '1'};
constexpr std::size_t kHeader = 12;
constexpr const char* kSuffix = ".argb";

std::uint64_t Fnv1a(const void* data, std::size_t n, std::uint64_t h) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

std::size_t Bytes(const SDL_Surface* s) { return static_cast<std::size_t>(s->w) * s->h * 4; }

}  // namespace

RasterFiles::RasterFiles(std::string dir) : dir_(std::move(dir)) {}

std::string RasterFiles::Name(const std::string& svg, int w, int h) {
  // The rasteriser's version as built against: the library itself is opened only once a raster
  // must be made (ImageLibrary), and a launch that reads kept rasters makes none.
  SDL_version img;
  SDL_IMAGE_VERSION(&img);
  const int inputs[] = {w, h, img.major, img.minor, img.patch, static_cast<int>(sizeof(void*))};
  std::uint64_t hash = Fnv1a(svg.data(), svg.size(), 14695981039346656037ull);
  hash = Fnv1a(inputs, sizeof inputs, hash);
  char name[32];
  std::snprintf(name, sizeof name, "%016llx%s", static_cast<unsigned long long>(hash), kSuffix);
  return name;
}

bool RasterFiles::Has(const std::string& svg, int w, int h) const {
  std::error_code ec;
  return !dir_.empty() && std::filesystem::is_regular_file(dir_ + "/" + Name(svg, w, h), ec);
}

SDL_Surface* RasterFiles::Load(const std::string& svg, int w, int h) {
  if (dir_.empty()) return nullptr;
  const std::string name = Name(svg, w, h);
  std::FILE* f = std::fopen((dir_ + "/" + name).c_str(), "rb");
  if (!f) return nullptr;
  unsigned char header[kHeader];
  std::int32_t size[2] = {0, 0};
  SDL_Surface* s = nullptr;
  if (std::fread(header, 1, kHeader, f) == kHeader && std::memcmp(header, kMagic, 4) == 0) {
    std::memcpy(size, header + 4, sizeof size);
    // The rasteriser fits the drawing inside the size asked for, so a kept raster is never
    // larger; anything else is not ours.
    if (size[0] > 0 && size[1] > 0 && size[0] <= w && size[1] <= h)
      s = SDL_CreateRGBSurfaceWithFormat(0, size[0], size[1], 32, SDL_PIXELFORMAT_ARGB8888);
  }
  // 32-bit pixels leave no padding at a row's end, so the rows are one block.
  bool ok = s && s->pitch == s->w * 4 && std::fread(s->pixels, Bytes(s), 1, f) == 1;
  ok = ok && std::fgetc(f) == EOF;  // a longer file is not what was written either
  std::fclose(f);
  std::lock_guard lock(mutex_);
  if (!ok) {
    SDL_FreeSurface(s);
    ++unreadable_;
    return nullptr;
  }
  used_.insert(name);
  return s;
}

void RasterFiles::Save(const std::string& svg, int w, int h, SDL_Surface* raster) {
  if (dir_.empty() || !raster || raster->format->format != SDL_PIXELFORMAT_ARGB8888 || raster->pitch != raster->w * 4)
    return;
  const std::string name = Name(svg, w, h);
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  // A name of this thread's own, so that two runs (or two workers) never write into one file.
  char tmp[64];
  std::snprintf(tmp, sizeof tmp, ".%s.%p.tmp", name.c_str(), static_cast<void*>(raster));
  const std::string tmpPath = dir_ + "/" + tmp;
  std::FILE* f = std::fopen(tmpPath.c_str(), "wb");
  if (!f) return;
  const std::int32_t size[2] = {raster->w, raster->h};
  bool ok = std::fwrite(kMagic, 1, 4, f) == 4 && std::fwrite(size, sizeof size, 1, f) == 1 &&
            std::fwrite(raster->pixels, Bytes(raster), 1, f) == 1;
  ok = std::fclose(f) == 0 && ok;
  if (ok) std::filesystem::rename(tmpPath, dir_ + "/" + name, ec);
  if (!ok || ec) {
    std::filesystem::remove(tmpPath, ec);
    return;
  }
  std::lock_guard lock(mutex_);
  used_.insert(name);
}

void RasterFiles::Prune(Log& log) {
  if (dir_.empty()) return;
  std::error_code ec;
  std::lock_guard lock(mutex_);
  if (unreadable_ > 0)
    log.Info("sprites: kept rasters in '" + dir_ + "' could not be read (" + std::to_string(unreadable_) + "); made again");
  unreadable_ = 0;
  for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const bool ours = name.size() > std::strlen(kSuffix) && name.ends_with(kSuffix);
    if (ours && !used_.count(name)) std::filesystem::remove(it->path(), ec);
  }
}

}  // namespace ss
