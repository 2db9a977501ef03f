#pragma once
// A trail behind its object: while emitting, the object's path is recorded each frame; points
// fade out after `lifetime` seconds whether or not it still emits.
#include <deque>

#include "platform/core/Component.h"

namespace ss {

class TrailEmitter final : public Component {
 public:
  struct Point {
    Vec2 position;
    double time;
  };

  bool emitting = false;
  Color color = Color::White();
  float width = 0.35f;    ///< world units at the head
  float lifetime = 0.6f;  ///< seconds
  int sortingOrder = -5;

  const std::deque<Point>& Points() const { return points_; }

 protected:
  void OnFrame() override;

 private:
  std::deque<Point> points_;
};

}  // namespace ss
