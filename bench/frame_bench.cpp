// Frame cost of the headless engine, and the broadphase choice behind the physics step.
//
//   build-physics/frame_bench                 all of them
//   build-physics/frame_bench --benchmark_filter=Frame
//
// Figures and the machine they were taken on: bench/README.md.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body.h"
#include "platform/physics/Broadphase.h"
#include "platform/physics/Collider.h"
#include "platform/store/SettingsStore.h"

namespace ss {
namespace {

// ---------------------------------------------------------------------------------------------
// The frame: 100 objects, as a busy moment of play looks to the engine.

struct Tally {
  std::uint64_t events = 0, ticks = 0, frames = 0;
};

/// Counts the contact and overlap hooks of its object.
class Hits : public Component {
 public:
  explicit Hits(Tally* tally) : tally_(tally) {}

 protected:
  void OnContact(GameObject&) override { ++tally_->events; }
  void OnOverlap(GameObject&) override { ++tally_->events; }

 private:
  Tally* tally_;
};

/// Keeps a body inside its lane by turning it round at the ends (game logic in the frame hook).
class Patrol : public Component {
 public:
  Patrol(float minX, float maxX) : minX_(minX), maxX_(maxX) {}

 protected:
  void OnStart() override { body_ = Object().Get<Body>(); }
  void OnFrame() override {
    const float x = Object().Position().x;
    if ((x > maxX_ && body_->velocity.x > 0) || (x < minX_ && body_->velocity.x < 0))
      body_->velocity.x = -body_->velocity.x;
  }

 private:
  Body* body_ = nullptr;
  float minX_, maxX_;
};

/// A routine that waits, wakes, counts and waits again.
class Ticker : public Component {
 public:
  Ticker(Tally* tally, float period) : tally_(tally), period_(period) {}

 protected:
  void OnStart() override { loop_ = StartRoutine(Loop()); }

 private:
  Routine Loop() {
    for (;;) {
      co_await Wait(period_);
      ++tally_->ticks;
    }
  }
  Tally* tally_;
  float period_;
  Routine loop_;
};

/// The cheapest frame hook there is.
class Idle : public Component {
 public:
  explicit Idle(Tally* tally) : tally_(tally) {}

 protected:
  void OnFrame() override { ++tally_->frames; }

