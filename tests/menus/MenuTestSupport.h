#pragma once
// Driving the menu screens as a player does: presses through the input queue on the named
// buttons, with every sound that plays recorded together with the scene it played in.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "learning/Profiles.h"
#include "menus/AppStartup.h"
#include "menus/ParentalGate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/AudioOut.h"
#include "platform/media/Camera.h"
#include "scenes/MenuScenes.h"
#include "settings/GlobalVariables.h"
#include "support/TestEngine.h"

namespace ss::test {

struct Played {
  std::string clip;
  std::string scene;
};

class RecordingAudio : public AudioOut {
 public:
  void Attach(Engine& engine) {
    engine_ = &engine;
    engine.audio = this;
  }
  void Play(const std::string& clip, float) override {
    played.push_back({clip, engine_->HasActiveScene() ? engine_->ActiveScene().Name() : ""});
  }
  int Clicks(const std::string& scene) const {
    int n = 0;
    for (const auto& p : played) n += p.clip == "click" && p.scene == scene;
    return n;
  }
  std::vector<Played> played;

 private:
  Engine* engine_ = nullptr;
};

inline GameObject* FindNamed(Scene& scene, const std::string& name) {
  for (const auto& o : scene.Objects())
    if (o->name == name && o->ActiveInHierarchy() && !o->Removed()) return o.get();
  return nullptr;
}

inline bool Visible(Scene& scene, const std::string& name) { return FindNamed(scene, name) != nullptr; }

inline Vec2 ScreenPointOf(Scene& scene, const GameObject& o) {
  return Camera::Main(scene)->ViewToScreen(o.Position().XY());
}

/// Presses the pointer on the named button's centre, holds it for `holdFrames` and lets go, one
/// frame each way. False when the button is not on screen.
inline bool Press(Engine& engine, const std::string& name, int holdFrames = 1) {
  GameObject* o = FindNamed(engine.ActiveScene(), name);
  if (!o) return false;
  const Vec2 p = ScreenPointOf(engine.ActiveScene(), *o);
  engine.GetInput().PointerDown(p);
  for (int i = 0; i < holdFrames; ++i) engine.Step(Engine::kFixedFrameTime);
  engine.GetInput().PointerUp(p);
  engine.Step(Engine::kFixedFrameTime);
  return true;
}
inline bool Press(TestEngine& t, const std::string& name, int holdFrames = 1) {
  return Press(*t.engine, name, holdFrames);
}

/// The game's menu scenes and a stand-in round, started in the boot scene, as at program start.
struct MenuRun {
  explicit MenuRun(GameConfig config = {}, bool oneChild = true) {
    t.engine = std::make_unique<Engine>(t.log, *t.store, 1, std::move(config));
    audio.Attach(*t.engine);
    Globals::Reset();
    AppStartup::ResetRun();
    RegisterMenuScenes(*t.engine);
    t.engine->RegisterScene("SampleScene", -1, [](Scene&) {});
    // A device one child plays on, where Play goes straight to the grade, as before profiles.
    if (oneChild) Profiles(*t.store, t.log).Add("Player 1", 0);
  }
  void Boot() { t.engine->Start(AppStartup::bootSceneNo); }
  const std::string& SceneName() { return t.scene().Name(); }

  RecordingAudio audio;  // outlives the engine, which may still play while it goes
  TestEngine t;
};

/// Opens the grade screen (as from the main menu) and presses grade `grade`; the operation
/// screen is then active.
inline void ChooseGrade(MenuRun& run, int grade) {
  run.t.engine->Start("GradeChoose");
  run.t.Step();
  Press(run.t, "Button.Grade" + std::to_string(grade));
}

/// The scene's grown-ups' gate.
inline ParentalGate& GateOf(Scene& scene) {
  for (const auto& o : scene.Objects())
    if (auto* g = o->Get<ParentalGate>()) return *g;
  throw std::runtime_error("no gate");
}

/// An answer to `q` with as many digits as the right one, that is not it.
inline int WrongAnswer(const ParentalGate::Question& q) { return q.Answer() == 99999 ? 99998 : q.Answer() + 1; }

/// Presses the digits of `answer` and OK on the gate's keypad.
inline void AnswerOnKeypad(MenuRun& run, int answer) {
  for (char c : std::to_string(answer)) ASSERT_TRUE(Press(run.t, std::string("Button.Key") + c));
  ASSERT_TRUE(Press(run.t, "Button.Enter"));
}

}  // namespace ss::test
