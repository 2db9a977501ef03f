#pragma once
// The base of every component: a small piece of behaviour attached to one scene object.
//
// The engine calls the hooks at fixed moments of the frame (see Engine::Step):
//  - OnCreate: once, when the component comes into existence in a live scene: inside the spawn
//    that creates its object (for the whole new tree, before the spawn returns), while a scene
//    loads, or when its object is first activated if it was created inactive.
//  - OnStart: once, before the component's first frame hook, in the frame after its creation
//    (step 1, before that frame's input; objects the input creates start right after it), and
//    only while its object is active.
//  - OnFrame: every frame while its object is active (step 4).
//  - OnContact / OnOverlap: when a solid collider of its object begins touching another solid
//    one / when either of the two is a trigger (step 3); `other` is the other object. Delivered
//    after the physics step, so a hook may spawn, remove and move freely.
//  - OnQuit: once, when the program quits, for every live component.
// Hooks never run on inactive objects. Removal takes effect at the end of the frame; a removed
// component's routines end with it.
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/core/Vec.h"

namespace ss {

class Engine;
class GameObject;
class Log;
class Random;
class Scene;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& Object() const { return *object_; }
  /// Names the component's own class (see As); set as it is added to its object.
  const void* TypeKey() const { return typeKey_; }
  Scene& GetScene() const;
  Engine& GetEngine() const;
  bool Started() const { return started_; }

  /// Runs `routine` at once up to its first wait and lets the frame loop resume it later.
  /// Starting a stopped or waiting routine again resumes it where it was.
  void StartRoutine(Routine& routine);
  /// Builds-and-starts in one go; returns the handle.
  Routine StartRoutine(Routine&& routine);
  /// The routine stays where it is and is not resumed until started again.
  void StopRoutine(Routine& routine);

 protected:
  friend class GameObject;
  friend class Scene;
  friend class Engine;

  virtual void OnCreate() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnContact(GameObject& other) { (void)other; }
  virtual void OnOverlap(GameObject& other) { (void)other; }
  virtual void OnQuit() {}
  /// Engine-level hook for platform components: the component was just attached to its object,
  /// before any game hook. Game components do not use it.
  virtual void OnAttach() {}
  /// Engine-level hook: the component is about to be destroyed (still attached).
  virtual void OnDetach() {}

  // Shortcuts to the engine, for the hooks.
  float DeltaTime() const;
  double Time() const;
  Random& Rand() const;
  Log& Logger() const;
  GameObject* FindWithTag(std::string_view tag) const;
  GameObject& Spawn(const Template& t, Vec3 position, float rotation, GameObject* parent = nullptr) const;
  void Remove(GameObject& object, float delay = 0) const;

 private:
  GameObject* object_ = nullptr;
  const void* typeKey_ = nullptr;
  bool created_ = false;
  bool started_ = false;
  std::vector<std::weak_ptr<detail::RoutineFrame>> routines_;
};

/// Its address names the class T: the TypeKey of a component whose own class is T.
template <class T>
inline constexpr char kComponentType = 0;

/// `c` as a T, or null. For a final T (no component derives from it) a comparison of keys, which
/// is what the per-frame walks over every component want; a dynamic_cast for any other.
template <class T, class C>
auto* As(C* c) {
  using Result = std::conditional_t<std::is_const_v<C>, const T, T>;
  if constexpr (std::is_final_v<T>) {
    return c && c->TypeKey() == &kComponentType<T> ? static_cast<Result*>(c) : nullptr;
  } else {
    return dynamic_cast<Result*>(c);
  }
}

}  // namespace ss
