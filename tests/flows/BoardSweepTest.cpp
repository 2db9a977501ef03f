// The board's promise over whole rounds of the real round scene: every sum it takes is true
// arithmetic within the grade's ranges, one touch fills one slot, there is never more than one
// answer group, and every round ends. A character held still at every x the buckets span, and a
// pointer that wanders as a restless child's does.
//
// SUMSPLASH_WANDER_ROUNDS sets how many wandering rounds to play (120 by default, ten of each
// grade and operation; 500 take about 13 s).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "equations/EquationController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/media/Camera.h"
#include "round/GameController.h"
#include "round/RoundFixture.h"
#include "settings/GlobalVariables.h"

namespace ss {
namespace {

struct RoundCase {
  int grade;
  const char* op;
};
constexpr RoundCase kCases[] = {{1, "add"}, {1, "sub"}, {2, "add"}, {2, "sub"}, {3, "add"}, {3, "sub"},
                                {3, "mul"}, {3, "div"}, {4, "add"}, {4, "sub"}, {4, "mul"}, {4, "div"}};

std::string Name(const RoundCase& c) { return "grade " + std::to_string(c.grade) + " " + c.op; }

int Read(const std::optional<std::string>& s) { return std::stoi(*s); }

bool Contains(const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }

/// Whether a first number (and a second, when given) is one the grade's groups offer.
bool Admissible(int a, std::optional<int> b) {
  using G = Globals;
  if (G::opAdd) return a >= G::minAdd && a < G::maxAdd && (!b || (*b >= G::minAdd && *b < G::maxAdd && a + *b <= G::limit));
  if (G::opSub) return a >= 2 && a < G::maxSub && (!b || (*b >= G::minSub && *b <= a));
  if (G::opMult) return a >= G::minMult && a < G::maxMult && (!b || Contains(G::multipliers, *b));
  if (G::opDiv && G::grade == 3) return a % 2 == 0 && a >= 0 && a <= 40 && (!b || *b == 2);
  if (G::opDiv) {
    bool product = false;
    for (int x : G::divisors)
      for (int y : G::divisors) product = product || x * y == a;
    return product && a != 1 && (!b || (*b >= 1 && *b <= 12 && a % *b == 0));
  }
  return false;
}

/// How far the sum is built: 0 empty, 1 first number, 2 both.
int Level() {
  if (!EquationController::firstNumber) return 0;
  return EquationController::secondNumber ? 2 : 1;
}

/// The real round scene of one grade and operation, and the checks that hold after every frame.
struct WatchedRound : test::RoundFixture {
  WatchedRound(const RoundCase& c, std::uint64_t seed, float duration = 0)
      : RoundFixture({.grade = c.grade, .op = c.op, .seed = seed, .duration = duration}) {
    t.Step();  // the board's start hook empties what an earlier round left
  }

  bool InRound() { return t.scene().Name() == "SampleScene"; }
  std::vector<GameObject*> Groups() { return Named("BubbleGroup"); }

  /// One frame, then the checks; false (with a failure) once one breaks.
  bool Step() {
    const int before = Level();
    t.Step();
    if (!InRound()) return true;
    const int after = Level();
    // One touch moves the sum on by one slot; a judged answer empties it.
    const bool oneSlot = after == before || after == before + 1 || (before == 2 && after == 0);
    EXPECT_TRUE(oneSlot) << "x " << Player().Position().x << " the sum went from " << before << " to " << after << " numbers in one frame";
    if (after > 0) {
      const int a = Read(EquationController::firstNumber);
      const std::optional<int> b =
          after == 2 ? std::optional<int>(Read(EquationController::secondNumber)) : std::nullopt;
      EXPECT_TRUE(Admissible(a, b)) << "the board took " << a << (b ? " and " + std::to_string(*b) : "");
      if (!Admissible(a, b)) return false;
    }
    const std::size_t groups = Groups().size();
    maxGroups = std::max(maxGroups, groups);
    EXPECT_LE(groups, 1u) << "answer groups alive at once";
    judged += before == 2 && after == 0;
    return oneSlot && groups <= 1;
  }

