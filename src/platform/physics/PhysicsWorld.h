#pragma once
// Collision detection for one scene: colliders follow their objects, bodies move by their own
// velocity, and each step reports the pairs that began touching in it. Contacts are found after
// the motion of the whole step (fast bodies are swept, so nothing tunnels through a thin target)
// and are handed back to the scene, which delivers them to the components of both objects.
#include <vector>

namespace ss {

class Body;
class Collider;
class GameObject;

class PhysicsWorld {
 public:
  struct Event {
    GameObject* a;
    GameObject* b;
    bool overlap;  ///< either collider is a trigger
  };

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// From attachment (the collider or body takes part from the next step on) to destruction
  /// (the world forgets it and its pairs at once, keeping no pointer to it).
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Body& body);
  void Remove(Body& body);

  /// Moves the bodies by dt and appends the pairs that began touching to `events`.
  /// Colliders of inactive objects take no part, and their pairs end. A pair reports once, when it
  /// begins to touch, and again only after a step in which it did not. Each pair of colliders
  /// reports on its own (two colliders of one object never pair); events come in the order the
  /// colliders were added, `a` being the object of the one added first.
  void Step(float dt, std::vector<Event>& events);

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace ss
