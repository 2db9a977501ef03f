/*
 * Carries a scene's objects from creation to removal. Once an object is live and active,
 * RunCreationHooks creates its components and queues them for RunStartHooks; frame hooks reach
 * only started ones. Remove merely records a request, which ProcessRemovals carries out later.
 * components_ and pendingStart_ hold raw pointers, so doomed entries must leave them before the
 * owning objects are released.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ss {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  // Components go first (their routines end with them), then the scheduler and physics.
  components_.clear();
  pendingStart_.clear();
  objects_.clear();
}

GameObject& Scene::NewObject(std::string name, bool live) {
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  object->live_ = live;
  objects_.push_back(object);
  return *object;
}

GameObject& Scene::CreateObject(std::string name) { return NewObject(std::move(name), built_); }

GameObject& Scene::Spawn(const Template& t, Vec3 position, float rotation, GameObject* parent) {
  // Not live yet, so creation hooks wait until the builder is done and the parent and position are
  // set.
  GameObject& root = NewObject("Spawned", false);
  if (t) t(root);
  if (parent) root.SetParent(parent, false);
  root.SetPosition(position);
  root.SetRotation(rotation);
  MakeLive(root);
  return root;
}

void Scene::MakeLive(GameObject& root) {
  // Mark the whole tree first, so hooks that look around see every object of the copy.
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->live_ = true;
    for (GameObject* c : o->children_) stack.push_back(c);
  }
  RunCreationHooks(root);
}

void Scene::FinishBuild() {
  built_ = true;
  // Roots are collected first, because a creation hook may add objects and reallocate objects_.
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->parent_) roots.push_back(o.get());
  for (GameObject* r : roots) MakeLive(*r);
}

void Scene::Register(Component& c) { components_.push_back(&c); }

void Scene::RunCreationHooks(GameObject& root) {
  if (!root.live_ || !root.ActiveInHierarchy()) return;
  // Indexes instead of iterators: a hook may add components or children, and this walk reaches
  // those too.
  for (std::size_t i = 0; i < root.components_.size(); ++i) {
    Component& c = *root.components_[i];
    if (c.created_) continue;
    // Set before the hook runs, so a nested walk over the same object does not create the
    // component twice.
    c.created_ = true;
    pendingStart_.push_back(&c);
    c.OnCreate();
    if (!root.ActiveInHierarchy()) return;  // a hook switched its own object off
  }
  for (std::size_t i = 0; i < root.children_.size(); ++i) RunCreationHooks(*root.children_[i]);
}

void Scene::Remove(GameObject& object, float delay) {
  if (delay <= 0) {
    // Only a mark: live_ stays as it was until ProcessRemovals clears it, and both flags together
    // select what is released.
    object.removed_ = true;
    removeNow_.push_back(object.Handle());
  } else {
    removeLater_.push_back({object.Handle(), engine_->GetClock().time + delay});
  }
}

bool Scene::GoesThisFrame(const GameObject& object) const {
  const double now = engine_->GetClock().time;
  // Climbs to the top, since removing a parent takes its children along.
  for (const GameObject* o = &object; o; o = o->Parent()) {
    if (o->Removed()) return true;
    for (const Delayed& d : removeLater_)
      if (d.object.Get() == o && now >= d.due) return true;
  }
  return false;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->tag == tag && o->ActiveInHierarchy()) return o.get();
  return nullptr;
}

void Scene::StartRoutine(Component& owner, Routine& routine) {
  auto& f = routine.frame_;
  if (!f || f->done) return;
  assert(!f->owner || f->owner == &owner);
  if (!f->owner) owner.routines_.push_back(f);
  f->owner = &owner;
  // Must be set before the first resume, because a wait reads this clock as it suspends.
  f->clock = &engine_->GetClock();
  f->scheduled = true;
  // A routine unscheduled and then started again may still be in the list; this keeps it from
  // being entered twice.
  if (!f->listed) {
    f->listed = true;
    routines_.push_back(f);
  }
  f->handle.resume();
  if (f->handle.done()) f->done = true, f->scheduled = false;
}

void Scene::RunStartHooks() {
  // Index loop: start hooks that spawn add to the list, and those start in this step too.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c->object_->ActiveInHierarchy()) {
      // Components on inactive objects stay queued in order. kept never passes i, so only entries
      // already handled are overwritten.
      pendingStart_[kept++] = c;
      continue;
    }
    c->started_ = true;
    c->OnStart();
  }
  pendingStart_.resize(kept);
}

void Scene::StepPhysics(float dt) {
  events_.clear();
  physics_.Step(dt, events_);
  for (const auto& e : events_) {
    // Both sides hear of the event, e.a first.
    for (auto [self, other] : {std::pair{e.a, e.b}, std::pair{e.b, e.a}}) {
      snapshot_.clear();
      for (auto& c : self->components_) snapshot_.push_back(c.get());
      for (Component* c : snapshot_) {
        // Asked again before each hook, as the previous one may have switched the object off.
        if (!self->ActiveInHierarchy()) break;
        if (!c->created_) continue;
        if (e.overlap)
          c->OnOverlap(*other);
        else
          c->OnContact(*other);
      }
    }
  }
}

void Scene::RunFrameHooks() {
  // A copy, because a hook that spawns objects makes components_ grow during the loop.
  snapshot_ = components_;
  for (Component* c : snapshot_)
    if (c->started_ && c->object_->ActiveInHierarchy()) c->OnFrame();
}

void Scene::ResumeRoutines() {
  const Clock& clock = engine_->GetClock();
  // Fixed before the loop: routines started by a resumed one have already run to their first wait
  // and are not visited in this pass.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A shared copy keeps the record alive and the reference valid if routines_ reallocates during
    // the resume.
    std::shared_ptr<detail::RoutineFrame> f = routines_[i];
    if (!f->scheduled || f->done) continue;
    // Wait(0.5f) begun in frame 10 at time 2.0 ends in the first later frame whose time is at
    // least 2.5.
    if (f->waitFrame >= clock.frame || clock.time < f->resumeAt) continue;
    // An inactive owner pauses the routine without dropping it; an overdue wait ends once the
    // owner is active again.
    if (!f->owner->object_->ActiveInHierarchy()) continue;
    f->handle.resume();
    if (f->handle.done()) f->done = true, f->scheduled = false;
  }
  std::erase_if(routines_, [](const auto& f) {
    const bool drop = f->done || !f->scheduled;
    if (drop) f->listed = false;
    return drop;
  });
}

void Scene::ProcessRemovals() {
  const double now = engine_->GetClock().time;
  std::vector<GameObject*> roots;
  for (auto& r : removeNow_)
    if (GameObject* o = r.Get()) roots.push_back(o);
  removeNow_.clear();
  std::erase_if(removeLater_, [&](const Delayed& d) {
    GameObject* o = d.object.Get();
    if (!o) return true;
    if (now < d.due) return false;
    roots.push_back(o);
    return true;
  });
  if (roots.empty()) return;

  // Mark every doomed object, drop the raw pointers to their components, then release them.
  std::vector<GameObject*> stack = roots;
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->removed_ = true;
    o->live_ = false;
    for (GameObject* c : o->children_) stack.push_back(c);
  }
  auto doomed = [](Component* c) { return c->object_->removed_ && !c->object_->live_; };
  std::erase_if(components_, doomed);
  std::erase_if(pendingStart_, doomed);
  for (GameObject* r : roots) {
    // Only a surviving parent needs its child list mended.
    if (r->parent_ && !r->parent_->removed_) {
      auto& siblings = r->parent_->children_;
      siblings.erase(std::find(siblings.begin(), siblings.end(), r));
      // An object requested twice is in roots twice; the null parent makes the second pass skip
      // the search, which would find nothing to erase.
      r->parent_ = nullptr;
    }
  }
  std::erase_if(objects_, [](const auto& o) { return o->removed_ && !o->live_; });
}

// Unlike frame hooks, these also reach inactive objects and components not yet started.
void Scene::RunQuitHooks() {
  snapshot_ = components_;
  for (Component* c : snapshot_)
    if (c->created_) c->OnQuit();
}

}  // namespace ss