  std::size_t maxGroups = 0;
  int judged = 0;
};

// The character stands still at every x from -1.3 to 1.3 in steps of 0.01 (between two buckets,
// on one, at the edge of the outer one), for every stage of the sum. Each new group is brought
// down to just above the character, so a sweep does not wait for it to sink from the top.
TEST(BoardSweep, AStillCharacterAtAnyPlaceFillsOneSlotPerTouch) {
  std::vector<float> xs;
  for (int i = -130; i <= 130; ++i) xs.push_back(static_cast<float>(i) / 100.0f);
  for (const RoundCase& c : kCases) {
    SCOPED_TRACE(Name(c));
    WatchedRound round(c, 11, 1e6f);
    for (const auto& o : round.t.scene().Objects())
      if (o->name == "EnemySpawner") o->SetActive(false);
    std::array<std::size_t, 3> next{};  // the next x for a group of each stage
    std::vector<Ref<GameObject>> seen;
    float x = 0;
    bool ok = true;
    for (int frame = 0; ok && frame < 2'000'000; ++frame) {
      for (GameObject* g : round.Groups()) {
        if (std::any_of(seen.begin(), seen.end(), [g](const Ref<GameObject>& r) { return r.Get() == g; })) continue;
        seen.push_back(g->Handle());
        const auto level = static_cast<std::size_t>(Level());
        x = xs[next[level]++ % xs.size()];
        // Just out of reach: the bubbles' radius 0.62 and the character's 0.5, below its middle.
        const Vec3 p = round.Player().Position();
        g->SetPosition({0, p.y - 0.35f + 1.12f + 0.2f, g->Position().z});
      }
      if (std::all_of(next.begin(), next.end(), [&](std::size_t n) { return n > xs.size(); })) break;
      GameObject& player = round.Player();
      player.localPosition.x = x;
      ok = round.Step();
    }
    EXPECT_TRUE(std::all_of(next.begin(), next.end(), [&](std::size_t n) { return n > xs.size(); }))
        << "the sweep did not reach every place at every stage";
    EXPECT_GT(round.judged, 100);
  }
}

// A held pointer wanders to a new random point every 0.4 to 1.5 s at 600 pixels a second, for
// whole rounds with enemies, each round to its end.
TEST(BoardSweep, AWanderingPointerNeverBringsTwoGroupsAndEveryRoundEnds) {
  const char* env = std::getenv("SUMSPLASH_WANDER_ROUNDS");
  const int rounds = env ? std::atoi(env) : 120;
  int ended = 0;
  int judged = 0;
  std::size_t mostGroups = 0;
  for (int r = 0; r < rounds; ++r) {
    const RoundCase& c = kCases[static_cast<std::size_t>(r) % std::size(kCases)];
    SCOPED_TRACE(Name(c) + ", round " + std::to_string(r));
    WatchedRound round(c, 1000 + static_cast<std::uint64_t>(r));
    Random pointer(77 + static_cast<std::uint64_t>(r));
    Input& input = round.t.engine->GetInput();
    Vec2 at{270, 800};
    Vec2 target = at;
    double nextTarget = 0;
    input.PointerDown(at);
    // Shot enemies add time, so a round may run well past its length.
    const int maxFrames = static_cast<int>((Globals::gameDuration * 3 + 40) * 60);
    bool ok = true;
    for (int frame = 0; ok && frame < maxFrames && round.InRound(); ++frame) {
      const double now = round.t.engine->GetClock().time;
      if (now >= nextTarget) {
        target = {pointer.Range(0.0f, 540.0f), pointer.Range(0.0f, 960.0f)};
        nextTarget = now + pointer.Range(0.4f, 1.5f);
      }
      const Vec2 d{target.x - at.x, target.y - at.y};
      const float dist = std::sqrt(d.x * d.x + d.y * d.y);
      const float step = 600.0f * Engine::kFixedFrameTime;
      at = dist <= step ? target : Vec2{at.x + d.x * step / dist, at.y + d.y * step / dist};
      input.PointerMove(at);
      ok = round.Step();
    }
    mostGroups = std::max(mostGroups, round.maxGroups);
    judged += round.judged;
    EXPECT_FALSE(round.InRound()) << "the round did not end";
    ended += !round.InRound();
  }
  EXPECT_EQ(ended, rounds);
  EXPECT_GT(judged, rounds) << "the pointer hardly met a bucket";
  std::printf("wandering: %d of %d rounds ended, %d sums judged, at most %zu answer groups at once\n", ended, rounds,
              judged, mostGroups);
}

}  // namespace
}  // namespace ss
