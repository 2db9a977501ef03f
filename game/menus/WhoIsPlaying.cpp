/*
 * Settles which profile plays before the grade screen loads. Play skips the profile screen when
 * there is nothing to choose or nothing can be kept; otherwise that screen calls Choose or Named,
 * and both select a profile before they load the next scene.
 */
#include "menus/WhoIsPlaying.h"

#include "learning/Profiles.h"
#include "menus/ButtonSound.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "settings/GlobalVariables.h"

namespace ss {

void WhoIsPlaying::Play(Engine& engine) {
  Profiles profiles(engine.Store(), engine.GetLog());
  const auto all = profiles.All();
  // A store that cannot keep a profile plays on as before, unnamed.
  if (all.size() == 1 || !profiles.Usable()) {
    // An unusable store can come with an empty list, so front() is read only when there is an
    // entry; otherwise 0 is chosen.
    profiles.Choose(all.empty() ? 0 : all.front().id);
    engine.LoadScene("GradeChoose");
    return;
  }
  engine.LoadScene("WhoIsPlaying");
}

void WhoIsPlaying::Choose(std::int64_t id) {
  ButtonSound::Click(GetScene());
  Profiles(GetEngine().Store(), Logger()).Choose(id);
  Logger().Info("profiles: " + std::to_string(id) + " plays");
  GetEngine().LoadScene("GradeChoose");
}

void WhoIsPlaying::Named(const std::string& nickname) {
  ButtonSound::Click(GetScene());
  Profiles profiles(GetEngine().Store(), Logger());
  const std::int64_t id = profiles.Add(nickname, 0);
  // Without a new profile nothing is chosen and this screen stays loaded.
  if (id == 0) return;
  profiles.Choose(id);
  GetEngine().LoadScene("GradeChoose");
}

void WhoIsPlaying::Back() {
  ButtonSound::Click(GetScene());
  GetEngine().LoadScene("Menu");
}

}  // namespace ss
