#include "frontend/RasterPool.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "frontend/ImageLibrary.h"
#include "frontend/SvgPaint.h"
#include "frontend/WorkerThreads.h"

namespace ss {

namespace {

// Rasters with more pixels than this are made in strips, one per worker, up to kMaxStrips.
constexpr int kStripAbove = 256 * 256;
constexpr int kMaxStrips = 4;

struct ViewBox {
  float x = 0, y = 0, w = 0, h = 0;
};

// The root element's tag: [start, end) of "<svg ...>".
std::optional<std::pair<std::size_t, std::size_t>> RootTag(const std::string& svg) {
  const auto start = svg.find("<svg");
  if (start == std::string::npos) return std::nullopt;
  const auto end = svg.find('>', start);
  if (end == std::string::npos) return std::nullopt;
  return std::make_pair(start, end);
}

// The number at [p, end) into `f`; the end of it, or null when there is none.
const char* ParseFloat(const char* p, const char* end, float& f) {
#ifdef __EMSCRIPTEN__
  // The web build's C++ library has no floating-point from_chars; the game never changes the
  // C locale, so strtof reads the same numbers.
  const std::string text(p, end);
  char* stop = nullptr;
  f = std::strtof(text.c_str(), &stop);
  return stop == text.c_str() ? nullptr : p + (stop - text.c_str());
#else
  const auto [next, ec] = std::from_chars(p, end, f);
  return ec == std::errc() ? next : nullptr;
#endif
}

std::optional<ViewBox> ParseViewBox(const std::string& svg) {
  const auto tag = RootTag(svg);
  if (!tag) return std::nullopt;
  const auto at = svg.find("viewBox=\"", tag->first);
  if (at == std::string::npos || at > tag->second) return std::nullopt;
  const char* p = svg.data() + at + 9;
  const char* end = svg.data() + tag->second;
  float v[4];
  for (float& f : v) {
    while (p < end && (*p == ' ' || *p == ',')) ++p;
    const char* next = ParseFloat(p, end, f);
    if (!next) return std::nullopt;
    p = next;
  }
  if (!(v[2] > 0 && v[3] > 0)) return std::nullopt;
  return ViewBox{v[0], v[1], v[2], v[3]};
}

// The root tag rewritten to show only `box`, at `box` size, so the rasteriser draws that part.
std::string WithViewBox(const std::string& svg, const ViewBox& box) {
  const auto tag = RootTag(svg);
  char buf[160];
  std::snprintf(buf, sizeof buf, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.4f\" height=\"%.4f\" viewBox=\"%.4f %.4f %.4f %.4f\">",
                box.w, box.h, box.x, box.y, box.w, box.h);
  return svg.substr(0, tag->first) + buf + svg.substr(tag->second + 1);
}

SDL_Surface* Rasterise(const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* raw = rw ? ImageLibrary::LoadSizedSvg(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!raw) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return argb;
}

}  // namespace

// One raster, made whole or from strips; the last strip to finish stitches them.
struct RasterPool::Job {
  std::string svg;
  int w = 0, h = 0;
  int askedW = 0, askedH = 0;  ///< the size asked for: what a kept raster is found by
  bool keep = false;           ///< kept on disk once made
  bool fromFile = false;       ///< a kept raster is there: read it (rasterised if it fails)
  std::vector<SDL_Surface*> strips;
  std::vector<int> stripTop;  ///< output row of each strip
  int left = 0;               ///< strips still being made (guarded by the pool's mutex)
  SDL_Surface* result = nullptr;
  bool finished = false;
  ~Job() {
    if (result) SDL_FreeSurface(result);
    for (SDL_Surface* s : strips)
      if (s) SDL_FreeSurface(s);
  }
};

struct RasterPool::Part {
  std::shared_ptr<Job> job;
  int index = -1;  ///< -1: the whole raster
  std::string svg;  ///< a strip's own SVG text
  int w = 0, h = 0;
};

RasterPool::RasterPool(std::string assetsDir, std::string keptDir, int threads, Finish finish)
    : dir_(std::move(assetsDir)), kept_(std::move(keptDir)), finish_(finish) {
  if (!kWorkerThreads) threads = 0;
  else if (threads <= 0) threads = std::clamp(UsableCores() - 1, 1, 4);
  for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

RasterPool::~RasterPool() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (auto& t : workers_) t.join();
  jobs_.clear();
}

const std::string* RasterPool::Source(const std::string& asset) {
  auto it = sources_.find(asset);
  if (it == sources_.end()) {
    std::unique_ptr<std::string> text;
    std::ifstream in(dir_ + "/sprites/" + asset + ".svg", std::ios::binary);
    std::ostringstream out;
    if (in && (out << in.rdbuf()) && !out.str().empty()) text = std::make_unique<std::string>(out.str());
    it = sources_.emplace(asset, std::move(text)).first;
  }
  return it->second.get();
}

void RasterPool::Submit(const std::string& key, const std::string& asset, const std::string& paint, int w, int h,
                        bool keep) {
  if (jobs_.count(key)) return;
  const std::string* source = Source(asset);
  if (!source) return;
  auto job = std::make_shared<Job>();
  job->svg = paint.empty() || !ParseHexColor(paint) ? *source : PaintSvg(*source, paint);
  job->w = job->askedW = w;
  job->h = job->askedH = h;
  job->keep = keep;
  job->fromFile = keep && kept_.Has(job->svg, w, h);
  std::vector<std::shared_ptr<Part>> parts;
  const auto box = w * h > kStripAbove && !job->fromFile ? ParseViewBox(job->svg) : std::nullopt;
  if (box) {
    // The whole raster's size as the rasteriser would fit it, then strips of whole rows, each a
    // little taller than its rows so no seam is left between them.
    const float scale = std::min(w / box->w, h / box->h);
    const int fw = static_cast<int>(box->w * scale), fh = static_cast<int>(box->h * scale);
    // Without workers the strips are made one after another, so the picture is the same.
    const int lanes = workers_.empty() ? kMaxStrips : std::min<int>(kMaxStrips, static_cast<int>(workers_.size()));
    const int n = std::clamp(fh / 64, 1, lanes);
    if (n > 1 && fw > 0) {
      const float stripScale = fw / box->w;
      job->strips.assign(n, nullptr);
      for (int k = 0; k < n; ++k) {
        const int top = fh * k / n, rows = fh * (k + 1) / n - top;
        const ViewBox strip{box->x, box->y + top / stripScale, box->w, (rows + 0.75f) / stripScale};
        auto part = std::make_shared<Part>();
        part->job = job;
        part->index = k;
        part->svg = WithViewBox(job->svg, strip);
        part->w = fw;
        part->h = 0;  // the width decides the scale; the height follows from the strip's box
        job->stripTop.push_back(top);
        parts.push_back(std::move(part));
      }
      job->h = fh;
      job->w = fw;
    }
  }
  if (parts.empty()) {
    auto part = std::make_shared<Part>();
    part->job = job;
    part->w = w;
    part->h = h;
    parts.push_back(std::move(part));
  }
  {
    std::lock_guard lock(mutex_);
    job->left = static_cast<int>(parts.size());
    for (auto& p : parts) queue_.push_back(std::move(p));
  }
  jobs_.emplace(key, std::move(job));
  wake_.notify_all();
}

void RasterPool::Work() {
  for (;;) {
    std::shared_ptr<Part> part;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      part = std::move(queue_.front());
      queue_.pop_front();
    }
    Make(*part);
  }
}