 private:
  Tally* tally_;
};

Collider& Shape(GameObject& o, bool circle, float size) {
  Collider& c = o.Add<Collider>();
  c.shape = circle ? Collider::Shape::Circle : Collider::Shape::Box;
  c.radius = size / 2;
  c.size = {size, size};
  return c;
}

void BuildBusyScene(Scene& s, Tally* tally) {
  Random layout(7);
  // 20 targets on a 5 x 4 grid, circles and boxes, some boxes turned.
  for (int i = 0; i < 20; ++i) {
    GameObject& o = s.CreateObject("target");
    o.localPosition = {-4.0f + 2.0f * (i % 5), -3.0f + 2.0f * (i / 5), 0};
    o.localRotation = (i % 3 == 0) ? 30.0f : 0.0f;
    o.Add<Hits>(tally);
    Shape(o, i % 2 == 0, 0.6f);
  }
  // 5 trigger zones.
  for (int i = 0; i < 5; ++i) {
    GameObject& o = s.CreateObject("zone");
    o.localPosition = {-4.0f + 2.0f * i, 5.0f, 0};
    o.Add<Hits>(tally);
    Shape(o, true, 1.0f).isTrigger = true;
  }
  // 20 movers patrolling the rows (and the zones' row), crossing targets as they go.
  for (int i = 0; i < 20; ++i) {
    GameObject& o = s.CreateObject("mover");
    const float row = -3.0f + 2.0f * (i % 5);
    o.localPosition = {layout.Range(-5.0f, 5.0f), row + layout.Range(-0.2f, 0.2f), 0};
    o.Add<Hits>(tally);
    o.Add<Body>().velocity = {layout.Range(2.0f, 8.0f) * (i % 2 ? 1 : -1), 0};
    o.Add<Patrol>(-5.0f, 5.0f);
    Shape(o, i % 4 != 0, 0.2f);
  }
  // 15 pieces of still scenery around the edges, a few of them touching each other.
  for (int i = 0; i < 15; ++i) {
    GameObject& o = s.CreateObject("wall");
    o.localPosition = {-6.0f + 0.9f * i, -6.0f, 0};
    Shape(o, false, 1.0f);
  }
  for (int i = 0; i < 20; ++i) s.CreateObject("timer").Add<Ticker>(tally, 0.05f + 0.01f * i);
  for (int i = 0; i < 20; ++i) s.CreateObject("idle").Add<Idle>(tally);
}

struct BusyEngine {
  BusyEngine() {
    log.SetEcho(false);
    store = SettingsStore::InMemory(log);
    engine = std::make_unique<Engine>(log, *store, 1);
    engine->RegisterScene("Busy", 0, [this](Scene& s) { BuildBusyScene(s, &tally); });
    engine->Start("Busy");
    for (int i = 0; i < 120; ++i) engine->Step(Engine::kFixedFrameTime);  // past the start hooks
    tally = {};
  }
  Log log;
  std::unique_ptr<SettingsStore> store;
  std::unique_ptr<Engine> engine;
  Tally tally;
};

void BM_FrameStep(benchmark::State& state) {
  BusyEngine busy;
  benchmark::DoNotOptimize(busy.engine->ActiveScene().Objects().size());
  for (auto _ : state) busy.engine->Step(Engine::kFixedFrameTime);
  const double n = static_cast<double>(state.iterations());
  state.counters["events/frame"] = static_cast<double>(busy.tally.events) / n;
  state.counters["wakes/frame"] = static_cast<double>(busy.tally.ticks) / n;
}
BENCHMARK(BM_FrameStep);

/// The physics step of the same scene alone. Without the frame hooks nothing patrols, so the
/// movers are turned round here every second instead.
void BM_PhysicsStepOnly(benchmark::State& state) {
  BusyEngine busy;
  Scene& scene = busy.engine->ActiveScene();
  std::vector<Body*> bodies;
  for (const auto& o : scene.Objects())
    if (Body* b = o->Get<Body>()) bodies.push_back(b);
  std::vector<PhysicsWorld::Event> events;
  std::uint64_t frame = 0, found = 0;
  for (auto _ : state) {
    if (++frame % 60 == 0)
      for (Body* b : bodies) b->velocity = b->velocity * -1;
    events.clear();
    scene.Physics().Step(Engine::kFixedFrameTime, events);
    found += events.size();
  }
  state.counters["events/frame"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStepOnly);

// ---------------------------------------------------------------------------------------------
// Broadphase candidates over 60 boxes like the scene's: 40 still, 20 moving along rows.

struct Boxes {
  explicit Boxes(int n) {
    Random r(3);
    for (int i = 0; i < n; ++i) {
      const float x = r.Range(-5.0f, 5.0f), y = r.Range(-8.0f, 8.0f), h = r.Range(0.1f, 0.5f);
      boxes.push_back({x - h, y - h, x + h, y + h});
      speed.push_back(i % 3 == 0 ? r.Range(-0.15f, 0.15f) : 0.0f);
    }
  }
  /// One frame of motion, bouncing between -5 and 5.
  void Move() {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      Aabb& b = boxes[i];
      if ((b.maxX > 5 && speed[i] > 0) || (b.minX < -5 && speed[i] < 0)) speed[i] = -speed[i];
      b.minX += speed[i], b.maxX += speed[i];
    }
  }
  std::vector<Aabb> boxes;
  std::vector<float> speed;
};

bool Overlap(const Aabb& a, const Aabb& b) {
  return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

/// The choice in use: all pairs, structure of arrays, vectorised flags.
void BM_BroadphaseBruteForce(benchmark::State& state) {
  Boxes set(static_cast<int>(state.range(0)));
  Broadphase bp;
  std::vector<Broadphase::Pair> pairs;
  for (auto _ : state) {
    set.Move();
    bp.Clear();
    for (const Aabb& b : set.boxes) bp.Add(b);
    bp.FindPairs(pairs);
    benchmark::DoNotOptimize(pairs.data());
  }
  state.counters["pairs"] = static_cast<double>(pairs.size());
}
BENCHMARK(BM_BroadphaseBruteForce)->Arg(60)->Arg(200);

/// All pairs over an array of structures with a branch per test, the obvious loop.
void BM_BroadphaseNaiveLoop(benchmark::State& state) {
  Boxes set(static_cast<int>(state.range(0)));
  std::vector<Broadphase::Pair> pairs;
  for (auto _ : state) {
    set.Move();
    pairs.clear();
    const auto& b = set.boxes;
    for (std::uint32_t i = 0; i < b.size(); ++i)
      for (std::uint32_t j = i + 1; j < b.size(); ++j)
        if (Overlap(b[i], b[j])) pairs.emplace_back(i, j);
    benchmark::DoNotOptimize(pairs.data());
  }
  state.counters["pairs"] = static_cast<double>(pairs.size());
}
BENCHMARK(BM_BroadphaseNaiveLoop)->Arg(60)->Arg(200);

/// Sort by left edge, sweep along x; pairs then sorted back into index order (events need it).
/// The sorted copy keeps the sweep on contiguous memory; insertion sort, as the order barely
/// changes from frame to frame.
void BM_BroadphaseSortAndSweep(benchmark::State& state) {
  Boxes set(static_cast<int>(state.range(0)));
  struct Item {
    Aabb box;
    std::uint32_t index;
  };
  std::vector<Item> sorted;
  for (std::uint32_t i = 0; i < set.boxes.size(); ++i) sorted.push_back({set.boxes[i], i});
  std::vector<Broadphase::Pair> pairs;
  for (auto _ : state) {
    set.Move();
    pairs.clear();
    for (Item& item : sorted) item.box = set.boxes[item.index];
    for (std::size_t i = 1; i < sorted.size(); ++i)
      for (std::size_t k = i; k > 0 && sorted[k - 1].box.minX > sorted[k].box.minX; --k)
        std::swap(sorted[k - 1], sorted[k]);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      const Item& a = sorted[i];
      for (std::size_t k = i + 1; k < sorted.size() && sorted[k].box.minX <= a.box.maxX; ++k) {
        const Item& b = sorted[k];
        if (a.box.minY <= b.box.maxY && b.box.minY <= a.box.maxY)
          pairs.emplace_back(std::min(a.index, b.index), std::max(a.index, b.index));
      }
    }
    std::sort(pairs.begin(), pairs.end());
    benchmark::DoNotOptimize(pairs.data());
  }
  state.counters["pairs"] = static_cast<double>(pairs.size());
}
BENCHMARK(BM_BroadphaseSortAndSweep)->Arg(60)->Arg(200);

/// Box2D's dynamic tree: moving proxies re-inserted when they leave their fattened box, one query
/// per proxy, exact check on the tight boxes, pairs sorted into index order.
void BM_BroadphaseDynamicTree(benchmark::State& state) {
  Boxes set(static_cast<int>(state.range(0)));
  auto b2 = [](const Aabb& a) {
    b2AABB r;
    r.lowerBound = {a.minX, a.minY};
    r.upperBound = {a.maxX, a.maxY};
    return r;
  };
  b2DynamicTree tree;
  std::vector<std::int32_t> proxies;
  for (std::uint32_t i = 0; i < set.boxes.size(); ++i)
    proxies.push_back(tree.CreateProxy(b2(set.boxes[i]), reinterpret_cast<void*>(std::uintptr_t{i})));
  struct Query {
    const b2DynamicTree* tree;
    const std::vector<Aabb>* boxes;
    std::vector<Broadphase::Pair>* pairs;
    std::uint32_t self;
    bool QueryCallback(std::int32_t id) {
      const auto other = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(tree->GetUserData(id)));
      if (other > self && Overlap((*boxes)[self], (*boxes)[other])) pairs->emplace_back(self, other);
      return true;
    }
  };
  std::vector<Broadphase::Pair> pairs;
  for (auto _ : state) {
    set.Move();
    pairs.clear();
    for (std::uint32_t i = 0; i < set.boxes.size(); ++i)
      if (set.speed[i] != 0) tree.MoveProxy(proxies[i], b2(set.boxes[i]), {set.speed[i], 0});
    Query q{&tree, &set.boxes, &pairs, 0};
    for (q.self = 0; q.self < set.boxes.size(); ++q.self) tree.Query(&q, b2(set.boxes[q.self]));
    std::sort(pairs.begin(), pairs.end());
    benchmark::DoNotOptimize(pairs.data());
  }
  state.counters["pairs"] = static_cast<double>(pairs.size());
}
BENCHMARK(BM_BroadphaseDynamicTree)->Arg(60)->Arg(200);

// ---------------------------------------------------------------------------------------------
// For scale: a Box2D world stepping 60 dynamic sensor bodies (what the physics layer avoids).

void BM_Box2DWorldReference(benchmark::State& state) {
  b2World world({0, 0});
  Random r(5);
  for (int i = 0; i < 60; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {r.Range(-5.0f, 5.0f), r.Range(-8.0f, 8.0f)};
    def.linearVelocity = {i % 3 == 0 ? r.Range(-5.0f, 5.0f) : 0.0f, 0};
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = r.Range(0.1f, 0.5f);
    b2FixtureDef fix;
    fix.shape = &circle;
    fix.isSensor = true;
    body->CreateFixture(&fix);
  }
  for (auto _ : state) world.Step(Engine::kFixedFrameTime, 1, 1);
}
BENCHMARK(BM_Box2DWorldReference);

}  // namespace
}  // namespace ss

BENCHMARK_MAIN();
