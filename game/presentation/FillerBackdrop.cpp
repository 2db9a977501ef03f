#include "presentation/FillerBackdrop.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Camera.h"
#include "platform/media/SpriteDisplay.h"
#include "presentation/BackgroundScrolling.h"

namespace ss {

void FillerBackdrop::OnFrame() {
  auto* sprite = Object().Get<SpriteDisplay>();
  const Camera* cam = Camera::Main(GetScene());
  GameObject* parent = pieces.Get();
  if (!sprite || !cam || !parent) return;
  std::vector<std::pair<float, float>> spans;
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
    const GameObject& piece = parent->Child(i);
    // A piece whose life ends with this frame is gone from the picture drawn after it.
    if (!piece.ActiveInHierarchy() || GetScene().GoesThisFrame(piece)) continue;
    // A piece made after this backdrop slides on only after it has looked, in the same frame: its
    // top is taken where it will be drawn (a sliver at the top of the view was left bare).
    const auto* slide = piece.Get<BackgroundScrolling>();
    const float drop = slide ? slide->speed * DeltaTime() : 0;
    const float y = piece.Position().y;
    spans.emplace_back(y - pieceLength / 2, y + pieceLength / 2 - std::max(0.0f, drop));
  }
  std::sort(spans.begin(), spans.end());
  const float bottom = cam->Object().Position().y - cam->orthographicSize;
  const float top = cam->Object().Position().y + cam->orthographicSize;
  float covered = bottom;  // the view is covered from its bottom up to here
  for (const auto& [from, to] : spans)
    if (from <= covered) covered = std::max(covered, to);
  sprite->visible = covered < top;
}

}  // namespace ss
