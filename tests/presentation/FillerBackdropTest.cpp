#include <gtest/gtest.h>

#include "platform/media/Camera.h"
#include "platform/media/SpriteDisplay.h"
#include "presentation/BackgroundScrolling.h"
#include "presentation/FillerBackdrop.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

TEST(FillerBackdrop, ShowsOnlyWhereThePiecesLeaveTheViewUncovered) {
  struct Case {
    std::vector<float> pieceCentres;  // pieces 10 units long; the view spans -5 to 5
    bool shown;
  };
  const Case cases[] = {
      {{0}, false},        // one piece covers it all
      {{-4, 6}, false},    // two that meet inside the view
      {{-6, 6}, true},     // a gap from -1 to 1
      {{7}, true},         // the bottom is bare
      {{}, true},          // no piece at all
      {{-4.5f, 4.5f}, false},
  };
  for (const Case& c : cases) {
    test::TestEngine t;
    SpriteDisplay* sprite = nullptr;
    t.Run([&](Scene& s) {
      GameObject& cam = s.CreateObject("cam");
      cam.tag = "MainCamera";
      cam.Add<Camera>();
      GameObject& pieces = s.CreateObject("pieces");
      for (float y : c.pieceCentres) pieces.AddChild("piece").localPosition = {0, y, 0};
      GameObject& backdrop = s.CreateObject("backdrop");
      sprite = &backdrop.Add<SpriteDisplay>();
      auto& filler = backdrop.Add<FillerBackdrop>();
      filler.pieces = pieces.Handle();
      filler.pieceLength = 10;
    });
    t.Step();
    EXPECT_EQ(sprite->visible, c.shown) << c.pieceCentres.size() << " pieces";
  }
}

// The pieces slide down after the backdrop has looked, in the same frame: a piece whose top is a
// hair above the view's top now is below it in the picture drawn after the frame.
TEST(FillerBackdrop, TakesAPieceWhereItsSlideLeavesItInTheFrame) {
  for (const float above : {0.01f, 0.5f}) {
    test::TestEngine t;
    SpriteDisplay* sprite = nullptr;
    t.Run([&](Scene& s) {
      GameObject& cam = s.CreateObject("cam");
      cam.tag = "MainCamera";
      cam.Add<Camera>();
      GameObject& backdrop = s.CreateObject("backdrop");
      GameObject& pieces = s.CreateObject("pieces");
      sprite = &backdrop.Add<SpriteDisplay>();
      auto& filler = backdrop.Add<FillerBackdrop>();
      filler.pieces = pieces.Handle();
      filler.pieceLength = 12;
      GameObject& piece = pieces.AddChild("piece");
      piece.localPosition = {0, above - 1, 0};  // from -7 + above to 5 + above; the view is -5 to 5
      piece.Add<BackgroundScrolling>().speed = 6;  // 0.1 a frame
    });
    t.Step();
    EXPECT_EQ(sprite->visible, above < 0.1f) << "a piece " << above << " above the top";
  }
}

}  // namespace
}  // namespace ss
