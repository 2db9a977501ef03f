#include <gtest/gtest.h>

#include "platform/media/Camera.h"
#include "platform/media/SpriteDisplay.h"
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

}  // namespace
}  // namespace ss
