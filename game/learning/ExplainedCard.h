#pragma once
// The picture half of the card after a miss: lays a MissPicture out on pieces made once with the
// round (dots, a number line's bar, ticks and numbers, the jump, the related fact), so that the
// picture is drawn in the very frame the card shows, with no object made on the way.
#include <vector>

#include "equations/Judgement.h"
#include "learning/MissPicture.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class SpriteDisplay;
class TextLabel;

class ExplainedCard : public Component {
 public:
  Vec2 box{3.7f, 1.25f};  ///< the picture's room, centred on this object
  std::vector<Ref<SpriteDisplay>> dots;       ///< the pool; a bigger picture shows what fits
  std::vector<Ref<SpriteDisplay>> jumpDots;   ///< the jump's arc
  Ref<SpriteDisplay> line;
  std::vector<Ref<SpriteDisplay>> ticks;
  std::vector<Ref<TextLabel>> numbers;        ///< under the ticks that carry one
  Ref<TextLabel> jump;
  Ref<TextLabel> fact;

  /// Lays out the picture of `j` in the current operation; false (nothing shown) with none chosen.
  bool Show(const Judgement& j);
  const MissPicture& Picture() const { return picture_; }

 private:
  MissPicture picture_;
};

}  // namespace ss
