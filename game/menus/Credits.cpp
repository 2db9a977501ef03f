/*
 * Plays the click first, then asks for the menu scene.
 */
#include "menus/Credits.h"

#include "menus/ButtonSound.h"
#include "platform/core/Engine.h"

namespace ss {

void Credits::BackToMenu() {
  ButtonSound::Click(GetScene());
  GetEngine().LoadScene("Menu");
}

}  // namespace ss
