#pragma once
// The answer feedback on the round's camera: a splat sound with a cue that tells right from
// wrong by ear alone, and a green or red spray at once; one frame later the character's trail
// and brush in green or red.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Sprite.h"

namespace ss {

class TrailEmitter;

class TrailFeedback : public Component {
 public:
  Ref<GameObject> player;
  /// Length set by the scene; entry i is the emitter on child i + 1 of `player`.
  std::vector<Ref<TrailEmitter>> trail = std::vector<Ref<TrailEmitter>>(9);
  Template sprayRed;
  Template sprayGreen;
  bool correct = false;
  bool wrong = false;
  Sprite greenBrush;
  Sprite redBrush;
  AudioClip splatSound = "splat";
  AudioClip rightSound = "right";  ///< played with the splat for a right answer
  AudioClip wrongSound = "wrong";  ///< played with the splat for a wrong answer

  void CorrectAnswer() { Judged(true); }
  void IncorrectAnswer() { Judged(false); }
  Routine DelayedTrail();

 protected:
  void OnStart() override;

 private:
  void Judged(bool right);
  void Switch(const Sprite& brush, int index);
  Ref<AudioSource> source_;
};

}  // namespace ss
