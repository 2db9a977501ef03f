#pragma once
// One loaded scene: its objects, the components waiting to start, the running routines, its
// physics and the removals due at the end of the frame. The engine drives it through the frame
// (Engine::Step); game code reaches it through its components.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/core/Vec.h"
#include "platform/physics/PhysicsWorld.h"

namespace ss {

class Component;
class Engine;
class GameObject;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& GetEngine() const { return *engine_; }
  const std::string& Name() const { return name_; }
  /// -1 for a scene registered without a build index.
  int BuildIndex() const { return buildIndex_; }

  /// A new top-level object. While the scene is being built, creation hooks wait until the
  /// builder is done; afterwards they run as components are added.
  GameObject& CreateObject(std::string name);
  /// A fresh copy of `t` at a world position and rotation, under `parent` or at the top level.
  /// The creation hooks of the whole new tree run before it returns.
  GameObject& Spawn(const Template& t, Vec3 position, float rotation, GameObject* parent = nullptr);
  /// Removes the object and its children at the end of this frame, or at the end of the first
  /// frame that is `delay` seconds or more later.
  void Remove(GameObject& object, float delay = 0);
  /// True when the object, or one above it, goes at the end of this frame: what is drawn after
  /// this frame no longer shows it.
  bool GoesThisFrame(const GameObject& object) const;

  /// The first active object with this tag, in creation order.
  GameObject* FindWithTag(std::string_view tag) const;
  /// Every object, in creation order (includes inactive ones).
  const std::vector<std::shared_ptr<GameObject>>& Objects() const { return objects_; }

  PhysicsWorld& Physics() { return physics_; }

  /// What Escape (or a phone's back button) does in this scene; empty: nothing.
  std::function<void()> backAction;
  /// The pointer went down on a button or a text field and is still held: it is pressing that
  /// control, not steering anything.
  bool pointerOnControl = false;
  /// Left and right steer something here (the brush), so those keys do not move the buttons'
  /// focus unless it already shows.
  bool arrowsSteer = false;
  /// The scene's own use of a key, asked before the buttons' focus takes it (and only while the
  /// focus does not show and no text field is focused): true when it took the key.
  std::function<bool(InputEvent::Kind)> keyAction;

 private:
  friend class Engine;
  friend class GameObject;
  friend class Component;

  GameObject& NewObject(std::string name, bool live);
  void Register(Component& c);
  void RunCreationHooks(GameObject& root);
  void MakeLive(GameObject& root);
  void FinishBuild();

  void StartRoutine(Component& owner, Routine& routine);

  // The frame's steps, in the order Engine::Step calls them.
  void RunStartHooks();
  void StepPhysics(float dt);
  void RunFrameHooks();
  void ResumeRoutines();
  void ProcessRemovals();
  void RunQuitHooks();

  Engine* engine_;
  std::string name_;
  int buildIndex_;
  bool built_ = false;

  PhysicsWorld physics_;
  std::vector<std::shared_ptr<detail::RoutineFrame>> routines_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  ///< registration order
  std::vector<Component*> pendingStart_;
  std::vector<Ref<GameObject>> removeNow_;
  struct Delayed {
    Ref<GameObject> object;
    double due;
  };
  std::vector<Delayed> removeLater_;
  std::vector<PhysicsWorld::Event> events_;
  std::vector<Component*> snapshot_;
};

}  // namespace ss
