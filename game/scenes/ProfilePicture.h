#pragma once
// A child's picture: the game's own brush in one of its eight paints, on a round cream plate.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace ss {
class KeyboardFocus;
}

namespace ss::profile {

/// The grade (or operation) the child playing chose last: offered first, the keyboard's focus
/// landing on it and a star on its corner. Nothing when `isLast` is false.
void OfferFirst(GameObject& button, KeyboardFocus& focus, bool isLast);

/// The child playing's last grade and operation ("add" …); 0 and "" before their first round.
struct LastChoice {
  int grade = 0;
  std::string operation;
};
LastChoice LastOfPlaying(Scene& scene);

/// Adds picture `picture` (0 to 7) as a child of `parent` at `at`, `size` across.
void AddPicture(GameObject& parent, int picture, Vec2 at, float size);

}  // namespace ss::profile
