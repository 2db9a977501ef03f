#pragma once
// A child's picture: the game's own brush in one of its eight paints, on a round cream plate.
#include "platform/core/GameObject.h"

namespace ss::profile {

/// Adds picture `picture` (0 to 7) as a child of `parent` at `at`, `size` across.
void AddPicture(GameObject& parent, int picture, Vec2 at, float size);

}  // namespace ss::profile
