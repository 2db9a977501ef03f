#pragma once
// "Who is playing?": the screen Play leads to before the grade when it must know the child. On a
// device without a profile it asks once "What's your name?" and makes the first one; with two
// or more it shows each child's picture and nickname to choose from. Either way the child chosen
// plays (Globals.profile) and the grade screen follows.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace ss {

class Engine;

class WhoIsPlaying : public Component {
 public:
  /// Where Play leads: this screen, or, with exactly one profile, the grade screen as that
  /// child. `engine` is the menu's.
  static void Play(Engine& engine);
  /// The child at `id` plays.
  void Choose(std::int64_t id);
  /// The first child's name was typed: makes the profile and plays as them. An empty name
  /// makes nothing.
  void Named(const std::string& nickname);
  void Back();
};

}  // namespace ss
