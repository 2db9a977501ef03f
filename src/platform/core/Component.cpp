/*
 * Links a component to its scene and engine. Every shortcut goes through object_, which is set
 * only when the component is attached, so none of them may be used in a constructor.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace ss {

Component::~Component() {
  // The frames are held weakly, so one that has already gone is skipped.
  for (auto& weak : routines_)
    if (auto f = weak.lock()) f->Kill();
}

Scene& Component::GetScene() const { return object_->GetScene(); }
Engine& Component::GetEngine() const { return object_->GetScene().GetEngine(); }

void Component::StartRoutine(Routine& routine) { GetScene().StartRoutine(*this, routine); }

Routine Component::StartRoutine(Routine&& routine) {
  Routine kept = std::move(routine);
  // `kept` has a name, so this picks the overload taking a reference instead of calling itself.
  StartRoutine(kept);
  return kept;
}

void Component::StopRoutine(Routine& routine) {
  if (routine.frame_) routine.frame_->scheduled = false;
}

float Component::DeltaTime() const { return GetEngine().GetClock().deltaTime; }
double Component::Time() const { return GetEngine().GetClock().time; }
// Draws here change play; effects for looks belong on the engine's CosmeticRandom.
Random& Component::Rand() const { return GetEngine().GameRandom(); }
Log& Component::Logger() const { return GetEngine().GetLog(); }
GameObject* Component::FindWithTag(std::string_view tag) const { return GetScene().FindWithTag(tag); }

GameObject& Component::Spawn(const Template& t, Vec3 position, float rotation, GameObject* parent) const {
  return GetScene().Spawn(t, position, rotation, parent);
}

void Component::Remove(GameObject& object, float delay) const { GetScene().Remove(object, delay); }

}  // namespace ss
