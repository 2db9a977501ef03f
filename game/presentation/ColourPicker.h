#pragma once
// A bubble group's paint: drawn once when the group appears (never the paint the character
// carries), shown on the bubbles' buckets, and handed to the character when it touches a bubble.
// It also spreads the outer bubbles to the edges of the view.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/Sprite.h"

namespace ss {

class SpriteDisplay;
class TrailEmitter;

class ColourPicker : public Component {
 public:
  /// One entry per paint a group can draw; only the count matters.
  std::vector<Color> colours;
  std::vector<Sprite> smallBuckets, medBuckets, largeBuckets, brushes;
  /// The bucket displays of the left, middle and right bubble.
  std::vector<Ref<SpriteDisplay>> sprites;
  std::vector<Ref<TrailEmitter>> trail = std::vector<Ref<TrailEmitter>>(9);
  int colourNum = 0;

  /// The character takes this group's paint: index, brush sprite and the only emitting trail.
  void ChangeTrail();

 protected:
  void OnStart() override;

 private:
  void SetDistance();
};

}  // namespace ss
