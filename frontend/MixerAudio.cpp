#include "frontend/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "frontend/SoundSynth.h"
#include "frontend/WorkerThreads.h"

namespace ss {

namespace {
constexpr int kChannels = 16;
constexpr int kVoiceChannel = 0;  // reserved: Play never picks it
// The limiter's ceiling, -1.5 dBFS: under the -1 dBFS that leaves room for a device's own
// conversions.
const float kCeiling = std::pow(10.0f, -1.5f / 20);
constexpr float kReleaseSeconds = 0.08f;
}  // namespace

MixerAudio::MixerAudio(Log& log, bool mute) {
  if (mute) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Info(std::string("sound: no sound device (") + SDL_GetError() + "); playing silently");
    return;
  }
  // Short buffers keep a tap's sound close to the tap; changes the device wants are allowed, and
  // the clips are then made in whatever it settled on.
  // Floating point: channels add up without clipping, and the limiter sees the true peaks.
  if (Mix_OpenAudioDevice(44100, AUDIO_F32SYS, 2, 512, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    log.Info(std::string("sound: cannot open the sound device (") + Mix_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Uint16 format = 0;
  if (!Mix_QuerySpec(&rate_, &format, &channels_) || format != AUDIO_F32SYS || channels_ < 1 || rate_ < 1) {
    log.Info("sound: the sound device has an unusable format; playing silently");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  limiter_.release = 1 - std::exp(-1 / (kReleaseSeconds * static_cast<float>(rate_)));
  Mix_ReserveChannels(kVoiceChannel + 1);
  Mix_SetPostMix(&MixerAudio::PostMix, this);
  log.Info("sound: " + std::to_string(rate_) + " Hz, " + std::to_string(channels_) + " channels, 32-bit float");
  open_ = true;
  synthPending_ = true;
  if (kWorkerThreads) synth_ = std::thread([this] { Synthesise(); });
}

void MixerAudio::Synthesise() {
  // Straight into the device's format: the mono samples go as soon as each clip is made.
  for (const auto& name : SoundSynth::Names()) made_.emplace_back(name, std::make_unique<Clip>(Make(name)));
  made_.emplace_back("", std::make_unique<Clip>(Make("")));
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

MixerAudio::Clip MixerAudio::Make(const std::string& name) const { return Make(SoundSynth::Make(name, rate_)); }

MixerAudio::Clip MixerAudio::Make(const std::vector<float>& mono) const {
  Clip clip;
  clip.samples.resize(mono.size() * channels_);
  for (std::size_t i = 0; i < mono.size(); ++i)
    std::fill_n(clip.samples.begin() + i * channels_, channels_, mono[i]);
  // The chunk reads the samples in place; they live as long as the clip.
  clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                 static_cast<Uint32>(clip.samples.size() * sizeof(float)));
  return clip;
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  Ready();
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  for (auto& [name, clip] : clips_) Mix_FreeChunk(clip->chunk);
  if (blip_) Mix_FreeChunk(blip_->chunk);
  if (voice_) Mix_FreeChunk(voice_->chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::Play(const std::string& name, float volume) {
  if (!open_) return;
  Ready();
  auto it = clips_.find(name);
  if (it == clips_.end() && SoundSynth::Known(name)) {
    // An alias: made on first use and kept.
    it = clips_.emplace(name, std::make_unique<Clip>(Make(name))).first;
  }
  Clip* clip = it != clips_.end() ? it->second.get() : blip_.get();
  if (!clip || !clip->chunk) return;
  // The volume belongs to the chunk, so it is right from the first sample mixed.
  Mix_VolumeChunk(clip->chunk, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  Mix_PlayChannel(-1, clip->chunk, 0);  // every channel busy: this one is dropped
}

void MixerAudio::Speak(const std::vector<float>& mono, float volume) {
  if (!open_) return;
  Hush();
  voice_ = std::make_unique<Clip>(Make(mono));
  if (!voice_->chunk) return;
  Mix_VolumeChunk(voice_->chunk, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  Mix_PlayChannel(kVoiceChannel, voice_->chunk, 0);
}

void MixerAudio::Hush() {
  if (!open_ || !voice_) return;
  Mix_HaltChannel(kVoiceChannel);  // returns once the channel lets go of the chunk
  Mix_FreeChunk(voice_->chunk);
  voice_.reset();
}

bool MixerAudio::Speaking() const { return open_ && Mix_Playing(kVoiceChannel) != 0; }

void MixerAudio::PostMix(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<MixerAudio*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float)) / audio->channels_;
  audio->limiter_.Process(reinterpret_cast<float*>(stream), frames, audio->channels_);
}

void MixerAudio::Limiter::Process(float* samples, int frames, int channels) {
  for (int f = 0; f < frames; ++f) {
    float* frame = samples + static_cast<std::ptrdiff_t>(f) * channels;
    float peak = 0;
    for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(frame[c]));
    gain += (1 - gain) * release;
    if (peak * gain > kCeiling) gain = kCeiling / peak;
    for (int c = 0; c < channels; ++c) frame[c] *= gain;
  }
}

void MixerAudio::Pause() {
  if (open_) Mix_Pause(-1);
}

void MixerAudio::Resume() {
  if (open_) Mix_Resume(-1);
}

}  // namespace ss
