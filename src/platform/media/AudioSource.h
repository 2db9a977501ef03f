#pragma once
// Plays sound clips (names of sounds the front end knows). Every play is counted, so headless
// tests can see that a sound was asked for.
#include <string>

#include "platform/core/Component.h"

namespace ss {

using AudioClip = std::string;

class AudioSource : public Component {
 public:
  AudioClip clip;  ///< the source's own clip, for Play()
  float volume = 1;

  /// Plays `c` once on top of anything already playing.
  void PlayOneShot(const AudioClip& c, float volumeScale = 1);
  void Play() { PlayOneShot(clip); }

  int PlayCount() const { return playCount_; }
  const AudioClip& LastClip() const { return lastClip_; }

 private:
  int playCount_ = 0;
  AudioClip lastClip_;
};

}  // namespace ss
