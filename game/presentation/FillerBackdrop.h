#pragma once
// A backdrop that is drawn only while the scrolling background pieces leave part of the view
// uncovered (a piece that expires while still in view). Drawing it under pieces that cover the
// whole view would cost a full-screen copy every frame for nothing. It looks before the pieces
// made after it slide on in the frame, so a piece's top counts where the slide leaves it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class FillerBackdrop : public Component {
 public:
  Ref<GameObject> pieces;  ///< the pieces' parent; each child is a piece centred on its position
  float pieceLength = 0;   ///< world units: how long a piece's drawing is

 protected:
  void OnFrame() override;
};

}  // namespace ss
