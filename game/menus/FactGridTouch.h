#pragma once
// The fact under the finger or the mouse on the corner's grid: its state, its last tries and
// its median thinking time, written into a line under the grid. Touching (or pointing at) a
// square shows it; the line keeps the last fact shown until another square is reached.
#include <map>
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class TextLabel;

class FactGridTouch : public Component {
 public:
  /// Where the grid's squares lie, in the view's units (the centre of the first square, the
  /// size of one), and how many.
  Vec2 first{};
  float cell = 1;
  int rows = 0, cols = 0;
  /// The text of each square, by (row, column) from 0; a square without one shows `empty`.
  std::map<std::pair<int, int>, std::string> details;
  std::string empty;
  Ref<TextLabel> line;

  /// The square at a point of the view, if any.
  bool CellAt(Vec2 view, int& row, int& col) const;
  void Show(int row, int col);

 protected:
  void OnFrame() override;
};

}  // namespace ss
