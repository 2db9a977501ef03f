#pragma once
// Rasterises sprite SVGs on worker threads, so the many sprites a new screen needs are made side
// by side, and the first screen's can be made while the window is still opening. Each job is
// keyed like the sprite cache's entries; the cache takes finished rasters (waiting for one that
// is still being made). Large rasters are split into horizontal strips made in parallel.
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "frontend/RasterFiles.h"

struct SDL_Surface;

namespace ss {

class Log;

class RasterPool {
 public:
  /// What is done to each raster once it is made (and kept) and before it is taken, on the
  /// thread that made it: the taker's own preparation, done beside the rest. Takes the raster
  /// and returns the one to hand over.
  using Finish = SDL_Surface* (*)(SDL_Surface*);

  /// `threads` 0: one fewer than the cores the process may use (UsableCores), from 1 to 4.
  /// Where the build has no threads (kWorkerThreads) there are no workers and Take() makes each
  /// raster itself. `keptDir`: where rasters submitted with `keep` are kept between runs
  /// (RasterFiles); empty: nowhere.
  explicit RasterPool(std::string assetsDir, std::string keptDir = {}, int threads = 0, Finish finish = nullptr);
  ~RasterPool();
  RasterPool(const RasterPool&) = delete;
  RasterPool& operator=(const RasterPool&) = delete;

  const std::string& AssetsDir() const { return dir_; }
  /// The file text of ASSETS/sprites/ASSET.svg, read once; null when it cannot be read.
  const std::string* Source(const std::string& asset);

  /// Starts making `asset` in `paint` fitted into w x h pixels under `key`, unless that key is
  /// already being made or waiting to be taken. With `keep` it is read from the kept rasters
  /// when it is there, and kept once made when it is not (for a launch's first screen).
  void Submit(const std::string& key, const std::string& asset, const std::string& paint, int w, int h,
              bool keep = false);
  bool Pending(const std::string& key) const { return jobs_.count(key) != 0; }
  /// Calls `visit` with the key of every pending job.
  template <class F>
  void ForEachPending(F visit) const {
    for (const auto& [key, job] : jobs_) visit(key);
  }
  /// The raster for `key` (ARGB8888 unless the finish made it otherwise, owned by the caller),
  /// waiting for it if need be; null when the SVG could not be rasterised. Only for a Pending()
  /// key.
  SDL_Surface* Take(const std::string& key);
  /// Drops every job: queued work is not done, finished rasters are freed.
  void Cancel();
  /// Removes the kept rasters this run has not used (see RasterFiles::Prune).
  void PruneKept(Log& log) { kept_.Prune(log); }

 private:
  struct Job;
  struct Part;
  void Work();
  /// Makes one part; the last part of a job finishes it.
  void Make(Part& part);

  std::string dir_;
  RasterFiles kept_;
  Finish finish_;
  std::unordered_map<std::string, std::unique_ptr<std::string>> sources_;
  std::map<std::string, std::shared_ptr<Job>> jobs_;  ///< by key; main thread only
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::shared_ptr<Part>> queue_;
  bool stop_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace ss
