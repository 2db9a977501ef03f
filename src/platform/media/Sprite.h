#pragma once
// What the media components refer to: a sprite (an SVG under assets/sprites, optionally in a
// paint colour that replaces the file's placeholder colours), and the space a drawable lives in.
#include <string>

#include "platform/core/Vec.h"

namespace ss {

struct Sprite {
  std::string asset;  ///< file name without ".svg"; empty: nothing is drawn
  std::string paint;  ///< "#rrggbb" replacing the placeholders, or empty
  friend bool operator==(const Sprite&, const Sprite&) = default;
  bool Empty() const { return asset.empty(); }
};

/// World: placed in world units and seen through the camera. Screen: placed in world units
/// relative to the camera's centre, so it stays put when the camera moves (menus, labels).
enum class Space { World, Screen };

}  // namespace ss
