#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/Broadphase.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SweptShape.h"

namespace ss {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

/// A pair of colliders by their ids, the earlier one first; ordering keys orders pairs by
/// registration.
using PairKey = std::uint64_t;
PairKey Key(std::uint32_t a, std::uint32_t b) { return (PairKey{a} << 32) | b; }

Vec2 WorldPosition(const GameObject& o) { return o.Parent() ? o.Position().XY() : o.localPosition.XY(); }

}  // namespace

struct PhysicsWorld::Impl {
  struct Entry {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    std::uint32_t id = 0;  ///< never reused, so a stale pair can never be mistaken for a new one
    // The world rotation last seen and its sine and cosine: most colliders never turn.
    float rotation = 0, sin = 0, cos = 1;
    // The shape of the step just taken, its bounds, and whether it differs from the step before.
    SweptShape shape;
    Aabb bounds{};
    bool hadShape = false;  ///< took part in the previous step
    bool changed = true;
    Vec2 start;  ///< its object's world position before the bodies moved
  };
  std::vector<Entry> colliders;  ///< registration order, hence increasing ids
  std::vector<Body*> bodies;     ///< registration order
  std::uint32_t nextId = 0;

  // Scratch of one step, kept to avoid allocating every frame.
  std::vector<std::uint32_t> live;  ///< indices into `colliders` of those taking part
  Broadphase broadphase;
  std::vector<Broadphase::Pair> candidates;
  std::vector<PairKey> touching, nowTouching;  ///< sorted

  void Update(Entry& e);
};

void PhysicsWorld::Impl::Update(Entry& e) {
  const GameObject& o = *e.object;
  const Collider& c = *e.collider;
  const bool top = o.Parent() == nullptr;
  const Vec3 scale = top ? o.localScale : o.LossyScale();
  const float rotation = top ? o.localRotation : o.Rotation();
  if (rotation != e.rotation) {
    e.rotation = rotation;
    e.sin = std::sin(rotation * kDegToRad);
    e.cos = std::cos(rotation * kDegToRad);
  }
  SweptShape s;
  const Vec2 position = WorldPosition(o);
  if (c.offset.x == 0 && c.offset.y == 0) {
    s.center = position;
  } else if (top) {
    const Vec2 k{c.offset.x * scale.x, c.offset.y * scale.y};
    s.center = position + Vec2{k.x * e.cos - k.y * e.sin, k.x * e.sin + k.y * e.cos};
  } else {
    s.center = o.TransformPoint({c.offset.x, c.offset.y, 0}).XY();
  }
  // Only bodies move objects during the step, and they translate them (children too).
  s.sweep = position - e.start;
  if (c.shape == Collider::Shape::Circle) {
    s.kind = SweptShape::Kind::Circle;
    s.radius = std::abs(c.radius) * std::max(std::abs(scale.x), std::abs(scale.y));
  } else {
    s.kind = SweptShape::Kind::Box;
    s.axisX = {e.cos, e.sin};
    s.axisY = {-e.sin, e.cos};
    s.half = {std::abs(c.size.x * scale.x) * 0.5f, std::abs(c.size.y * scale.y) * 0.5f};
  }
  e.changed = !e.hadShape || !(s == e.shape);
  if (e.changed) {
    e.shape = s;
    e.bounds = s.Bounds();
  }
  e.hadShape = true;
}

PhysicsWorld::PhysicsWorld() : impl_(new Impl) {}
PhysicsWorld::~PhysicsWorld() { delete impl_; }

void PhysicsWorld::Add(Collider& collider) {
  collider.proxy_ = static_cast<int>(impl_->nextId);
  Impl::Entry& e = impl_->colliders.emplace_back();
  e.collider = &collider;
  e.object = &collider.Object();
  e.id = impl_->nextId++;
}

void PhysicsWorld::Remove(Collider& collider) {
  // Its pairs go with it: the id never comes back, and the next step drops it from `touching`.
  std::erase_if(impl_->colliders, [&](const Impl::Entry& e) { return e.collider == &collider; });
  collider.proxy_ = -1;
}

void PhysicsWorld::Add(Body& body) { impl_->bodies.push_back(&body); }

void PhysicsWorld::Remove(Body& body) { std::erase(impl_->bodies, &body); }

void PhysicsWorld::Step(float dt, std::vector<Event>& events) {
  Impl& w = *impl_;

  // Who takes part, and where each stands before the bodies move (the start of its sweep).
  w.live.clear();
  for (std::uint32_t i = 0; i < w.colliders.size(); ++i) {
    Impl::Entry& e = w.colliders[i];
    if (!e.object->ActiveInHierarchy()) {
      e.hadShape = false;
      continue;
    }
    w.live.push_back(i);
    e.start = WorldPosition(*e.object);
  }

  // Bodies move their objects (and so every collider on them or on their children).
  for (Body* b : w.bodies) {
    if (b->velocity.x == 0 && b->velocity.y == 0) continue;
    GameObject& o = b->Object();
    if (!o.ActiveInHierarchy()) continue;
    const Vec3 p = o.Position();
    o.SetPosition({p.x + b->velocity.x * dt, p.y + b->velocity.y * dt, p.z});
  }

  w.broadphase.Clear();
  for (std::uint32_t i : w.live) {
    Impl::Entry& e = w.colliders[i];
    w.Update(e);
    w.broadphase.Add(e.bounds);
  }
  w.broadphase.FindPairs(w.candidates);

  // Candidates come out ordered by registration, so `nowTouching` is sorted as it is built and
  // one forward scan of `touching` tells which pairs were touching in the previous step.
  w.nowTouching.clear();
  auto previous = w.touching.cbegin();
  for (auto [i, j] : w.candidates) {
    const Impl::Entry& a = w.colliders[w.live[i]];
    const Impl::Entry& b = w.colliders[w.live[j]];
    if (a.object == b.object) continue;
    const Collider& ca = *a.collider;
    const Collider& cb = *b.collider;
    if (!(ca.category & cb.mask) || !(cb.category & ca.mask)) continue;
    const PairKey key = Key(a.id, b.id);
    while (previous != w.touching.cend() && *previous < key) ++previous;
    const bool wasTouching = previous != w.touching.cend() && *previous == key;
    // Two shapes exactly as they were in the previous step still touch if they touched then.
    if (!(wasTouching && !a.changed && !b.changed) && !Touching(a.shape, b.shape)) continue;
    w.nowTouching.push_back(key);
    if (!wasTouching) events.push_back({a.object, b.object, ca.isTrigger || cb.isTrigger});  // begins
  }
  // Pairs not seen in this step (apart, inactive, filtered out or removed) have ended.
  w.touching.swap(w.nowTouching);
}

}  // namespace ss
