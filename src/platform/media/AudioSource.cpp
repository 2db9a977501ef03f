/*
 * Counts and records each request first, then passes it on only if there is an audio output, a
 * clip name and a master volume above zero.
 */
#include "platform/media/AudioSource.h"

#include "platform/core/Engine.h"
#include "platform/media/AudioOut.h"

namespace ss {

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  ++playCount_;
  lastClip_ = c;
  const float master = GetEngine().soundVolume;
  if (AudioOut* out = GetEngine().audio; out && !c.empty() && master > 0) out->Play(c, volume * volumeScale * master);
}

}  // namespace ss
