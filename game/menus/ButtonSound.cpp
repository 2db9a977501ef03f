/*
 * Registers one click player per scene and plays its sound for the menu buttons, which go through
 * the static Click. Creation settles which instance is registered, and the audio source is looked
 * up at start or at the first press, whichever comes first.
 */
#include "menus/ButtonSound.h"

#include <set>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace ss {

void ButtonSound::OnCreate() {
  // Null once the earlier scene's object is gone, so the next scene's instance can register.
  ButtonSound* registered = _instance.Get();
  if (registered && registered != this) {
    Remove(Object());
    return;
  }
  _instance = RefOf(this);
}

void ButtonSound::OnStart() { clickSource = RefOf(Object().Get<AudioSource>()); }

void ButtonSound::PlaySound() {
  // A button pressed in a scene's very first frame is handled before any start hook has run.
  if (!clickSource) clickSource = RefOf(Object().Get<AudioSource>());
  if (AudioSource* source = clickSource.Get()) {
    source->PlayOneShot(buttonSound, 1.0f);
    return;
  }
  Logger().Error("ButtonSound: object '" + Object().name + "' has no AudioSource; no click");
}

void ButtonSound::Click(Scene& scene) {
  if (ButtonSound* sound = Instance()) {
    sound->PlaySound();
    return;
  }
  // insert reports true only for a name not yet in the set.
  if (warned_.insert(scene.Name()).second)
    scene.GetEngine().GetLog().Error("ButtonSound: scene '" + scene.Name() +
                                     "' has no ButtonSound; its buttons act without a click");
}

}  // namespace ss
