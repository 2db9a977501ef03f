// Front-end measurements, side by side with the bare window (bench_bare, beside this program:
// SDL2 alone, one clear and present).
//
//   bench_frontend report --game PATH   every figure below, each in a child process, as a table
//   bench_frontend launch --game PATH [--runs N]   only the launch figures (bench/run.sh reads
//                                           them): "name median min max" lines in ms, and
//                                           "name median min q1 q3 max" lines of the per-run
//                                           ratios to the bare window's launch beside it
//   bench_frontend busy [--frames N]        CPU per frame (software renderer, paced);
//                                           busy --parts sprites,labels,trails: only those
//                                           (",plain": sprites only move; no tint or turning)
//
// Run it on an X display (bench/frontend/run.sh starts its own Xvfb) with SDL_AUDIODRIVER=dummy.
// CPU is user+system time of this process (getrusage) after a warm-up, divided by the frames,
// both paced to about 60 frames per second; launch is CLOCK_MONOTONIC from posix_spawn to the
// first presented frame (the game reports it when $SUMSPLASH_LAUNCH_NS holds the spawn time);
// memory is the game's VmRSS (/proc) at the demo scene.
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/media/Camera.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "platform/media/TrailEmitter.h"
#include "frontend/Frontend.h"
#include "platform/store/AssetLocator.h"
#include "platform/store/SettingsStore.h"

extern char** environ;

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

// ---- the busy scene: 200 sprites, 20 labels, 3 trails, everything moving ---------------------

class Drift : public ss::Component {
 public:
  ss::Vec2 centre{}, radius{0.3f, 0.2f};
  float speed = 1, phase = 0, spin = 0;

 protected:
  void OnFrame() override {
    const float a = speed * static_cast<float>(Time()) + phase;
    Object().localPosition = {centre.x + radius.x * std::cos(a), centre.y + radius.y * std::sin(a), 0};
    if (spin != 0) Object().localRotation = spin * static_cast<float>(Time()) + phase;
  }
};

class Ticker : public ss::Component {
 protected:
  void OnFrame() override {
    // A timer label: new text a few times a second, as a game's clock or score would change.
    if (++frames_ % 10 == 0) Object().Get<ss::TextLabel>()->text = "Time " + std::to_string(frames_ / 10);
  }

 private:
  int frames_ = 0;
};

// Which parts the busy scene has (all by default; --parts narrows it to see where time goes).
bool gSprites = true, gLabels = true, gTrails = true, gPlain = false;

void BuildBusy(ss::Scene& scene) {
  ss::GameObject& cam = scene.CreateObject("Camera");
  cam.tag = "MainCamera";
  cam.Add<ss::Camera>().background = ss::Color::Hex(0xdff3ff);
  const char* assets[] = {"bucket_small", "bucket_medium", "bucket_large", "splat", "bullet", "face_default", "sparkle", "button_round"};
  const char* paints[] = {"#ef476f", "#ffd166", "#06d6a0", "#118ab2", "#8338ec", "#ff9f1c"};
  for (int i = 0; i < (gSprites ? 200 : 0); ++i) {
    ss::GameObject& o = scene.CreateObject("Sprite");
    auto& s = o.Add<ss::SpriteDisplay>();
    s.sprite = {assets[i % 8], paints[i % 6]};
    const float size = 0.45f + 0.05f * (i % 6);
    s.size = {size, size};
    s.sortingOrder = i % 5;
    auto& d = o.Add<Drift>();
    d.centre = {-2.5f + 5.0f * ((i * 37) % 100) / 100.0f, -4.5f + 9.0f * ((i * 61) % 100) / 100.0f};
    d.phase = i * 0.7f;
    d.speed = 0.6f + 0.1f * (i % 7);
    if (gPlain) continue;  // only moving: no tint, mirroring or turning
    if (i % 8 == 3) s.tint = {1, 0.6f, 0.8f, 0.8f};
    if (i % 4 == 1) o.localScale.x = -1;  // a quarter mirrored
    if (i % 4 == 2) o.localRotation = static_cast<float>((i * 23) % 360);  // a quarter at an angle
    if (i % 25 == 0) d.spin = 60;  // a few always turning, as wobbling villains would
  }
  for (int i = 0; i < (gLabels ? 20 : 0); ++i) {
    ss::GameObject& o = scene.CreateObject("Label");
    o.localPosition = {-1.8f + 1.2f * (i % 4), 4.2f - 0.45f * (i / 4) * 4, 0};
    auto& l = o.Add<ss::TextLabel>();
    l.text = std::to_string(i) + " + " + std::to_string(20 - i);
    l.size = 0.4f;
    l.bold = i % 2 == 0;
    if (i % 3 == 0) l.outline = ss::Color::White();
    if (i == 0) o.Add<Ticker>();
  }
  for (int i = 0; i < (gTrails ? 3 : 0); ++i) {
    ss::GameObject& o = scene.CreateObject("Trail");
    auto& t = o.Add<ss::TrailEmitter>();
    t.emitting = true;
    t.color = ss::Color::Hex(i == 0 ? 0xef476f : i == 1 ? 0x06d6a0 : 0x3a86ff);
    auto& d = o.Add<Drift>();
    d.centre = {0, -1.5f + 1.5f * i};
    d.radius = {1.8f, 0.6f};
    d.speed = 2.0f + 0.4f * i;
  }
}

