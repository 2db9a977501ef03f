// The picture on the card after a miss: what it shows for each operation, that it fits its room,
// and, in the real round, that it comes with the card and nothing of the round covers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "autoplay/Autoplay.h"
#include "equations/EquationController.h"
#include "learning/CorrectionCard.h"
#include "learning/ExplainedCard.h"
#include "learning/MissPicture.h"
#include "platform/draw/DrawList.h"
#include "platform/media/SpriteDisplay.h"
#include "round/RoundFixture.h"

namespace ss {
namespace {

using Kind = MissPicture::Kind;
// The room given to each picture. Dots are placed from its middle, so they may reach 1.85 to
// either side and 0.625 up or down.
constexpr Vec2 kBox{3.7f, 1.25f};

// Counts the dots of one number's part, either those still there or those taken away.
int Count(const MissPicture& p, int part, bool takenAway) {
  return static_cast<int>(std::count_if(p.dots.begin(), p.dots.end(), [&](const MissPicture::Dot& d) {
    return d.part == part && d.takenAway == takenAway;
  }));
}

TEST(MissPicture, ShowsEachOperationsOwnPictureAndTheRelatedFact) {
  struct Case {
    Operation op;
    int first, second, right;
    Kind kind;
    // For 9 - 4 the 5 left are part 0 and the 4 taken away are part 1. An array has all its dots
    // in part 0, and groups take the parts in turn, so 12 / 4 gives two groups of three to each.
    int firstDots, secondDots, takenAway;  // part 0, part 1, taken away (dots pictures)
    // Undoes the sum with its second number: 7 + 5 = 12 gives 12 - 5 = 7.
    const char* fact;
  };
  // The rows stand on both sides of a limit: 19 + 1 is still drawn as 20 dots, while 19 + 2 goes
  // to the number line. The rows with 0 check that an empty part or picture still has its related
  // fact.
  const Case cases[] = {
      {Operation::Add, 7, 5, 12, Kind::Dots, 7, 5, 0, "12 \u2212 5 = 7"},
      {Operation::Add, 0, 6, 6, Kind::Dots, 0, 6, 0, "6 \u2212 6 = 0"},
      {Operation::Add, 19, 1, 20, Kind::Dots, 19, 1, 0, "20 \u2212 1 = 19"},
      {Operation::Add, 19, 2, 21, Kind::NumberLine, 0, 0, 0, "21 \u2212 2 = 19"},
      {Operation::Sub, 9, 4, 5, Kind::Dots, 5, 0, 4, "5 + 4 = 9"},
      {Operation::Sub, 7, 7, 0, Kind::Dots, 0, 0, 7, "0 + 7 = 7"},
      {Operation::Sub, 35, 12, 23, Kind::NumberLine, 0, 0, 0, "23 + 12 = 35"},
      {Operation::Mul, 3, 4, 12, Kind::Array, 12, 0, 0, "12 \u00f7 4 = 3"},
      {Operation::Mul, 12, 12, 144, Kind::Array, 144, 0, 0, "144 \u00f7 12 = 12"},
      {Operation::Mul, 0, 9, 0, Kind::Array, 0, 0, 0, "0 \u00f7 9 = 0"},
      {Operation::Div, 12, 4, 3, Kind::Groups, 6, 6, 0, "3 \u00d7 4 = 12"},  // groups alternate colours
      {Operation::Div, 30, 2, 15, Kind::Groups, 15, 15, 0, "15 \u00d7 2 = 30"},
      {Operation::Div, 0, 5, 0, Kind::Groups, 0, 0, 0, "0 \u00d7 5 = 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + OperationSymbol(c.op) + std::to_string(c.second));
    const MissPicture p = MissPicture::Of(c.op, c.first, c.second, c.right, kBox);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.relatedFact, c.fact);
    if (c.kind == Kind::NumberLine) {
      EXPECT_TRUE(p.dots.empty());
      const auto labelled = [&](int v) {
        return std::any_of(p.ticks.begin(), p.ticks.end(), [&](const MissPicture::Tick& t) { return t.labelled && t.value == v; });
      };
      EXPECT_TRUE(labelled(0) && labelled(c.first) && labelled(c.right)) << "0, the start and the answer are numbered";
      EXPECT_EQ(p.jumpFrom < p.jumpTo, c.op == Operation::Add) << "adding jumps right, taking away left";
      // Length of one unit on the line. For 35 - 12 both the jump and the divisor of -12 are
      // negative, so the result is above 0 for either direction.
      const float perUnit = (p.jumpTo - p.jumpFrom) / static_cast<float>(c.right - c.first);
      EXPECT_GT(perUnit, 0) << "the jump is as long as the second number";
      // The answer's tick must be the last in the list, even for 35 - 12, where 23 stands to the
      // left of 35. Its distance from the line's start has to fit the same scale as the jump.
      EXPECT_NEAR(perUnit * static_cast<float>(c.right), p.ticks.back().x - p.lineFrom, 1e-3f) << "the answer's tick";
      EXPECT_LE(p.lineTo - p.lineFrom, kBox.x + 1e-4f);
      EXPECT_EQ(p.jumpText, std::string(OperationSymbol(c.op)) + std::to_string(c.second));
      continue;
    }
    EXPECT_EQ(Count(p, 0, false), c.firstDots);
    EXPECT_EQ(Count(p, 1, false), c.secondDots);
    EXPECT_EQ(Count(p, 1, true), c.takenAway);
    // The total rules out dots that none of the three counts sees, such as one of part 0 marked as
    // taken away.
    EXPECT_EQ(static_cast<int>(p.dots.size()), c.firstDots + c.secondDots + c.takenAway);
    // Inside the box, none touching another.
    for (std::size_t i = 0; i < p.dots.size(); ++i) {
      const Vec2 a = p.dots[i].at;
      // Half a dot is added so that its edge, not just its centre, is inside. The small extra is
      // for rounding.
      EXPECT_LE(std::fabs(a.x) + p.dotSize / 2, kBox.x / 2 + 1e-4f);
      EXPECT_LE(std::fabs(a.y) + p.dotSize / 2, kBox.y / 2 + 1e-4f);
      for (std::size_t k = i + 1; k < p.dots.size(); ++k) {
        const Vec2 b = p.dots[k].at;
        // Centres one dot size apart just touch at most. 12 x 12 has 10,296 pairs, so this stops
        // at the first bad one.
        ASSERT_GE(std::hypot(a.x - b.x, a.y - b.y), p.dotSize) << "dots " << i << " and " << k << " touch";
      }
    }
  }
}

TEST(MissPicture, DotsComeInFivesAndTheGroupsOfADivisionStandApart) {
  // A gap after every five dots in a row: the sixth is further from the fifth than the fifth
  // from the fourth.
  const MissPicture add = MissPicture::Of(Operation::Add, 8, 4, 12, kBox);
  // Dots 3 and 4 are the fourth and fifth, neighbours within one five, and give the plain step.
  const float step = add.dots[4].at.x - add.dots[3].at.x;
  EXPECT_GT(add.dots[5].at.x - add.dots[4].at.x, step * 1.3f);
  // Rows run on across both numbers: dots 0 to 7 are the 8, dots 8 to 11 the 4, and the row breaks
  // after dot 9. Up is positive, so the second row has the smaller y.
  EXPECT_NEAR(add.dots[10].at.x, add.dots[0].at.x, 1e-4f) << "the eleventh starts a second row of ten";
  EXPECT_LT(add.dots[10].at.y, add.dots[0].at.y);
  // 12 ÷ 4: four groups of three, further apart than the dots inside a group.
  const MissPicture div = MissPicture::Of(Operation::Div, 12, 4, 3, kBox);
  ASSERT_EQ(div.dots.size(), 12u);
  const auto gap = [&](std::size_t a, std::size_t b) { return std::hypot(div.dots[a].at.x - div.dots[b].at.x, div.dots[a].at.y - div.dots[b].at.y); };
  // Dots are listed group by group, so 2 ends the first group and 3 starts the second.
  EXPECT_GT(gap(2, 3), gap(1, 2) * 1.4f) << "between the first group and the second";
  for (std::size_t g = 0; g < 4; ++g)
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(div.dots[g * 3 + i].part, static_cast<int>(g % 2)) << "one colour a group";
}

// A whole round headless with a bot that misses often: while the card shows after a miss its
// picture is laid out on it (from the frame it shows), inside it; and in every frame nothing drawn
// after the card (nothing over it) that is not its own overlaps it, at each window size.
TEST(ExplainedCard, ComesWithTheCardAndNothingOfTheRoundIsDrawnOverIt) {
  for (const char* op : {"add", "mul", "div"}) {
    SCOPED_TRACE(op);
    const test::RoundOptions o{.grade = 3, .op = op, .seed = 3};
    test::RoundFixture f(o);
    Autoplay bot(*f.t.engine, {0.3f, 3, op, 1, "Test"}, 3);
    CorrectionCard& card = *f.Camera().Get<CorrectionCard>();
    int explained = 0, framesChecked = 0;
    // At most 4,200 frames, fewer if the round ends and the scene changes.
    for (int frame = 0; frame < 60 * 70 && f.scene().Name() == "SampleScene"; ++frame) {
      bot.Tick();
      f.t.engine->Step(Engine::kFixedFrameTime);
      // The step may have left the round's scene, and card belongs to that scene. The name is
      // therefore asked first, and card is not touched once it differs.
      if (f.scene().Name() != "SampleScene" || !card.Correcting()) continue;
      GameObject& layer = *card.card.Get();
      ASSERT_TRUE(card.explained->ActiveInHierarchy()) << "a miss's card is the explained one";
      const ExplainedCard& e = *card.explainer.Get();
      int dotsOn = 0;
      // Only active dots count, so the card may hold more dot objects than this picture needs.
      for (const auto& d : e.dots) dotsOn += d->Object().ActiveSelf() ? 1 : 0;
      EXPECT_EQ(dotsOn, static_cast<int>(e.Picture().dots.size())) << "every dot of the picture is out";
      // The dots are checked in each frame with the card up, the drawing below only when the frame
      // number divides by 6.
      if (frame % 6 != 0) continue;
      ++framesChecked;
      // Two upright windows of 9:16 and a wide one, where the view fills only part of the width.
      // Edges are therefore compared with list.box and not with the window.
      for (const auto& [w, h] : {std::pair{540, 960}, std::pair{360, 640}, std::pair{1280, 720}}) {
        const DrawList list = DrawList::Of(f.scene(), Letterbox::Fit(w, h, Engine::kViewSize), 0);
        // The items are in drawing order, so the panel's place splits them: those before it lie
        // under the card, those after it are drawn over it.
        const auto panel = std::find_if(list.items.begin(), list.items.end(), [&](const DrawItem& i) {
          return i.source == card.explained->Get<SpriteDisplay>();
        });
        ASSERT_NE(panel, list.items.end());
        const Vec2 lo = panel->centre - panel->size * 0.5f, hi = panel->centre + panel->size * 0.5f;
        EXPECT_GE(lo.x, list.box.x - 0.5f);
        EXPECT_LE(hi.x, list.box.x + list.box.width + 0.5f) << "inside the view at " << w << "x" << h;
        for (auto it = list.items.begin(); it != panel; ++it) {
          const GameObject* bucket = nullptr;
          // Climbs from the sprite's own object to the root, so a sprite anywhere below a tagged
          // bucket counts as part of it.
          for (const GameObject* up = &it->source->Object(); up; up = up->Parent())
            if (up->tag == "BubblePar") bucket = up;
          if (!bucket || it->kind != DrawItem::Kind::Sprite) continue;
          const Vec2 c = it->centre, half = it->size * (0.5f * it->scale);
          // Two boxes overlap when, on both axes, each begins before the other ends. Edges that
          // only touch do not count.
          EXPECT_FALSE(c.x + half.x > lo.x && c.x - half.x < hi.x && c.y + half.y > lo.y && c.y - half.y < hi.y)
              << "a bucket is hidden under the card";
        }
        for (auto it = panel + 1; it != list.items.end(); ++it) {
          const GameObject* owner = &it->source->Object();
          bool own = false;
          // The card's layer itself or anything below it counts as the card's own.
          for (const GameObject* up = owner; up; up = up->Parent()) own = own || up == &layer;
          Vec2 c = it->centre, half = it->size * (0.5f * it->scale);
          // With no size the overlap test asks only whether the anchor lies within the panel. The
          // width of the text is not measured.
          if (it->kind == DrawItem::Kind::Label) half = {0, 0};  // its anchor
          if (it->kind == DrawItem::Kind::Trail) {
            // A trail is measured by the box around its strip. The corners start inside out, so
            // the first vertex sets both, and an empty strip has to be skipped before they are
            // used.
            Vec2 a{1e9f, 1e9f}, b{-1e9f, -1e9f};
            for (const StripVertex& v : it->strip) a = {std::min(a.x, v.position.x), std::min(a.y, v.position.y)}, b = {std::max(b.x, v.position.x), std::max(b.y, v.position.y)};
            if (it->strip.empty()) continue;
            c = (a + b) * 0.5f;
            half = (b - a) * 0.5f;
          }
          const bool overlaps = c.x + half.x > lo.x && c.x - half.x < hi.x && c.y + half.y > lo.y && c.y - half.y < hi.y;
          // The card's own items need only overlap the panel, not lie wholly inside it.
          if (own) {
            EXPECT_TRUE(overlaps) << owner->name << " of the card lies outside it";
          } else {
            EXPECT_FALSE(overlaps) << owner->name << " is drawn over the card at " << w << "x" << h;
          }
        }
      }
      // Counts frames with the card up, not misses.
      ++explained;
    }
    // Without these two a round in which no card came up would pass with nothing checked.
    EXPECT_GT(explained, 0) << "the bot missed some";
    EXPECT_GT(framesChecked, 10);
  }
}

}  // namespace
}  // namespace ss
