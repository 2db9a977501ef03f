/*
 * Calls SDL_image through two function pointers, so a failed open reaches callers as an ordinary
 * SDL error. Both wrappers fetch the pointers from Library(), which keeps the first outcome,
 * failure included, for the whole run.
 */
#include "frontend/ImageLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace ss {

namespace {

struct Functions {
  decltype(&IMG_LoadSizedSVG_RW) loadSizedSvg = nullptr;
  decltype(&IMG_SavePNG) savePng = nullptr;
  std::string error;  ///< why they are missing
};

#ifdef __EMSCRIPTEN__
const Functions& Library() {
  static const Functions linked{IMG_LoadSizedSVG_RW, IMG_SavePNG, {}};
  return linked;
}
#else
static_assert(SDL_IMAGE_MAJOR_VERSION == 2, "the library's file name below is SDL_image 2's");
constexpr const char* kFile = "libSDL2_image-2.0.so.0";

Functions Open() {
  Functions f;
  // Kept open for the rest of the run.
  void* handle = SDL_LoadObject(kFile);
  if (handle) {
    // The cast takes its type from the header's declaration, but nothing checks the quoted name
    // against it.
    f.loadSizedSvg = reinterpret_cast<decltype(f.loadSizedSvg)>(SDL_LoadFunction(handle, "IMG_LoadSizedSVG_RW"));
    f.savePng = reinterpret_cast<decltype(f.savePng)>(SDL_LoadFunction(handle, "IMG_SavePNG"));
  }
  // Both or neither: one missing symbol clears the other too, so a null pointer always comes with
  // a filled error.
  if (!f.loadSizedSvg || !f.savePng) {
    f = {};
    f.error = std::string("cannot open ") + kFile + " (" + SDL_GetError() + ")";
  }
  return f;
}

const Functions& Library() {
  static const Functions opened = Open();  // once, whichever thread comes first
  return opened;
}
#endif

}  // namespace

SDL_Surface* ImageLibrary::LoadSizedSvg(SDL_RWops* rw, int w, int h) {
  const Functions& f = Library();
  if (!f.loadSizedSvg) {
    // Set again on each call, as SDL's own error may have changed since the open.
    SDL_SetError("%s", f.error.c_str());
    return nullptr;
  }
  return f.loadSizedSvg(rw, w, h);
}

bool ImageLibrary::SavePng(SDL_Surface* surface, const char* path) {
  const Functions& f = Library();
  if (!f.savePng) {
    SDL_SetError("%s", f.error.c_str());
    return false;
  }
  // IMG_SavePNG returns 0 on success.
  return f.savePng(surface, path) == 0;
}

}  // namespace ss
