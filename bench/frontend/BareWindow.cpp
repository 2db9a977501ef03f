// The floor the front end's figures are measured against: a window that links SDL2 and nothing
// else, set up as the game sets up its software path (no GL behind the window, the window's own
// surface, a software renderer drawing into it, presented by updating the surface).
//
//   bench_bare first-present      one clear and present; prints the ms from $BENCH_SPAWN_NS
//                                 (CLOCK_MONOTONIC ns at the parent's spawn) to that present
//   bench_bare frames [--frames N]  clears and presents N frames paced at about 60 a second;
//                                 prints CPU ms per frame after a 60-frame warm-up (the floor
//                                 of a busy frame)
//   bench_bare idle [--seconds S]   one clear and present, then waits for events for S seconds
//                                 and draws nothing (the floor of an idle screen: CPU and memory)
//
// Run it on an X display with SDL_AUDIODRIVER=dummy. It uses nothing of the C++ library, so that
// it loads SDL2 and what SDL2 needs and nothing more.
#include <SDL.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr std::uint64_t kWarmup = 60;

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec * 1e-6;
}

std::int64_t MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Bare {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

  Bare() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("no video");
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) Fail("no window");
  }
  ~Bare() {
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
  }
  Bare(const Bare&) = delete;
  Bare& operator=(const Bare&) = delete;

  static void Fail(const char* what) {
    std::fprintf(stderr, "bench_bare: %s: %s\n", what, SDL_GetError());
    std::exit(1);
  }
  void Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 0xdf, 0xf3, 0xff, 255);
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
    SDL_UpdateWindowSurface(window);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  std::uint64_t frames = 660;
  double seconds = 10;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--frames") == 0) {
      frames = std::strtoull(argv[i + 1], nullptr, 10);
      if (frames <= kWarmup) frames = kWarmup + 1;
    }
    else if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
  }
  if (std::strcmp(mode, "first-present") == 0) {
    Bare bare;
    bare.Frame();
    const char* spawn = std::getenv("BENCH_SPAWN_NS");
    std::printf("%.2f\n", spawn ? (MonotonicNs() - std::atoll(spawn)) / 1e6 : -1.0);
    return 0;
  }
  if (std::strcmp(mode, "frames") == 0) {
    Bare bare;
    double start = 0;
    for (std::uint64_t f = 1; f <= frames; ++f) {
      bare.Frame();
      SDL_Delay(16);  // paced like the game; sleeping costs no CPU
      if (f == kWarmup) start = CpuSeconds();
    }
    std::printf("%.4f\n", (CpuSeconds() - start) * 1000 / static_cast<double>(frames - kWarmup));
    return 0;
  }
  if (std::strcmp(mode, "idle") == 0) {
    Bare bare;
    bare.Frame();
    const std::int64_t end = MonotonicNs() + static_cast<std::int64_t>(seconds * 1e9);
    for (std::int64_t now = MonotonicNs(); now < end; now = MonotonicNs()) {
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, static_cast<int>((end - now) / 1000000) + 1) && e.type == SDL_QUIT) break;
    }
    return 0;
  }
  std::fprintf(stderr, "usage: bench_bare first-present | frames [--frames N] | idle [--seconds S]\n");
  return 2;
}
