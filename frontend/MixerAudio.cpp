#include "frontend/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "frontend/SoundSynth.h"
#include "frontend/WorkerThreads.h"
#include "platform/core/Log.h"

namespace ss {

namespace {
// Holds SDL's lock on the device for a scope: the mix is the audio thread's between callbacks.
struct Locked {
  explicit Locked(SDL_AudioDeviceID d) : device(d) { SDL_LockAudioDevice(device); }
  ~Locked() { SDL_UnlockAudioDevice(device); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  SDL_AudioDeviceID device;
};
}  // namespace

MixerAudio::MixerAudio(Log& log, bool mute) {
  if (mute) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Info(std::string("sound: no sound device (") + SDL_GetError() + "); playing silently");
    return;
  }
  // Short buffers keep a tap's sound close to the tap; a rate or channel count the device wants
  // is taken, and the clips are then made in it. Floating point: sounds add up without clipping,
  // and the limiter sees the true peaks (SDL converts for a device that wants another format).
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &MixerAudio::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0 || have.format != AUDIO_F32SYS || have.channels < 1 || have.freq < 1) {
    log.Info(std::string("sound: cannot open the sound device (") + SDL_GetError() + "); playing silently");
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  rate_ = have.freq;
  mix_ = std::make_unique<SoundMix>(rate_, have.channels);
  log.Info("sound: " + std::to_string(rate_) + " Hz, " + std::to_string(have.channels) + " channels, 32-bit float");
  synthPending_ = true;
  if (kWorkerThreads) synth_ = std::thread([this] { Synthesise(); });
  SDL_PauseAudioDevice(device_, 0);
}

void MixerAudio::Synthesise() {
  for (const auto& name : SoundSynth::Names())
    made_.emplace_back(name, std::make_shared<const std::vector<float>>(SoundSynth::Make(name, rate_)));
  made_.emplace_back("", std::make_shared<const std::vector<float>>(SoundSynth::Make("", rate_)));
}

void MixerAudio::Ready() {
  if (!synthPending_) return;
  synthPending_ = false;
  if (synth_.joinable()) synth_.join();
  else Synthesise();
  for (auto& [name, clip] : made_) {
    if (name.empty()) blip_ = std::move(clip);
    else clips_[name] = std::move(clip);
  }
  made_.clear();
}

MixerAudio::~MixerAudio() {
  if (!device_) return;
  if (synth_.joinable()) synth_.join();
  SDL_CloseAudioDevice(device_);  // the callback has returned for good
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::Play(const std::string& name, float volume) {
  if (!device_) return;
  Ready();
  auto it = clips_.find(name);
  if (it == clips_.end() && SoundSynth::Known(name)) {
    // An alias: made on first use and kept.
    it = clips_.emplace(name, std::make_shared<const std::vector<float>>(SoundSynth::Make(name, rate_))).first;
  }
  SoundMix::Samples clip = it != clips_.end() ? it->second : blip_;
  Locked lock(device_);
  mix_->Play(std::move(clip), volume);
}

void MixerAudio::Speak(std::vector<float> mono, float volume, bool after) {
  if (!device_) return;
  auto samples = std::make_shared<const std::vector<float>>(std::move(mono));
  Locked lock(device_);
  mix_->Speak(std::move(samples), volume, after);
}

void MixerAudio::Hush() {
  if (!device_) return;
  Locked lock(device_);
  mix_->Hush();
}

bool MixerAudio::Speaking() const {
  if (!device_) return false;
  Locked lock(device_);
  return mix_->Speaking();
}

void MixerAudio::OutsideVoice(bool speaking) {
  if (!device_ || speaking == outsideVoice_) return;
  outsideVoice_ = speaking;
  Locked lock(device_);
  mix_->OutsideVoice(speaking);
}

void MixerAudio::Fill(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<MixerAudio*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float)) / audio->mix_->Channels();
  audio->mix_->Render(reinterpret_cast<float*>(stream), frames);
}

void MixerAudio::Pause() {
  if (device_) SDL_PauseAudioDevice(device_, 1);
}

void MixerAudio::Resume() {
  if (device_) SDL_PauseAudioDevice(device_, 0);
}

}  // namespace ss
