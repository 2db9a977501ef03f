// The number of a bucket on its label plate, checked against the plates the bucket art draws.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "presentation/PlateLabel.h"
#include "round/BubbleController.h"
#include "scenes/Templates.h"
#include "scenes/Ui.h"
#include "settings/GlobalVariables.h"
#include "support/Contrast.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

std::string ReadAsset(const std::string& name) {
  std::ifstream in(std::string(SUMSPLASH_SOURCE_ASSETS) + "/sprites/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The cream plate of a bucket sprite (200 x 200): its centre's height and its size, as drawn.
struct ArtPlate {
  float centreY, width, height;
};
ArtPlate PlateIn(const std::string& svg) {
  // The <rect> element whose fill is the plate's cream, read by hand: std::regex trips GCC 12's
  // false -Wmaybe-uninitialized in the sanitizer build.
  const std::size_t fill = svg.find(R"(fill="#fffaf0")");
  const std::size_t start = fill == std::string::npos ? fill : svg.rfind("<rect", fill);
  EXPECT_NE(start, std::string::npos) << "no plate";
  if (start == std::string::npos) return {0, 0, 0};
  const std::string rect = svg.substr(start, fill - start);
  auto number = [&](const std::string& name) {
    const std::size_t at = rect.find(" " + name + "=\"");
    EXPECT_NE(at, std::string::npos) << "the plate has no " << name;
    return at == std::string::npos ? 0.0f : std::stof(rect.substr(at + name.size() + 3));
  };
  return {number("y") + number("height") / 2, number("width"), number("height")};
}

TEST(PlateLabel, EveryNumberSitsOnThePlateOfItsBucketAndFitsIt) {
  struct Class {
    BucketState state;
    const char* art;
  };
  const Class classes[] = {{BucketState::Small, "bucket_small.svg"},
                           {BucketState::Medium, "bucket_medium.svg"},
                           {BucketState::Large, "bucket_large.svg"}};
  for (const Class& c : classes) {
    for (const char* number : {"3", "12", "144"}) {
      SCOPED_TRACE(std::string(c.art) + " showing " + number);
      const ArtPlate art = PlateIn(ReadAsset(c.art));
      Globals::Reset();  // no operation: the labeller leaves the labels alone
      test::TestEngine t;
      GameObject* group = nullptr;
      t.Run([&](Scene& s) {
        ui::MakeCamera(s);
        group = &s.Spawn(BubbleGroupTemplate(), {0, 1, 0}, 0);
        for (std::size_t i = 0; i < 3; ++i) {
          group->Child(i).Get<BubbleController>()->state = c.state;
          group->Child(i).GetInChildren<TextLabel>()->text = number;
        }
      });
      t.StepFor(0.5f);  // the buckets have popped in to their full size
      for (std::size_t i = 0; i < 3; ++i) {
        GameObject& bubble = group->Child(i);
        const SpriteDisplay& bucket = *bubble.GetInChildren<SpriteDisplay>();
        const TextLabel& label = *bubble.GetInChildren<TextLabel>();
        const float unit = bucket.size.y / 200;  // world units per pixel of the art
        const Vec3 b = bucket.Object().Position(), l = label.Object().Position();
        EXPECT_NEAR(l.x, b.x, 1e-4f);
        EXPECT_NEAR(l.y, b.y + (100 - art.centreY) * unit, 0.01f) << "on the plate's centre";
        // The digits (about 0.37 of a line high and at most 0.4 wide each) stay inside the plate.
        const float digits = static_cast<float>(std::string(number).size());
        EXPECT_LE(label.size * 0.4f * digits, art.width * unit * 0.9f);
        EXPECT_LE(label.size * 0.37f, art.height * unit * 0.7f);
        EXPECT_GE(label.size * 0.37f, art.height * unit * 0.35f) << "and fill it well";
      }
    }
  }
}

TEST(PlateLabel, NumbersAreDarkInkOnTheCreamPlateAtMoreThanSevenToOne) {
  const std::string svg = ReadAsset("bucket_medium.svg");
  EXPECT_NE(svg.find("fill=\"#fffaf0\""), std::string::npos);
  Globals::Reset();
  test::TestEngine t;
  GameObject* group = nullptr;
  t.Run([&](Scene& s) { group = &s.Spawn(BubbleGroupTemplate(), {0, 0, 0}, 0); });
  const Color ink = group->Child(0).GetInChildren<TextLabel>()->color;
  EXPECT_GT(test::ContrastRatio(ink, Color::Hex(0xfffaf0)), 7.0);
}

}  // namespace
}  // namespace ss
