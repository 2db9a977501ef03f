// Any bytes as a kept raster: reading never fails badly, and what it hands back is the size
// asked for or smaller, whole; a file that does not carry its own key and its pixels' checksum
// is never handed back.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "frontend/RasterFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using ss::fuzz::Require;
  static const std::string dir = ss::fuzz::ScratchDir();
  static const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'/>";
  constexpr int kW = 16, kH = 12;
  ss::RasterFiles files(dir);
  std::FILE* f = std::fopen((dir + "/" + ss::RasterFiles::Name(svg, kW, kH)).c_str(), "wb");
  Require(f != nullptr, "cannot write the scratch file");
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  SDL_Surface* s = files.Load(svg, kW, kH);
  if (s) {
    Require(s->w > 0 && s->h > 0 && s->w <= kW && s->h <= kH, "a raster larger than asked for");
    Require(size == 28 + static_cast<std::size_t>(s->w) * s->h * 4, "a raster from a file of the wrong length");
    SDL_FreeSurface(s);
  }
  return 0;
}
