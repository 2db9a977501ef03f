/*
 * Turns the pointer's position into a grid square each frame and writes that square's text into
 * the line.
 */
#include "menus/FactGridTouch.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Camera.h"
#include "platform/media/TextLabel.h"

namespace ss {

bool FactGridTouch::CellAt(Vec2 view, int& row, int& col) const {
  if (cell <= 0) return false;
  // Adding 0.5 before floor picks the nearest centre: with first.x 10 and cell 2, x 12.9 gives
  // column 1 and 13.1 gives 2. A plain cast would pull -0.3 up to 0 and count a point outside as
  // inside.
  col = static_cast<int>(std::floor((view.x - first.x) / cell + 0.5f));
  row = static_cast<int>(std::floor((first.y - view.y) / cell + 0.5f));
  return row >= 0 && row < rows && col >= 0 && col < cols;
}

void FactGridTouch::Show(int row, int col) {
  TextLabel* l = line.Get();
  if (!l) return;
  const auto it = details.find({row, col});
  l->text = it == details.end() ? empty : it->second;
}

void FactGridTouch::OnFrame() {
  if (!Object().ActiveInHierarchy()) return;
  const Pointer& p = GetEngine().GetInput().GetPointer();
  if (!p.held && !p.hovering) return;
  const Camera* cam = Camera::Main(GetScene());
  if (!cam) return;
  int row = 0, col = 0;
  if (CellAt(cam->ScreenToView(p.position), row, col)) Show(row, col);
}

}  // namespace ss
