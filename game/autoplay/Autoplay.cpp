#include "autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "equations/EquationController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Camera.h"
#include "platform/media/InputField.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"

namespace ss {

namespace {
constexpr float kPointerSpeed = 900;  // logical pixels per second: a quick child's finger
constexpr float kRestY = 760;
// An enemy crossing this low would reach the brush at rest: the brush steps up out of its lane
// (to between the low lanes and the next ones up) until it has gone by.
constexpr float kLowLaneBelow = -2.0f;  // view units
constexpr float kDodgeY = 614;          // logical pixels: the brush's centre 1.4 units below the view's
constexpr float kDodgeReach = 3.5f;     // view units to either side
// Where a simulated child holds the brush while it thinks (low in the view, above the line
// where groups leave), and how high it reaches to meet a bucket.
constexpr float kThinkY = 900, kThinkTop = 380;

GameObject* FindNamed(const Scene& scene, const std::string& name) {
  for (const auto& o : scene.Objects())
    if (o->name == name && o->ActiveInHierarchy() && !o->Removed()) return o.get();
  return nullptr;
}

std::string OpButton(const std::string& op) {
  if (op == "sub") return "Button.Sub";
  if (op == "mul") return "Button.Mul";
  if (op == "div") return "Button.Div";
  return "Button.Add";
}
}  // namespace

Autoplay::Autoplay(Engine& engine, AutoplayOptions options, std::uint64_t seed)
    : engine_(engine), options_(std::move(options)), random_(seed ^ 0xb07b07ULL) {}

Vec2 Autoplay::ScreenOf(Scene& scene, const GameObject& o) const {
  const Camera* cam = Camera::Main(scene);
  if (!cam) return {270, 480};
  const auto* sprite = o.Get<SpriteDisplay>();
  const auto* label = o.Get<TextLabel>();
  const bool screen = (sprite && sprite->space == Space::Screen) || (label && label->space == Space::Screen) ||
                      o.Get<InputField>();
  return screen ? cam->ViewToScreen(o.Position().XY()) : cam->WorldToScreen(o.Position());
}

void Autoplay::Release() {
  if (held_) engine_.GetInput().PointerUp(pointer_);
  held_ = false;
}

bool Autoplay::Click(Scene& scene, const std::string& objectName) {
  GameObject* button = FindNamed(scene, objectName);
  if (!button) return false;
  Release();
  clickAt_ = ScreenOf(scene, *button);
  engine_.GetInput().PointerDown(clickAt_);
  clickPending_ = true;
  return true;
}

void Autoplay::MovePointer(Vec2 target, float maxStep) {
  const Vec2 d = target - pointer_;
  const float len = d.Length();
  pointer_ = len <= maxStep ? target : pointer_ + d * (maxStep / len);
  if (!held_) {
    engine_.GetInput().PointerDown(pointer_);
    held_ = true;
  } else {
    engine_.GetInput().PointerMove(pointer_);
  }
}

void Autoplay::Tick() {
  if (!engine_.HasActiveScene()) return;
  Scene& scene = engine_.ActiveScene();
  const double now = engine_.GetClock().time;
  if (engine_.SceneLoads() != sceneLoad_) {
    sceneLoad_ = engine_.SceneLoads();
    waitUntil_ = now + 0.6;  // look at the screen before touching it
    held_ = false;
    clickPending_ = false;
    group_ = {};
    meetAt_ = -1;
    target_ = {};
    endStep_ = 0;
  }
  if (clickPending_) {
    engine_.GetInput().PointerUp(clickAt_);
    clickPending_ = false;
    waitUntil_ = now + 0.4;
    return;
  }
  if (now < waitUntil_) return;

  const std::string& name = scene.Name();
  if (name == "SampleScene") {
    InRound(scene);
  } else if (!options_.menus) {
    return;
  } else if (name == "EndScoreScreen") {
    OnEndScreen(scene);
  } else if (name == "Menu") {
    if (roundsPlayed_ >= options_.rounds) {
      engine_.Quit();
      return;
    }
    Click(scene, "Button.Play");
  } else if (name == "WhoIsPlaying") {
    OnWhoIsPlaying(scene);
  } else if (name == "GradeChoose") {
    Click(scene, "Button.Grade" + std::to_string(std::clamp(options_.grade, 1, 4)));
  } else if (name == "OperationChoose") {
    Click(scene, OpButton(options_.op));
  }
}

void Autoplay::InRound(Scene& scene) {
  const float step = kPointerSpeed * engine_.GetClock().deltaTime;
  GameObject* group = scene.FindWithTag("BubblePar");
  if (group && (!group_.Is(group) || !target_)) {
    group_ = group->Handle();
    // Pick a bubble: the right answer with the chosen accuracy, otherwise any other one.
    std::vector<GameObject*> visible;
    GameObject* right = nullptr;
    for (std::size_t i = 0; i < group->ChildCount(); ++i) {
      GameObject& b = group->Child(i);
      if (!b.ActiveInHierarchy()) continue;
      visible.push_back(&b);
      const auto* label = b.GetInChildren<TextLabel>();
      if (label && EquationController::answerTime && label->text == std::to_string(EquationController::calculateAnswer))
        right = &b;
    }
    GameObject* pick = nullptr;
    float think = -1;
    bool goRight = false;
    if (options_.answer && right) {
      const auto [knows, seconds] = options_.answer(std::stoi(EquationController::firstNumber.value_or("0")),
                                                    std::stoi(EquationController::secondNumber.value_or("0")));
      goRight = knows;
      think = seconds;
    } else {
      goRight = right && random_.Value() < options_.accuracy;
    }
    if (goRight) {
      pick = right;
    } else if (!visible.empty()) {
      std::vector<GameObject*> others;
      for (GameObject* b : visible)
        if (b != right) others.push_back(b);
      if (others.empty()) others = visible;
      pick = others[static_cast<std::size_t>(random_.Range(0, static_cast<int>(others.size())))];
    }
    target_ = pick ? pick->Handle() : Ref<GameObject>{};
    waitUntil_ = engine_.GetClock().time + random_.Range(0.15f, 0.5f);  // a moment to look
    // A child that is still thinking holds the brush low under its choice, and goes up to meet
    // the bucket once it knows: the touch comes when the thinking is done, or when the bucket
    // gets down to the brush, whichever is first.
    meetAt_ = think >= 0 ? engine_.GetClock().time + think : -1;
    return;
  }
  if (meetAt_ >= 0) {
    Vec2 goal{270, engine_.GetClock().time < meetAt_ ? kThinkY : kRestY};
    if (GameObject* t = target_.Get()) {
      goal.x = ScreenOf(scene, *t).x;
      if (engine_.GetClock().time >= meetAt_) goal.y = std::max(ScreenOf(scene, *t).y, kThinkTop);
    }
    MovePointer(goal, step);
    return;
  }
  // Line up under the chosen bubble and let it sink onto the brush.
  Vec2 goal{270, LowEnemyNear(scene) ? kDodgeY : kRestY};
  if (GameObject* t = target_.Get()) goal.x = ScreenOf(scene, *t).x;
  MovePointer(goal, step);
}

bool Autoplay::LowEnemyNear(Scene& scene) const {
  const Camera* cam = Camera::Main(scene);
  const GameObject* player = scene.FindWithTag("Player");
  if (!cam || !player) return false;
  const Vec2 view = cam->Object().Position().XY();
  const float brushX = player->Position().x - view.x;
  for (const auto& o : scene.Objects()) {
    if (o->tag != "Enemy" || !o->ActiveInHierarchy() || o->Removed()) continue;
    const Vec2 at = o->Position().XY() - view;
    if (at.y < kLowLaneBelow && std::fabs(at.x - brushX) < kDodgeReach) return true;
  }
  return false;
}

GameObject* Autoplay::FieldIn(Scene& scene) {
  for (const auto& o : scene.Objects())
    if (o->Get<InputField>() && o->ActiveInHierarchy()) return o.get();
  return nullptr;
}

// The first child's name is asked: the bot gives its own. With children to choose from, it
// takes the one of its name, else the first.
void Autoplay::OnWhoIsPlaying(Scene& scene) {
  if (GameObject* field = FieldIn(scene)) {
    field->Get<InputField>()->focused = true;
    engine_.GetInput().Text(options_.name);
    engine_.GetInput().Key(InputEvent::Kind::Enter);
    waitUntil_ = engine_.GetClock().time + 1.0;
    return;
  }
  for (int i = 0; i < 8; ++i) {
    GameObject* b = FindNamed(scene, "Button.Child" + std::to_string(i));
    if (!b) break;
    for (std::size_t c = 0; c < b->ChildCount(); ++c)
      if (b->Child(c).name == "Nickname" && b->Child(c).Get<TextLabel>()->text == options_.name) {
        Click(scene, "Button.Child" + std::to_string(i));
        return;
      }
  }
  Click(scene, "Button.Child0");
}

void Autoplay::OnEndScreen(Scene& scene) {
  switch (endStep_) {
    case 0: {
      GameObject* field = nullptr;
      for (const auto& o : scene.Objects())
        if (o->Get<InputField>() && o->ActiveInHierarchy()) field = o.get();
      if (!field) return;
      Release();
      clickAt_ = ScreenOf(scene, *field);
      engine_.GetInput().PointerDown(clickAt_);
      clickPending_ = true;
      endStep_ = 1;
      return;
    }
    case 1:
      // A name already filled in (the one this child typed last time) is erased first.
      if (GameObject* f = FieldIn(scene)) f->Get<InputField>()->SetText("");
      engine_.GetInput().Text(options_.name);
      engine_.GetInput().Key(InputEvent::Kind::Enter);
      ++roundsPlayed_;
      endStep_ = 2;
      waitUntil_ = engine_.GetClock().time + 1.0;
      return;
    default:
      if (roundsPlayed_ >= options_.rounds) {
        engine_.Quit();
        return;
      }
      if (!Click(scene, "Button.Menu") && !Click(scene, "Button.MainMenu")) Click(scene, "Button.PlayAgain");
      return;
  }
}

}  // namespace ss
