// SDL_image is not part of the program's launch: it is opened by the first raster (or
// screenshot) that needs it, which then comes out at the asked size, and a PNG is written.
#include <SDL.h>
#include <gtest/gtest.h>
#include <link.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "frontend/ImageLibrary.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace ss {
namespace {

// Whether a shared object whose path has `name` in it is in the process.
bool Loaded(const char* name) {
  struct Search {
    const char* name;
    bool found;
  } search{name, false};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        if (info->dlpi_name && std::strstr(info->dlpi_name, s->name)) s->found = true;
        return 0;
      },
      &search);
  return search.found;
}

TEST(frontend_ImageLibrary, IsOpenedByTheFirstRasterAndDrawsAndWrites) {
  // In a process of its own, and where no other test of this executable has opened it already
  // (shuffled, one may have: then only what comes after the first raster can be seen).
  const bool openBefore = Loaded("libSDL2_image");
  const test::TempDir tmp("image");
  const std::string png = tmp.Str() + "/shot.png";
  const test::ChildResult child = test::RunChild([&png](int out) {
    std::string says;
    auto say = [&](const std::string& s) { says += s + ";"; };
    say(Loaded("libSDL2_image") ? "open at start" : "closed at start");
    const char svg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 5"><rect width="10" height="5" fill="#f00"/></svg>)";
    SDL_RWops* rw = SDL_RWFromConstMem(svg, sizeof svg - 1);
    SDL_Surface* s = ImageLibrary::LoadSizedSvg(rw, 40, 40);
    SDL_RWclose(rw);
    say(s ? std::to_string(s->w) + "x" + std::to_string(s->h) : std::string("no raster: ") + SDL_GetError());
    say(Loaded("libSDL2_image") ? "open after" : "closed after");
    if (s) say(ImageLibrary::SavePng(s, png.c_str()) && test::ReadBytes(png).rfind("\x89PNG", 0) == 0 ? "png" : "no png");
    if (s) SDL_FreeSurface(s);
    (void)!write(out, says.data(), says.size());
  });
  EXPECT_EQ(child.output, std::string(openBefore ? "open" : "closed") + " at start;40x20;open after;png;");
}

}  // namespace
}  // namespace ss