double BusyScene(std::uint64_t frames) {
  ss::Log log;
  log.SetEcho(false);
  auto store = ss::SettingsStore::InMemory(log);
  ss::GameConfig config;
  config.assetsDir = ss::AssetLocator::AssetsDir({}, log);
  ss::Engine engine(log, *store, 1, config);
  engine.RegisterScene("Busy", 0, BuildBusy);
  engine.Start("Busy");
  ss::FrontendOptions o;
  o.window.software = true;
  o.window.width = kWidth;
  o.window.height = kHeight;
  o.mute = true;
  o.frames = frames;
  o.pace = true;  // game time advances as in play, so turning sprites turn at their real rate
  ss::Frontend frontend(log, o);
  if (!frontend.Open(engine)) std::exit(1);
  double start = 0, perFrame = 0;
  frontend.afterPresent = [&](std::uint64_t f) {
    if (f == kWarmup) start = CpuSeconds();
    if (f == frames) perFrame = (CpuSeconds() - start) * 1000 / (frames - kWarmup);
  };
  frontend.Run(engine);
  return perFrame;
}

// ---- the report: children for each measurement -----------------------------------------------

// A program installed beside this one (bench_bare).
std::string Beside(const std::string& name) {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return (n > 0 ? std::filesystem::path(std::string(buf, n)).parent_path() : std::filesystem::path(".")) / name;
}

// A new folder of this run's own, under $TMPDIR.
std::filesystem::path TempDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_frontend.XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::fprintf(stderr, "bench: cannot make a folder in %s\n", pattern.c_str());
    std::exit(1);
  }
  return pattern;
}

struct Child {
  pid_t pid = -1;
  int out = -1;
};

// Starts argv[0] with its stdout (and, with `withStderr`, its stderr) on a pipe.
Child Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, bool withStderr = false) {
  // `extraEnv` ("NAME=value") replaces what this process has under the same name.
  std::vector<std::string> env = extraEnv;
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    const std::string name = var.substr(0, var.find('=') + 1);
    if (std::none_of(extraEnv.begin(), extraEnv.end(), [&](const std::string& x) { return x.rfind(name, 0) == 0; }))
      env.push_back(var);
  }
  std::vector<char*> a, en;
  for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  for (const auto& s : env) en.push_back(const_cast<char*>(s.c_str()));
  en.push_back(nullptr);
  int pipefd[2];
  if (pipe(pipefd) != 0) std::exit(1);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, pipefd[1], 1);
  posix_spawn_file_actions_addclose(&fa, pipefd[0]);
  if (withStderr) posix_spawn_file_actions_adddup2(&fa, pipefd[1], 2);
  else posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  Child c;
  if (posix_spawn(&c.pid, a[0], &fa, nullptr, a.data(), en.data()) != 0) {
    std::fprintf(stderr, "bench: cannot start %s\n", a[0]);
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&fa);
  close(pipefd[1]);
  c.out = pipefd[0];
  return c;
}

