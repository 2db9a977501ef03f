#include "platform/media/AudioSource.h"

#include "platform/core/Engine.h"
#include "platform/media/AudioOut.h"

namespace ss {

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  ++playCount_;
  lastClip_ = c;
  if (AudioOut* out = GetEngine().audio; out && !c.empty()) out->Play(c, volume * volumeScale);
}

}  // namespace ss