void RasterPool::Make(Part& part) {
  Job& job = *part.job;
  SDL_Surface* made = job.fromFile ? kept_.Load(job.svg, job.askedW, job.askedH) : nullptr;
  const bool loaded = made != nullptr;
  if (!made) made = Rasterise(part.index < 0 ? job.svg : part.svg, part.w, part.h);
  // Kept before the job is finished: from then on the raster is the taker's.
  if (job.keep && !loaded && part.index < 0) kept_.Save(job.svg, job.askedW, job.askedH, made);
  if (part.index < 0 && made && finish_) made = finish_(made);
  std::unique_lock lock(mutex_);
  if (part.index < 0) {
    job.result = made;
  } else {
    job.strips[part.index] = made;
  }
  if (--job.left > 0) return;
  if (part.index >= 0) {
    // Stitch: each strip gives exactly its rows.
    bool ok = true;
    for (SDL_Surface* s : job.strips) ok = ok && s;
    SDL_Surface* whole = ok ? SDL_CreateRGBSurfaceWithFormat(0, job.w, job.h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    for (std::size_t k = 0; whole && k < job.strips.size(); ++k) {
      const int top = job.stripTop[k];
      const int rows = (k + 1 < job.strips.size() ? job.stripTop[k + 1] : job.h) - top;
      SDL_Rect src{0, 0, std::min(job.w, job.strips[k]->w), std::min(rows, job.strips[k]->h)};
      SDL_Rect dst{0, top, 0, 0};
      SDL_SetSurfaceBlendMode(job.strips[k], SDL_BLENDMODE_NONE);
      SDL_BlitSurface(job.strips[k], &src, whole, &dst);
    }
    for (SDL_Surface*& s : job.strips) {
      if (s) SDL_FreeSurface(s);
      s = nullptr;
    }
    job.result = whole;
    if (job.keep || (whole && finish_)) {
      // No other part touches the job now, and the taker waits for `finished`.
      lock.unlock();
      if (job.keep) kept_.Save(job.svg, job.askedW, job.askedH, whole);
      if (whole && finish_) job.result = finish_(whole);
      lock.lock();
    }
  }
  job.finished = true;
  done_.notify_all();
}

void RasterPool::Cancel() {
  if (jobs_.empty()) return;
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
  }
  // A part still being made keeps its job alive; the job frees what it holds when it goes.
  jobs_.clear();
}

SDL_Surface* RasterPool::Take(const std::string& key) {
  auto it = jobs_.find(key);
  if (it == jobs_.end()) return nullptr;
  std::shared_ptr<Job> job = it->second;
  jobs_.erase(it);
  if (workers_.empty()) {
    // No workers: this job's parts are made now, on this thread.
    std::vector<std::shared_ptr<Part>> mine;
    std::erase_if(queue_, [&](const std::shared_ptr<Part>& p) {
      if (p->job != job) return false;
      mine.push_back(p);
      return true;
    });
    for (auto& p : mine) Make(*p);
  }
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return job->finished; });
  SDL_Surface* s = job->result;
  job->result = nullptr;
  return s;
}

}  // namespace ss
