/*
 * Carries out the main menu's buttons: most load a scene through the engine, while the premium one
 * asks the platform to open a store page. That page's identifier passes IsPackageName before it is
 * joined to the URI, and a rejected identifier and a page that does not open both end at the same
 * card.
 */
#include "menus/MainMenu.h"

#include <string>
#include <string_view>

#include "menus/ButtonSound.h"
#include "menus/WhoIsPlaying.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ss {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The identifier goes into a URI as it stands, so only a plain package name may: no '&', '?',
// '#', '/', spaces or escapes that would change what the store is asked for.
bool MainMenu::IsPackageName(std::string_view id) {
  int parts = 0;
  // True at the beginning and right after a dot, so empty parts fail: "a..b" stops at the second
  // dot, and "a.b." ends with it still true. "a.b1" passes with two parts; "a" fails with one.
  bool atStart = true;
  for (char c : id) {
    if (c == '.') {
      if (atStart) return false;
      atStart = true;
      continue;
    }
    if (atStart ? !IsLetter(c) : !(IsLetter(c) || IsDigit(c) || c == '_')) return false;
    if (atStart) ++parts;
    atStart = false;
  }
  return !atStart && parts >= 2;
}

void MainMenu::StartGame() {
  ButtonSound::Click(GetScene());
  // Play chooses the next scene from the stored profiles, so the grade screen may come only after
  // the profile screen.
  WhoIsPlaying::Play(GetEngine());
}

void MainMenu::HowToPlay() {
  ButtonSound::Click(GetScene());
  GetEngine().LoadScene("Tutorial");
}

void MainMenu::Credits() {
  ButtonSound::Click(GetScene());
  GetEngine().LoadScene("Credits");
}

void MainMenu::GrownUpsCorner() { GetEngine().LoadScene("GrownUps"); }

void MainMenu::PremiumVersion() {
  const std::string& id = GetEngine().Config().premiumPackageId;
  if (!IsPackageName(id)) {
    Logger().Error("PremiumVersion: the premium package id is not a package name; the store page is not opened");
  } else {
    const std::string uri = "market://details?id=" + id;
    UriOpener& opener = GetEngine().Uri();
    if (opener.storeApp && opener.Open(uri)) return;
    Logger().Info("PremiumVersion: this platform cannot open " + uri + "; showing where to find it");
  }
  if (GameObject* card = premiumCard.Get()) card->SetActive(true);
}

}  // namespace ss
