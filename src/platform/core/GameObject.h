#pragma once
// A scene object: name, tag, active flag, a place in the hierarchy, a 2D transform (with a depth
// coordinate carried along) and its components. Objects are owned by their scene; hold a Ref to
// keep one across frames.
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec.h"

namespace ss {

class Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;

  Scene& GetScene() const { return *scene_; }
  Ref<GameObject> Handle() { return Ref<GameObject>(this, weak_from_this()); }

  // Hierarchy. Children keep the order in which they were added.
  GameObject* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  GameObject& Child(std::size_t index) const {
    assert(index < children_.size());
    return *children_[index];
  }
  /// A new child at the end; in a live scene its creation hooks run when its components are added.
  GameObject& AddChild(std::string childName);
  /// Moves this object under `parent` (nullptr: top level) at the end of its children.
  /// With keepWorld the world position and rotation stay; otherwise the local values do.
  void SetParent(GameObject* parent, bool keepWorld = true);

  // Activity. An object is active in the hierarchy when it and all its ancestors are active.
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  /// Flagged for removal; it stays usable until the end of the frame.
  bool Removed() const { return removed_; }

  // Transform. Local values are relative to the parent; rotation is in degrees about the z axis.
  Vec3 localPosition{};
  float localRotation = 0;
  Vec3 localScale{1, 1, 1};

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  /// Product of the local scales up the hierarchy.
  Vec3 LossyScale() const;
  /// The object's own axes in world space (unit length; scale does not turn them).
  Vec2 Up() const;
  Vec2 Right() const;
  /// Moves along the object's own axes; scale does not affect the direction or the distance.
  void Translate(Vec3 delta);
  /// Local point to world (rotation, scale and parents applied).
  Vec3 TransformPoint(Vec3 local) const;

  // Components.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    owned->typeKey_ = &kComponentType<T>;
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* Get() const {
    for (const auto& c : components_)
      if (T* p = As<T>(c.get())) return p;
    return nullptr;
  }
  /// The first T on this object or its descendants, depth first, this object first.
  template <class T>
  T* GetInChildren() const {
    if (T* p = Get<T>()) return p;
    for (GameObject* child : children_)
      if (T* p = child->GetInChildren<T>()) return p;
    return nullptr;
  }
  template <class T>
  Ref<T> RefTo() {
    return Ref<T>(Get<T>(), weak_from_this());
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> component);

  Scene* scene_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool live_ = false;  ///< creation hooks may run (the spawn or scene build is complete)
  bool removed_ = false;
};

/// A reference to a component, valid while its object lives.
template <class T>
Ref<T> RefOf(T* component) {
  if (!component) return {};
  return Ref<T>(component, component->Object().weak_from_this());
}

}  // namespace ss
