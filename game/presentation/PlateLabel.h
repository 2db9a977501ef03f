#pragma once
// Sits on a bubble's number label and puts the number on the label plate of the bucket that the
// group's colour picker chose: the plate's centre, as large as the plate allows for the number
// of digits. The bucket sprites of the three size classes have their plates at different
// heights, and the colour picker moves a small or large bucket up when the group appears.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class SpriteDisplay;

class PlateLabel : public Component {
 public:
  /// A plate's centre (height above the bucket's centre) and its free inner area, in the
  /// bubble's units (world units at its full size).
  struct Plate {
    float y = 0;
    float width = 1;
    float height = 0.5f;
  };
  /// By size class: Large, Medium, Small (the order of BucketState).
  std::array<Plate, 3> plates{};
  /// The bucket the number belongs to: a sibling of the label, under the same bubble.
  Ref<SpriteDisplay> bucket;

  /// The line height that fits `digits` digits into `plate` (digits in this font are about
  /// 0.37 of a line high and 0.4 of a line wide).
  static float FitSize(const Plate& plate, int digits);

 protected:
  /// The group's colour picker has placed the bucket by now: it is created before the bubbles.
  void OnStart() override;
};

}  // namespace ss