std::string Finish(Child c, int* status = nullptr) {
  std::string out;
  char buf[256];
  for (ssize_t n; (n = read(c.out, buf, sizeof buf)) > 0;) out.append(buf, n);
  close(c.out);
  int st = 0;
  waitpid(c.pid, &st, 0);
  if (status) *status = st;
  return out;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// VmRSS/VmHWM of a live process, in MiB.
double StatusMiB(pid_t pid, const char* field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field) + 1) / 1024.0;
  return 0;
}

// Launch times in ms, one per run: the bare window, the game as a returning player starts it
// (its data and the first screen's kept rasters there from the launch before) and as a new
// player's first launch does (no data, no kept rasters), each to its first present and the
// warm game to its exit after that one frame too. The three are taken in turns, in an order that
// moves on each run, so that a change in the machine's load falls on all of them.
struct Launches {
  std::vector<double> bareFirst, bareExit, gameFirst, gameExit, newFirst;
  std::vector<double> warmRatio, newRatio;  ///< per run, to that run's bare window
};

bool MeasureLaunches(const std::string& game, int runs, Launches& l) {
  const std::filesystem::path dir = TempDir();
  const std::string bare = Beside("bench_bare");
  // Returns the ms to the first present, or -1.
  auto launchGame = [&](const std::string& name, double* exitMs) {
    const std::filesystem::path data = dir / (name + "-data"), cache = dir / (name + "-cache");
    const std::int64_t t0 = MonotonicNs();
    int st = 0;
    const std::string out = Finish(Spawn({game, "--frames", "1", "--renderer", "software", "--seed", "1", "--data-dir", data},
                                         {"SUMSPLASH_LAUNCH_NS=" + std::to_string(t0), "XDG_CACHE_HOME=" + cache.string()}, true),
                                   &st);
    if (exitMs) *exitMs = (MonotonicNs() - t0) / 1e6;
    const auto at = out.find("first frame presented ");
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0 || at == std::string::npos) {
      std::fprintf(stderr, "bench: %s --frames 1 failed: %s\n", game.c_str(), out.c_str());
      return -1.0;
    }
    return std::atof(out.c_str() + at + 22);
  };
  bool ok = launchGame("warm", nullptr) >= 0;  // makes the returning player's data and rasters
  for (int i = 0; ok && i < runs; ++i) {
    double bareMs = 0, warmMs = 0, newMs = 0;
    for (int k = 0; ok && k < 3; ++k) {
      switch ((i + k) % 3) {
        case 0: {
          const std::int64_t t0 = MonotonicNs();
          bareMs = std::atof(Finish(Spawn({bare, "first-present"}, {"BENCH_SPAWN_NS=" + std::to_string(t0)})).c_str());
          l.bareExit.push_back((MonotonicNs() - t0) / 1e6);
          ok = bareMs > 0;
          break;
        }
        case 1: {
          double exitMs = 0;
          ok = (warmMs = launchGame("warm", &exitMs)) >= 0;
          l.gameExit.push_back(exitMs);
          break;
        }
        default: {
          const std::string name = "new" + std::to_string(i);
          ok = (newMs = launchGame(name, nullptr)) >= 0;
          std::error_code ec;
          std::filesystem::remove_all(dir / (name + "-data"), ec);
          std::filesystem::remove_all(dir / (name + "-cache"), ec);
        }
      }
    }
    if (!ok) break;
    l.bareFirst.push_back(bareMs);
    l.gameFirst.push_back(warmMs);
    l.newFirst.push_back(newMs);
    l.warmRatio.push_back(warmMs / bareMs);
    l.newRatio.push_back(newMs / bareMs);
  }
  if (!ok) std::fprintf(stderr, "bench: the bare window (%s) or the game did not start\n", bare.c_str());
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return ok;
}

