#pragma once
// A game controller that is not there, for end-to-end runs: SDL's virtual joystick, attached as a
// game controller, so what it does reaches the game through SDL's own controller events, as a
// real one's would. It plays the lines appended to a file, each as it is completed:
//   press BUTTON | release BUTTON   (a, b, x, y, lb, rb, back, start, left, right, up, down)
//   axis leftx|lefty VALUE          (-1 to 1)
// A line it cannot read is logged once and skipped.
#include <cstdint>
#include <string>

struct _SDL_Joystick;

namespace ss {

class Log;

class VirtualGamepad {
 public:
  /// Attaches the controller; false (with a line logged) when SDL cannot.
  bool Attach(const std::string& script, Log& log);
  ~VirtualGamepad();
  /// Plays the lines completed since the last call.
  void Pump();

 private:
  void Play(const std::string& line);

  Log* log_ = nullptr;
  std::string script_;
  std::uint64_t read_ = 0;  ///< bytes of the file played so far
  int device_ = -1;
  ::_SDL_Joystick* joystick_ = nullptr;
};

}  // namespace ss
