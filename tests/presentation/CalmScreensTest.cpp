// Calm screens, frame by frame through a whole round a bot plays: no piece of the background
// scrolls past and nothing pops, grows, spins or flashes; things may only fade (and the game's
// own movers, the brush, buckets, enemies and drops, still move). Without the setting the same
// round shows both, so the check is seen to catch them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "autoplay/Autoplay.h"
#include "platform/draw/DrawList.h"
#include "round/RoundFixture.h"

namespace ss {
namespace {

struct Look {
  Vec2 centre, size;
  float degrees;
  Color tint;
};

struct Seen {
  int scrolled = 0, popped = 0;
  std::string firstPop;
};

Seen PlayRound(bool calm, const char* op) {
  const test::RoundOptions o{.grade = 3, .op = op, .seed = 6};
  test::RoundFixture f(o);
  f.t.engine->calmScreens = calm;
  Autoplay bot(*f.t.engine, {0.6f, 3, op, 1, "Test"}, 6);
  std::map<const Component*, Look> last;
  Seen seen;
  for (int frame = 0; frame < 60 * 90 && f.scene().Name() == "SampleScene"; ++frame) {
    bot.Tick();
    f.t.engine->Step(Engine::kFixedFrameTime);
    if (f.scene().Name() != "SampleScene") break;
    std::map<const Component*, Look> now;
    for (const DrawItem& item : DrawList::Of(f.scene(), Letterbox::Fit(540, 960, Engine::kViewSize), 0).items) {
      if (item.kind == DrawItem::Kind::Trail) continue;
      const Look look{item.centre, item.size * item.scale, item.degrees, item.tint};
      now[item.source] = look;
      const auto before = last.find(item.source);
      if (before == last.end()) continue;
      const Look& b = before->second;
      const std::string& name = item.source->Object().name;
      if (item.kind == DrawItem::Kind::Sprite && item.sprite.asset == "background" &&
          std::hypot(look.centre.x - b.centre.x, look.centre.y - b.centre.y) > 0.01f)
        ++seen.scrolled;
      const bool sized = item.kind == DrawItem::Kind::Sprite &&
                         (std::fabs(look.size.x - b.size.x) > 0.01f || std::fabs(look.size.y - b.size.y) > 0.01f);
      const bool grown = item.kind == DrawItem::Kind::Label && std::fabs(item.scale - 1) > 1e-3f && look.size.x != b.size.x;
      const bool turned = std::fabs(look.degrees - b.degrees) > 0.01f && name != "Eraser" && name != "Scissors";
      const bool flashed = std::fabs(look.tint.r - b.tint.r) + std::fabs(look.tint.g - b.tint.g) + std::fabs(look.tint.b - b.tint.b) > 0.01f;
      if (sized || grown || turned || flashed) {
        if (seen.popped++ == 0)
          seen.firstPop = name + " at frame " + std::to_string(frame) + (sized ? " sized" : grown ? " grown" : turned ? " turned" : " flashed");
      }
    }
    last.swap(now);
  }
  return seen;
}

TEST(CalmScreens, NothingScrollsPastPopsSpinsOrFlashesInAWholeRound) {
  for (const char* op : {"add", "mul"}) {
    SCOPED_TRACE(op);
    const Seen lively = PlayRound(false, op);
    EXPECT_GT(lively.scrolled, 60) << "the usual round scrolls its background";
    EXPECT_GT(lively.popped, 60) << "and pops";
    const Seen calm = PlayRound(true, op);
    EXPECT_EQ(calm.scrolled, 0);
    EXPECT_EQ(calm.popped, 0) << "first: " << calm.firstPop;
  }
}

}  // namespace
}  // namespace ss
