// Placeholder until the real world lands: no motion, no contacts.
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

namespace ss {

struct PhysicsWorld::Impl {};
PhysicsWorld::PhysicsWorld() : impl_(new Impl) {}
PhysicsWorld::~PhysicsWorld() { delete impl_; }
void PhysicsWorld::Add(Collider&) {}
void PhysicsWorld::Remove(Collider&) {}
void PhysicsWorld::Add(Body&) {}
void PhysicsWorld::Remove(Body&) {}
void PhysicsWorld::Step(float, std::vector<Event>&) {}

void Collider::OnAttach() { GetScene().Physics().Add(*this); }
void Collider::OnDetach() { GetScene().Physics().Remove(*this); }
void Body::OnAttach() { GetScene().Physics().Add(*this); }
void Body::OnDetach() { GetScene().Physics().Remove(*this); }

}  // namespace ss
