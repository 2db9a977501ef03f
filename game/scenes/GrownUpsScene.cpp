#include "scenes/GrownUpsScene.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "learning/AnswerRecords.h"
#include "learning/Profiles.h"
#include "menus/ButtonSound.h"
#include "menus/GrownUpsCorner.h"
#include "menus/MainMenu.h"
#include "menus/PauseMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Translate.h"
#include "platform/core/Utf.h"
#include "platform/media/TextLabel.h"
#include "scenes/GrownUpsPages.h"
#include "scenes/MenuLayout.h"
#include "scenes/PremiumCard.h"
#include "scenes/Ui.h"
#include "settings/GlobalVariables.h"

namespace ss {

namespace {
constexpr int kDays = 28;

// The tabs share the row: alike while every text is short, else by the length of their texts (a
// long one, the Ukrainian "Налаштування", would shrink to nothing in a quarter of the row).
template <std::size_t N>
std::vector<float> TabWidths(const char* const (&tabs)[N]) {
  constexpr float kRow = 5.6f;
  constexpr std::size_t kShort = 9, kLeast = 9;  // a narrower pill is drawn lower (it keeps 3:1)
  std::vector<std::size_t> lengths;
  std::size_t longest = 0, sum = 0;
  for (const char* t : tabs) {
    const std::size_t n = CodePoints(Tr(t)).size();
    longest = std::max(longest, n);
    lengths.push_back(std::max(n, kLeast));
    sum += lengths.back();
  }
  std::vector<float> widths;
  for (std::size_t n : lengths)
    widths.push_back(longest <= kShort ? kRow / static_cast<float>(N) : kRow * static_cast<float>(n) / static_cast<float>(sum));
  return widths;
}
}  // namespace

void BuildGrownUpsScene(Scene& scene) {
  ui::MakeCamera(scene);
  menu::MakeButtonSound(scene);
  KeyboardFocus& focus = menu::MakeKeyboardFocus(scene);
  GameObject& logic = scene.CreateObject("GrownUps");
  auto& corner = logic.Add<GrownUpsCorner>();
  logic.Add<PauseMenu>();  // saves the counter if the program quits here
  auto& mainMenu = logic.Add<MainMenu>();  // the premium edition's page
  GameObject& card = MakePremiumCard(scene, focus);
  mainMenu.premiumCard = card.Handle();

  menu::MakeBackButton(scene, [&corner] { corner.BackToMenu(); });
  // Between the back arrow and the child picker: a longer title is drawn smaller.
  menu::MakeTitle(scene, nullptr, "Grown-ups' corner", {-0.05f, 4.32f}, 0.5f).Get<TextLabel>()->fit = {3.0f, 0};

  Engine& engine = scene.GetEngine();
  const AnswerRecords records(engine.Store(), engine.GetLog());
  const Profiles profiles(engine.Store(), engine.GetLog());
  // One child at a time (the one playing, unless the grown-up picked another), or everyone.
  const std::int64_t asked = std::exchange(Globals::cornerChild, -1);
  const std::int64_t child = asked < 0 ? profiles.Playing() : asked > 0 && profiles.Find(asked) ? asked : 0;
  corner.SetShown(child);
  const std::int64_t now = engine.wallClock();
  const std::vector<AnswerRecord> answers = child != 0 ? records.Answers(child) : records.Answers();
  const Summary summary = Summarise(answers, child != 0 ? records.Rounds(child) : records.Rounds(), now, kDays);

  const char* tabs[] = {Mark("Facts"),    Mark("Days"),     Mark("Settings"),
                        Mark("Voice"),    Mark("Practice"), Mark("Children")};
  constexpr int kTabs = static_cast<int>(std::size(tabs));
  const std::vector<float> widths = TabWidths(tabs);
  float left = -2.8f;
  for (int i = 0; i < kTabs; ++i) {
    const float w = widths[static_cast<std::size_t>(i)];
    GameObject& tab = ui::MakeButton(scene, nullptr, std::string("Tab") + tabs[i], tabs[i],
                                     {left + w / 2, 3.35f}, {w - 0.04f, 0.8f}, menu::kBlue,
                                     [&corner, &scene, i] {
                                       ButtonSound::Click(scene);
                                       corner.ShowPage(i);
                                     });
    left += w;
    corner.tabs.push_back(tab.Handle());
    GameObject& page = scene.CreateObject(std::string("Page.") + tabs[i]);
    corner.pages.push_back(page.Handle());
    if (i == 0) BuildFactsPage(scene, page, corner, answers, FactFluency::FromSettings(engine.Store(), &engine.GetLog()));
    if (i == 1) BuildDaysPage(scene, page, summary, now, answers, FactFluency::FromSettings(engine.Store(), &engine.GetLog()));
    if (i == 2)
      BuildSettingsPage(scene, page, corner, [&scene, &mainMenu] {
        ButtonSound::Click(scene);
        mainMenu.PremiumVersion();
      });
    if (i == 3) BuildVoicePage(scene, page, corner);
    if (i == 4) BuildPracticePage(scene, page, corner);
    if (i == 5) BuildChildrenPage(scene, page, corner, profiles.All(), records);
    // Six words share the row: a smaller word than a button's, given its whole slot of the row
    // (a narrow tab is drawn round, and its word may pass the circle's edge).
    if (auto* word = tab.Child(0).Get<TextLabel>()) {
      word->size = 0.26f;
      word->fit = {w - 0.1f, 0};
    }
  }
  BuildChildPicker(scene, corner, profiles.Find(child));

  // Escape closes the premium card, or answers an open question with No, before it leaves.
  scene.backAction = [&corner, &card] {
    if (card.ActiveSelf())
      card.SetActive(false);
    else if (corner.Asked())
      corner.AnswerNo();
    else
      corner.BackToMenu();
  };
}

}  // namespace ss
