#pragma once
// Shared by the physics tests: a component that writes every contact and overlap hook it sees
// into a trace, and helpers that put colliders in a scene.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

namespace ss::test {

using Trace = std::vector<std::string>;

/// Writes "self>other contact" or "self>other overlap" for every hook it receives.
class Touches : public Component {
 public:
  explicit Touches(Trace* trace) : trace_(trace) {}

 protected:
  void OnContact(GameObject& other) override {
    trace_->push_back(Object().name + ">" + other.name + " contact");
  }
  void OnOverlap(GameObject& other) override {
    trace_->push_back(Object().name + ">" + other.name + " overlap");
  }

 private:
  Trace* trace_;
};

inline Collider& AddCircle(GameObject& o, float radius) {
  Collider& c = o.Add<Collider>();
  c.shape = Collider::Shape::Circle;
  c.radius = radius;
  return c;
}

inline Collider& AddBox(GameObject& o, Vec2 size) {
  Collider& c = o.Add<Collider>();
  c.shape = Collider::Shape::Box;
  c.size = size;
  return c;
}

/// A recorded object at `at` with a circle collider.
inline GameObject& Circle(Scene& s, std::string name, Vec2 at, float radius, Trace* trace) {
  GameObject& o = s.CreateObject(std::move(name));
  o.localPosition = {at.x, at.y, 0};
  o.Add<Touches>(trace);
  AddCircle(o, radius);
  return o;
}

/// A recorded object at `at` with a box collider.
inline GameObject& Box(Scene& s, std::string name, Vec2 at, Vec2 size, Trace* trace) {
  GameObject& o = s.CreateObject(std::move(name));
  o.localPosition = {at.x, at.y, 0};
  o.Add<Touches>(trace);
  AddBox(o, size);
  return o;
}

}  // namespace ss::test
