#include "frontend/RasterFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/StoreFiles.h"

namespace ss {

namespace {

// "SSR2", then width and height (32-bit, in this machine's order: the cache is its own), the
// file's own key (the hash its name is made of) and a checksum of the pixels (64-bit each), then
// the rows of ARGB8888 pixels with no padding. A file under another's name, or with a flipped
// byte, fails one of the two and is drawn afresh.
constexpr char kMagic[4] = {'S', 'S', 'R', '2'};
constexpr std::size_t kHeader = 28;
constexpr const char* kSuffix = ".argb";
constexpr std::size_t kKeyDigits = 16;

std::uint64_t Fnv1a(const void* data, std::size_t n, std::uint64_t h) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Eight bytes a step (pixel rows are whole words), so a launch reading many rasters back does
// not wait on it.
std::uint64_t PixelSum(const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint64_t h = 14695981039346656037ull;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    h = (h ^ word) * 1099511628211ull;
    h ^= h >> 29;
  }
  return Fnv1a(p + i, n - i, h);
}

std::uint64_t KeyOf(const std::string& name) { return std::strtoull(name.substr(0, kKeyDigits).c_str(), nullptr, 16); }

// A name this cache gives its files: sixteen hex digits and the suffix.
bool OurName(const std::string& name) {
  if (name.size() != kKeyDigits + std::strlen(kSuffix) || !name.ends_with(kSuffix)) return false;
  for (std::size_t i = 0; i < kKeyDigits; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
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
  std::uint64_t key = 0, sum = 0;
  SDL_Surface* s = nullptr;
  if (std::fread(header, 1, kHeader, f) == kHeader && std::memcmp(header, kMagic, 4) == 0) {
    std::memcpy(size, header + 4, sizeof size);
    std::memcpy(&key, header + 12, sizeof key);
    std::memcpy(&sum, header + 20, sizeof sum);
    // The rasteriser fits the drawing inside the size asked for, so a kept raster is never
    // larger; anything else is not ours.
    if (size[0] > 0 && size[1] > 0 && size[0] <= w && size[1] <= h)
      s = SDL_CreateRGBSurfaceWithFormat(0, size[0], size[1], 32, SDL_PIXELFORMAT_ARGB8888);
  }
  // 32-bit pixels leave no padding at a row's end, so the rows are one block.
  bool ok = s && s->pitch == s->w * 4 && std::fread(s->pixels, Bytes(s), 1, f) == 1;
  ok = ok && std::fgetc(f) == EOF;  // a longer file is not what was written either
  std::fclose(f);
  const bool mismatch = ok && (key != KeyOf(name) || sum != PixelSum(s->pixels, Bytes(s)));
  std::lock_guard lock(mutex_);
  if (!ok || mismatch) {
    SDL_FreeSurface(s);
    ++unreadable_;
    mismatched_ += mismatch;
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
  std::string err;
  if (!std::filesystem::exists(dir_, ec)) StoreFiles::MakePrivateFolders(dir_, err);
  // A name of this thread's own, so that two runs (or two workers) never write into one file.
  char tmp[64];
  std::snprintf(tmp, sizeof tmp, ".%s.%p.tmp", name.c_str(), static_cast<void*>(raster));
  const std::string tmpPath = dir_ + "/" + tmp;
  const int fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "wb");
  if (!f) {
    if (fd >= 0) ::close(fd);
    return;
  }
  const std::int32_t size[2] = {raster->w, raster->h};
  const std::uint64_t check[2] = {KeyOf(name), PixelSum(raster->pixels, Bytes(raster))};
  bool ok = std::fwrite(kMagic, 1, 4, f) == 4 && std::fwrite(size, sizeof size, 1, f) == 1 &&
            std::fwrite(check, sizeof check, 1, f) == 1 && std::fwrite(raster->pixels, Bytes(raster), 1, f) == 1;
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
  if (mismatched_ > 0)
    log.Error("sprites: kept rasters in '" + dir_ + "' did not match their checksum or their name (" +
              std::to_string(mismatched_) + "); drawn afresh and rewritten");
  else if (unreadable_ > 0)
    log.Info("sprites: kept rasters in '" + dir_ + "' could not be read (" + std::to_string(unreadable_) + "); made again");
  unreadable_ = mismatched_ = 0;
  // Only files of this cache's own making go: never through a folder that is a link (it may be
  // anyone's), never a link or anything but a regular file, never one without this cache's header.
  if (std::filesystem::is_symlink(dir_, ec)) return;
  for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!OurName(name) || used_.count(name) || !it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    char magic[4] = {};
    if (std::FILE* f = std::fopen(it->path().c_str(), "rb")) {
      (void)!std::fread(magic, 1, 4, f);
      std::fclose(f);
    }
    if (std::memcmp(magic, kMagic, 3) == 0) std::filesystem::remove(it->path(), ec);
  }
}

}  // namespace ss