// Only the launch figures, for a script to read: "name median min max" lines (ms), and for the
// ratios "name median min q1 q3 max".
int LaunchOnly(const std::string& game, int runs) {
  Launches l;
  if (!MeasureLaunches(game, runs, l)) return 1;
  auto line = [](const char* name, const std::vector<double>& v) {
    std::printf("%s %.1f %.1f %.1f\n", name, Median(v), *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
  };
  auto ratios = [](const char* name, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    std::printf("%s %.3f %.3f %.3f %.3f %.3f\n", name, Median(v), v.front(), v[n / 4], v[(3 * n) / 4 < n ? (3 * n) / 4 : n - 1],
                v.back());
  };
  line("bare_first_present", l.bareFirst);
  line("game_first_present", l.gameFirst);
  line("new_first_present", l.newFirst);
  line("bare_exit_after_1_frame", l.bareExit);
  line("game_exit_after_1_frame", l.gameExit);
  ratios("warm_ratio", l.warmRatio);
  ratios("new_ratio", l.newRatio);
  return 0;
}

int Report(const std::string& game, int runs) {
  const std::filesystem::path dir = TempDir();
  const std::string data = dir / "data";
  const double bareCpu = std::atof(Finish(Spawn({Beside("bench_bare"), "frames", "--frames", "660"}, {})).c_str());
  const double busyCpu = std::atof(Finish(Spawn({Beside("bench_frontend"), "busy", "--frames", "660"}, {})).c_str());

  Launches l;
  if (!MeasureLaunches(game, runs, l)) return 1;
  const auto& [bareFirst, bareExit, gameFirst, gameExit, newFirst, warmRatio, newRatio] = l;

  // The game itself at the demo scene, sampled while it runs (about 4 s of paced frames).
  Child demo = Spawn({game, "--frames", "240", "--renderer", "software", "--scene", "Demo", "--seed", "1", "--data-dir", data}, {});
  // Sampled every 0.1 s from 1.5 s on, once start-up is over: the steady value is the median.
  std::vector<double> samples;
  double hwm = 0;
  for (int i = 0; i < 36; ++i) {
    usleep(100000);
    if (i >= 14) samples.push_back(StatusMiB(demo.pid, "VmRSS:"));
    hwm = std::max(hwm, StatusMiB(demo.pid, "VmHWM:"));
  }
  const double rss = Median(samples);
  Finish(demo);
  std::error_code gone;
  std::filesystem::remove_all(dir, gone);

  const double cpuGoal = 1.3 * bareCpu + 1.5;
  const double launch = Median(gameFirst);
  auto verdict = [](bool ok) { return ok ? "met" : "MISSED"; };
  std::printf("| measurement | bare SDL window | Sum Splash | goal | |\n|---|---|---|---|---|\n");
  std::printf("| CPU per frame, busy scene (200 sprites, 20 labels, 3 trails) | %.3f ms | %.3f ms | <= %.3f ms | %s |\n", bareCpu,
              busyCpu, cpuGoal, verdict(busyCpu <= cpuGoal));
  std::printf("| launch to first presented frame (median of %d) | %.1f ms | %.1f ms (%.2f x) | <= 60 ms | %s |\n", runs,
              Median(bareFirst), launch, Median(warmRatio), verdict(launch <= 60));
  std::printf("| a new player's first launch to its first presented frame | | %.1f ms (%.2f x) | | |\n", Median(newFirst),
              Median(newRatio));
  std::printf("| launch to exit after 1 frame (median of %d) | %.1f ms | %.1f ms | | |\n", runs, Median(bareExit),
              Median(gameExit));
  std::printf("| resident memory at the demo scene (VmRSS median after start-up; peak VmHWM) | | %.1f MiB (peak %.1f) | <= 30 MiB | %s |\n", rss, hwm,
              verdict(rss <= 30));
  return busyCpu <= cpuGoal && launch <= 60 && rss <= 30 ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  std::uint64_t frames = 660;
  std::string game = "build/sumsplash";
  int runs = 11;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--frames") frames = std::max<std::uint64_t>(kWarmup + 1, std::strtoull(argv[i + 1], nullptr, 10));
    else if (flag == "--game") game = argv[i + 1];
    else if (flag == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    else if (flag == "--parts") {
      const std::string parts = argv[i + 1];
      gSprites = parts.find("sprites") != std::string::npos;
      gLabels = parts.find("labels") != std::string::npos;
      gTrails = parts.find("trails") != std::string::npos;
      gPlain = parts.find("plain") != std::string::npos;
    }
  }
  if (mode == "busy") return std::printf("%.4f\n", BusyScene(frames)) < 0;
  if (mode == "report") return Report(game, runs);
  if (mode == "launch") return LaunchOnly(game, runs);
  std::fprintf(stderr, "usage: bench_frontend report|launch --game PATH [--runs N] | busy [--frames N]\n");
  return 2;
}
