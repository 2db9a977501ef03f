#include "platform/core/Engine.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace ss {

Engine::Engine(Log& log, SettingsStore& store, std::uint64_t seed, GameConfig config)
    : log_(&log),
      store_(&store),
      config_(std::move(config)),
      gameRandom_(seed),
      cosmeticRandom_(seed ^ 0x5eed5eedULL),
      ads_(log),
      voice_(log) {}

Engine::~Engine() { scene_.reset(); }

void Engine::RegisterScene(std::string name, int buildIndex, SceneBuilder build) {
  scenes_.push_back({std::move(name), buildIndex, std::move(build)});
}

bool Engine::HasScene(std::string_view name) const {
  for (const auto& e : scenes_)
    if (e.name == name) return true;
  return false;
}

const Engine::Entry* Engine::Find(std::string_view name) const {
  for (const auto& e : scenes_)
    if (e.name == name) return &e;
  log_->Error("scene '" + std::string(name) + "' is not registered; staying in the current scene");
  return nullptr;
}

const Engine::Entry* Engine::Find(int buildIndex) const {
  for (const auto& e : scenes_)
    if (e.buildIndex == buildIndex && buildIndex >= 0) return &e;
  log_->Error("no scene has build index " + std::to_string(buildIndex) + "; staying in the current scene");
  return nullptr;
}

void Engine::Build(const Entry& entry) {
  pendingLoad_ = nullptr;  // a change the old scene asked for does not outlive it
  scene_.reset();  // the old scene's objects go before the new scene is built
  scene_ = std::make_unique<Scene>(*this, entry.name, entry.buildIndex);
  ++sceneLoads_;
  if (entry.build) entry.build(*scene_);
  scene_->FinishBuild();
}

bool Engine::Start(std::string_view name) {
  const Entry* e = Find(name);
  if (e) Build(*e);
  return e != nullptr;
}

bool Engine::Start(int buildIndex) {
  const Entry* e = Find(buildIndex);
  if (e) Build(*e);
  return e != nullptr;
}

void Engine::LoadScene(std::string_view name) {
  if (const Entry* e = Find(name)) RequestLoad(*e);
}

void Engine::LoadScene(int buildIndex) {
  if (const Entry* e = Find(buildIndex)) RequestLoad(*e);
}

void Engine::RequestLoad(const Entry& entry) {
  // The first request of a frame wins: a second tap in the same frame belongs to a screen that
  // is already leaving, and must not send the player somewhere else (or count twice).
  if (pendingLoad_) {
    log_->Info("scene '" + entry.name + "' asked for while '" + pendingLoad_->name + "' is loading; ignored");
    return;
  }
  pendingLoad_ = &entry;
}

bool Engine::Step(float dt) {
  if (finished_ || !scene_) return false;
  if (beforeFrame) beforeFrame();
  dt *= timeScale;
  clock_.frame += 1;
  clock_.deltaTime = dt;
  clock_.time += dt;
  Scene& scene = *scene_;

  // 1. Start hooks of components that have not started yet, in creation order: a tap in a
  //    screen's first frame must find its components set up, not be undone by their start.
  scene.RunStartHooks();
  // 2. Input: pointer, buttons, text for the focused field, the back action. Once an event has
  //    asked for another scene, the rest of the frame's input is dropped: it was meant for this
  //    screen, which is going. Objects the input created start before the physics step.
  for (const InputEvent& e : input_.Take()) {
    if (pendingLoad_) break;
    if (inputStage)
      inputStage(scene, {e});
    else if (e.kind == InputEvent::Kind::Escape && scene.backAction)
      scene.backAction();
  }
  scene.RunStartHooks();
  // 3. Physics step, then the contact and overlap hooks of the pairs that began touching.
  scene.StepPhysics(dt);
  // 4. Frame hooks of every active, started component.
  scene.RunFrameHooks();
  // 5. Timed routines whose wait is over.
  scene.ResumeRoutines();
  // 6. End of frame: removals, delayed removals that are due, a pending scene load, quitting.
  scene.ProcessRemovals();
  if (pendingLoad_) {
    const Entry* next = pendingLoad_;
    pendingLoad_ = nullptr;
    Build(*next);
  }
  if (quitRequested_) Finish();
  return !finished_;
}

void Engine::Finish() {
  if (finished_) return;
  finished_ = true;
  if (scene_) scene_->RunQuitHooks();
}

}  // namespace ss
