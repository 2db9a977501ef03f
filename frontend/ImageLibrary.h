#pragma once
// SDL_image, opened the first time the game needs it rather than with the program. The game
// takes only its SVG rasteriser and its PNG writer from it, and its other codecs (TIFF, WebP,
// JPEG and the libraries under them) cost every launch about 2 ms of the dynamic loader's work:
// a launch whose first screen comes from kept rasters does not open it before that screen is
// out, and a new player's first launch opens it on the worker that makes the first raster,
// beside the window's opening. The browser build links it in. Any thread may call.
struct SDL_RWops;
struct SDL_Surface;

namespace ss {

class ImageLibrary {
 public:
  /// SDL_image's IMG_LoadSizedSVG_RW; null, with SDL's error set, when the SVG cannot be read or
  /// the library cannot be opened.
  static SDL_Surface* LoadSizedSvg(SDL_RWops* rw, int w, int h);
  /// SDL_image's IMG_SavePNG: true once written; false, with SDL's error set, otherwise.
  static bool SavePng(SDL_Surface* surface, const char* path);
};

}  // namespace ss
