#pragma once
// A bot that plays like a child, only through the input queue (never by calling components): it
// clicks its way through the menus, steers the brush into bubbles, builds equations and picks
// the right answer with a chosen accuracy, types a name and plays again. Deterministic: its own
// choices come from a generator seeded with the game's seed.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec.h"

namespace ss {

class Engine;
class GameObject;
class Scene;

struct AutoplayOptions {
  float accuracy = 0.8f;  ///< chance of picking the right answer
  int grade = 1;          ///< 1 to 4
  std::string op = "add"; ///< add, sub, mul or div
  int rounds = 1;         ///< rounds to play before quitting
  std::string name = "Robo";
  bool menus = true;  ///< false: the bot only steers inside a round; a person (or a script) does the rest
  /// When set, the answers come from it instead of `accuracy`: given the sum on the board, whether
  /// the child goes for the right answer and how long it thinks before it moves (a simulated
  /// child's memory, for the learning benchmark).
  std::function<std::pair<bool, float>(int first, int second)> answer = nullptr;
};

class Autoplay {
 public:
  Autoplay(Engine& engine, AutoplayOptions options, std::uint64_t seed);

  /// Looks at the active scene and queues this frame's input. Call before each Engine::Step.
  void Tick();

  int RoundsPlayed() const { return roundsPlayed_; }
  /// The grade and operation to pick from the next grade screen on.
  void Choose(int grade, std::string op) {
    options_.grade = grade;
    options_.op = std::move(op);
  }

 private:
  void InRound(Scene& scene);
  void OnEndScreen(Scene& scene);
  void OnWhoIsPlaying(Scene& scene);
  static GameObject* FieldIn(Scene& scene);
  /// An enemy in a lane low enough to reach the resting brush, not far to either side of it.
  bool LowEnemyNear(Scene& scene) const;
  /// Presses and releases the named button over two ticks; false when it is not on screen.
  bool Click(Scene& scene, const std::string& objectName);
  void MovePointer(Vec2 target, float maxStep);
  Vec2 ScreenOf(Scene& scene, const GameObject& o) const;
  void Release();

  Engine& engine_;
  AutoplayOptions options_;
  Random random_;
  std::uint64_t sceneLoad_ = 0;  ///< which load of a scene the bot is looking at
  double waitUntil_ = 0;
  bool held_ = false;
  Vec2 pointer_{270, 760};
  bool clickPending_ = false;
  Vec2 clickAt_{};
  Ref<GameObject> group_;
  Ref<GameObject> target_;
  double meetAt_ = -1;  ///< with an answer hook: when the child knows its answer
  int endStep_ = 0;
  int roundsPlayed_ = 0;
};

}  // namespace ss
