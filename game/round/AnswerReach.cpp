/*
 * Each frame this tests whether the group's shown buckets all fit in the view, and the first time
 * they do it records the time and the brush's place, once. A later touch compares itself with that
 * record to get the time passed and the share of it that travel needs. Positions are taken
 * relative to the camera, so the camera's own motion is not counted as steering.
 */
#include "round/AnswerReach.h"

#include <algorithm>
#include <cmath>

#include "equations/EquationController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Camera.h"
#include "platform/media/SpriteDisplay.h"
#include "presentation/MouseMove.h"

namespace ss {

namespace {
Vec3 InView(const GameObject& o, const Camera& cam) { return o.Position() - cam.Object().Position(); }
}  // namespace

void AnswerReach::OnCreate() { answers = EquationController::answerTime; }

bool AnswerReach::WhollyInView() const {
  const Camera* cam = Camera::Main(GetScene());
  if (!cam) return false;
  bool any = false;
  for (std::size_t b = 0; b < Object().ChildCount(); ++b) {
    const GameObject& bubble = Object().Child(b);
    if (!bubble.ActiveSelf()) continue;
    for (std::size_t c = 0; c < bubble.ChildCount(); ++c) {
      const GameObject& part = bubble.Child(c);
      const auto* sprite = part.Get<SpriteDisplay>();
      if (!sprite) continue;
      const Vec3 at = InView(part, *cam);
      const Vec3 scale = part.LossyScale();
      // A mirrored part has a negative scale, hence the absolute values.
      const float halfW = std::abs(sprite->size.x * scale.x) / 2, halfH = std::abs(sprite->size.y * scale.y) / 2;
      // One sprite over an edge fails the whole group; one exactly flush with it still fits.
      if (std::abs(at.x) + halfW > cam->HalfWidth() || std::abs(at.y) + halfH > cam->orthographicSize) return false;
      any = true;
    }
  }
  // A group showing no sprite at all does not count as in view.
  return any;
}

void AnswerReach::Watch() {
  if (!answers || reached || !WhollyInView()) return;
  const Camera* cam = Camera::Main(GetScene());
  const GameObject* brush = FindWithTag("Player");
  if (!cam || !brush) return;
  reached = true;
  reachedAt = Time();
  brushFrom = InView(*brush, *cam);
}

AnswerTiming AnswerReach::AtTouch(const GameObject& brush) const {
  if (!reached) return {0, 0};
  const Camera* cam = Camera::Main(GetScene());
  const auto* steer = brush.Get<MouseMove>();
  const float since = static_cast<float>(Time() - reachedAt);
  if (!cam || !steer || steer->moveSpeed <= 0) return {since, 0};
  const float travel = (InView(brush, *cam) - brushFrom).Length() / steer->moveSpeed;
  // Travel is capped at the time passed: 6 units at speed 20 take 0.3 seconds, but if only 0.2
  // have passed, 0.2 is reported.
  return {since, std::min(travel, since)};
}

}  // namespace ss
