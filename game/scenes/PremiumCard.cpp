/*
 * Builds an inactive dialog with a title, a wrapped text and an OK button, and returns its layer
 * for the caller to activate. The sentence is translated first and filled in afterwards, and the
 * configured package id is added in brackets if MainMenu::IsPackageName accepts it. OK hides the
 * layer without destroying it, so the same card can be shown again.
 */
#include "scenes/PremiumCard.h"

#include <string>

#include "menus/ButtonSound.h"
#include "menus/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Translate.h"
#include "platform/media/Button.h"
#include "platform/media/KeyboardFocus.h"
#include "platform/media/TextLabel.h"
#include "scenes/MenuLayout.h"
#include "scenes/Ui.h"

namespace ss {

GameObject& MakePremiumCard(Scene& scene, KeyboardFocus& focus) {
  menu::Dialog d = menu::MakeDialog(scene, "PremiumCard", {0, 0.3f}, {5.3f, 3.98f});
  GameObject& title = ui::MakeLabel(scene, &d.panel, "Title", "Sum Splash Premium", {0, 1.3f}, 0.46f);
  title.Get<TextLabel>()->bold = true;
  const std::string& id = scene.GetEngine().Config().premiumPackageId;
  // The edition's name stays as the store has it; {1} is the package, when there is one.
  const std::string where = Fill(Tr("The premium edition is on phones and tablets. Search the app store for \"{0}\"{1}."),
                                 {"Sum Splash Premium", MainMenu::IsPackageName(id) ? " (" + id + ")" : ""});
  GameObject& text = ui::MakeLabel(scene, &d.panel, "Text", where, {0, 0.3f}, 0.3f);
  text.Get<TextLabel>()->wrapWidth = 4.4f;
  // The handler outlives the local d, so it captures this reference to the layer object itself;
  // capturing d by reference would dangle.
  GameObject& layer = d.layer;
  GameObject& ok = ui::MakeButton(scene, &d.panel, "CardOK", "OK", {0, -1.05f}, {2.7f, 0.9f}, menu::kGreen,
                                  [&scene, &layer] {
                                    ButtonSound::Click(scene);
                                    layer.SetActive(false);
                                  });
  menu::Raise(layer, menu::kDialogRaise);
  focus.preferred.push_back(ok.RefTo<Button>());
  return layer;
}

}  // namespace ss
