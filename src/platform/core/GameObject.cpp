/*
 * Keeps the object tree and works out world transforms by walking up the parent pointers on each
 * call, so nothing is cached and a change to a parent shows at once in its children. Attaching a
 * component, activating the object and moving it to another parent each end by asking the scene
 * for creation hooks, provided the object is live and active up to the root.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Scene.h"

namespace ss {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene) {}

GameObject::~GameObject() {
  // All components get OnDetach before the first is destroyed, so a hook can still reach its
  // siblings.
  for (auto& c : components_) c->OnDetach();
  components_.clear();
}

GameObject& GameObject::AddChild(std::string childName) {
  GameObject& child = scene_->NewObject(std::move(childName), live_);
  child.SetParent(this, false);
  return child;
}

// `parent` must not be this object or one of its descendants, since the upward walks end only at a
// null parent. World scale is not kept, even with keepWorld.
void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  // Read before parent_ changes, because both values depend on the old parent.
  const Vec3 worldPos = Position();
  const float worldRot = Rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  if (live_ && ActiveInHierarchy()) scene_->RunCreationHooks(*this);
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  if (active && live_ && ActiveInHierarchy()) scene_->RunCreationHooks(*this);
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
  Vec3 p = local;
  // Each level scales, then rotates, then offsets. Under a parent at (10, 0) turned 90 degrees
  // with scale 2, local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
  for (const GameObject* o = this; o; o = o->parent_) {
    const Vec2 xy = Rotate({p.x * o->localScale.x, p.y * o->localScale.y}, o->localRotation);
    p = {xy.x + o->localPosition.x, xy.y + o->localPosition.y, p.z * o->localScale.z + o->localPosition.z};
  }
  return p;
}

Vec3 GameObject::Position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void GameObject::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  // Undoes the parent's steps in reverse: offset, rotation, scale. With that same parent, world
  // (10, 2) gives (0, 2), then (2, 0), then local (1, 0). An axis with zero scale gets 0 instead
  // of a division by zero.
  const Vec3 origin = parent_->Position();
  const Vec3 scale = parent_->LossyScale();
  const Vec2 d = Rotate({world.x - origin.x, world.y - origin.y}, -parent_->Rotation());
  auto div = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  localPosition = {div(d.x, scale.x), div(d.y, scale.y), div(world.z - origin.z, scale.z)};
}

float GameObject::Rotation() const {
  float r = 0;
  for (const GameObject* o = this; o; o = o->parent_) r += o->localRotation;
  return r;
}

void GameObject::SetRotation(float worldDegrees) { localRotation = worldDegrees - (parent_ ? parent_->Rotation() : 0); }

Vec3 GameObject::LossyScale() const {
  Vec3 s{1, 1, 1};
  for (const GameObject* o = this; o; o = o->parent_)
    s = {s.x * o->localScale.x, s.y * o->localScale.y, s.z * o->localScale.z};
  return s;
}

Vec2 GameObject::Up() const { return Rotate({0, 1}, Rotation()); }
Vec2 GameObject::Right() const { return Rotate({1, 0}, Rotation()); }

void GameObject::Translate(Vec3 delta) {
  const Vec2 d = Rotate({delta.x, delta.y}, Rotation());
  const Vec3 p = Position();
  SetPosition({p.x + d.x, p.y + d.y, p.z + delta.z});
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Set before Register and OnAttach, since the component reaches its scene through this pointer.
  c.object_ = this;
  components_.push_back(std::move(component));
  scene_->Register(c);
  c.OnAttach();
  if (live_ && ActiveInHierarchy()) scene_->RunCreationHooks(*this);
}

}  // namespace ss
