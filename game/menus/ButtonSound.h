#pragma once
// The click that menu buttons make. One per scene: the first to come into existence registers
// itself, a later one in the same scene removes its own object. Nothing keeps it across scene
// loads, so every scene whose buttons click holds its own.
#include <set>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioSource.h"

namespace ss {

class ButtonSound : public Component {
 public:
  AudioClip buttonSound = "click";

  /// The registered instance, or null when none is registered or its object is gone.
  static ButtonSound* Instance() { return _instance.Get(); }
  /// Plays the click once on this object's audio source, on top of anything already playing.
  void PlaySound();
  /// What every menu button does before it acts: the scene's click, or, in a scene without a
  /// ButtonSound, one log line per scene name and no sound.
  static void Click(Scene& scene);
  /// Back to the state of a program that has just started (ResetProgramState).
  static void ResetRun() {
    _instance = {};
    warned_.clear();
  }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  static inline Ref<ButtonSound> _instance;
  /// Scene names already logged for having no ButtonSound: one line per name and program run.
  static inline std::set<std::string> warned_;
  Ref<AudioSource> clickSource;
};

}  // namespace ss
