#include "platform/media/TrailEmitter.h"

#include "platform/core/GameObject.h"

namespace ss {

void TrailEmitter::OnFrame() {
  const double now = Time();
  while (!points_.empty() && now - points_.front().time > lifetime) points_.pop_front();
  if (!emitting) return;
  const Vec2 p = Object().Position().XY();
  if (!points_.empty() && (points_.back().position - p).Length() < 0.02f) {
    points_.back().time = now;  // standing still: keep the head fresh without piling up points
    return;
  }
  points_.push_back({p, now});
}

}  // namespace ss
