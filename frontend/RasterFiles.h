#pragma once
// Rasters kept on disk between runs, so that a launch reads its first screen's sprites instead
// of rasterising them again (the SVG rasteriser is most of a launch's CPU). A file is named by
// a hash of everything the pixels depend on: the SVG text as painted, the size asked for and
// the rasteriser's version, so a changed asset or library is simply rasterised anew. Files are
// only a cache: one that is missing, short or damaged is rasterised again (and rewritten), one
// that cannot be written is not kept, and Prune removes those this run did not use. Load and
// Save may be called from any thread.
#include <mutex>
#include <set>
#include <string>

struct SDL_Surface;

namespace ss {

class Log;

class RasterFiles {
 public:
  /// `dir` empty: nothing is kept (every Load misses, Save does nothing). Made when first saved to.
  explicit RasterFiles(std::string dir);

  /// Whether a raster for these inputs is kept (it may still fail to Load).
  bool Has(const std::string& svg, int w, int h) const;
  /// The raster for `svg` fitted into w x h pixels (ARGB8888, owned by the caller), or null.
  SDL_Surface* Load(const std::string& svg, int w, int h);
  /// Keeps `raster` (ARGB8888) for Load to find; written under a temporary name, then renamed.
  void Save(const std::string& svg, int w, int h, SDL_Surface* raster);
  /// Removes the kept rasters that this object neither loaded nor saved; logs one line when some
  /// that were there could not be read.
  void Prune(Log& log);

  /// The file name for these inputs (stable across runs and builds of the same libraries).
  static std::string Name(const std::string& svg, int w, int h);

 private:
  std::string dir_;
  std::mutex mutex_;
  std::set<std::string> used_;
  int mismatched_ = 0;  // read whole, but not what was written under that name
  int unreadable_ = 0;
};

}  // namespace ss
