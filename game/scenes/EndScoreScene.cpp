#include "scenes/EndScoreScene.h"

#include <string>

#include "ads/BannerAdScript.h"
#include "ads/InterstitialAd.h"
#include "menus/ButtonSound.h"
#include "learning/Profiles.h"
#include "menus/PauseMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Translate.h"
#include "platform/media/InputField.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "scenes/MenuLayout.h"
#include "scenes/Ui.h"
#include "scores/ScoreTable.h"
#include "scores/Scoring.h"
#include "settings/GlobalVariables.h"

namespace ss {

namespace {

constexpr int kRows = 10;
constexpr float kFirstRowY = 2.6f;
constexpr float kRowStep = 0.48f;
constexpr float kRowX = 1.75f;  // names start at -kRowX, scores end at +kRowX
constexpr float kCardWidth = 4.2f;
constexpr Vec2 kNavButtonSize{2.5f, 0.95f};
// Clear of the banner strip at the bottom.
constexpr float kButtonsY = menu::kBannerTop + 0.1f + kNavButtonSize.y / 2;

TextLabel& Label(GameObject& o) { return *o.Get<TextLabel>(); }

TextLabel& Headline(Scene& scene, GameObject* parent, const std::string& name, const std::string& text, Vec2 at,
                    float size, Color color) {
  TextLabel& l = Label(ui::MakeLabel(scene, parent, name, text, at, size, color));
  l.bold = true;
  l.outline = ui::kInk;
  return l;
}

GameObject& Star(GameObject& parent, const std::string& name, Vec2 at, float size) {
  GameObject& o = parent.AddChild(name);
  o.localPosition = {at.x, at.y, 0};
  auto& s = o.Add<SpriteDisplay>();
  s.sprite = {"icon_star", ""};
  s.tint = Color::Hex(0xffd166);
  s.size = {size, size};
  s.space = Space::Screen;
  s.sortingOrder = 110;
  return o;
}

std::string TableTitle() {
  const ScoreTable::Keys* keys =
      ScoreTable::Select(Globals::grade, Globals::opAdd, Globals::opSub, Globals::opMult, Globals::opDiv);
  if (!keys) return "";
  const std::string grade = std::to_string(keys->grade), operation = Tr(ScoreTable::OperationName(keys->operation));
  // A relaxed round's table is its own, and says so.
  return Fill(Globals::relaxedRound ? Tr("Grade {0} · {1} · relaxed round") : Tr("Grade {0} · {1}"), {grade, operation});
}

}  // namespace

void BuildEndScoreScene(Scene& scene) {
  ui::MakeCamera(scene);
  ui::MakeBackdrop(scene, "menu_background");

  // Start hooks run in creation order: the advert layer is initialised before Scoring may ask it
  // for the advert, even on the first end-score screen of a run.
  GameObject& keeper = scene.CreateObject("Scores");
  keeper.Add<InterstitialAd>();
  Scoring& scoring = keeper.Add<Scoring>();
  scoring.maxNum = kRows - 1;
  scoring.rowNameLimit = 10;  // what fits beside a four-digit score
  scene.CreateObject("Banner").Add<BannerAdScript>();
  menu::MakeButtonSound(scene);
  menu::MakeKeyboardFocus(scene);
  // Its buttons leave the screen; it also saves the round counter if the game quits here, which
  // matters after the counter was reset for an advert.
  auto& pauseMenu = scene.CreateObject("PauseMenu").Add<PauseMenu>();

  // Name entry.
  GameObject& congrats = scene.CreateObject("Congratulation");
  // Between its two stars: a longer word is drawn smaller rather than over them.
  Headline(scene, &congrats, "Text", "Great job!", {0, 3.75f}, 0.85f, Color::Hex(0xffd166)).fit = {3.2f, 0};
  Star(congrats, "StarLeft", {-1.85f, 3.45f}, 0.5f);
  Star(congrats, "StarRight", {1.85f, 3.45f}, 0.5f);

  GameObject& scoreCard = ui::MakePanel(scene, nullptr, "ScoreCard", {0, 1.65f}, {4.2f, 2.5f});
  ui::MakeLabel(scene, &scoreCard, "Caption", "Your score", {0, 0.65f}, 0.5f);
  TextLabel& topText = Headline(scene, &scoreCard, "Score", "0", {0, -0.3f}, 1.4f, Color::Hex(0x06d6a0));

  GameObject& prompt = scene.CreateObject("EnterName");
  Headline(scene, &prompt, "Text", "Type your name", {0, -0.3f}, 0.6f, ui::kWhite);

  GameObject& fieldObject = scene.CreateObject("NameField");
  fieldObject.localPosition = {0, -1.25f, 0};
  auto& field = fieldObject.Add<InputField>();
  field.size = {4.4f, 0.9f};
  field.textSize = 0.5f;
  field.placeholder = Tr("Your name");
  field.characterLimit = 255;  // a stored name holds at most 255 UTF-16 code units
  field.focused = true;        // typing works at once, no tap needed
  // The name this child typed last time, still to be changed; kept as theirs once confirmed.
  Engine& engine = scene.GetEngine();
  const std::int64_t child = Profiles(engine.Store(), engine.GetLog()).Playing();
  if (const auto p = Profiles(engine.Store(), engine.GetLog()).Find(child)) field.SetText(p->endName);
  const auto confirm = [&scoring, &engine, child] {
    scoring.SetName();
    if (child != 0) Profiles(engine.Store(), engine.GetLog()).SetEndName(child, scoring.userName);
  };
  field.onSubmit = confirm;
  // The confirm button lives under the field, so it goes away with it and cannot enter twice.
  ui::MakeButton(scene, &fieldObject, "OK", "OK", {0, -1.3f}, {2.6f, 1.0f}, menu::kGreen,
                 [&scene, confirm] {
                   ButtonSound::Click(scene);
                   confirm();
                 },
                 "icon_play");

  // The table.
  GameObject& heading = scene.CreateObject("HighScores");
  // Clear of the sun in the corner: a longer title is drawn smaller.
  Headline(scene, &heading, "Title", "High scores", {0, 4.35f}, 0.75f, Color::Hex(0xffd166)).fit = {3.6f, 0};
  Headline(scene, &heading, "Table", TableTitle(), {0, 3.7f}, 0.42f, ui::kWhite).fit = {5.0f, 0};

  GameObject& names = scene.CreateObject("NameColumn");
  // A tall card behind the rows, so they read well over the bright backdrop.
  menu::MakeCard(scene, &names, "Card", {0, kFirstRowY - kRowStep * (kRows - 1) / 2}, kCardWidth);
  GameObject& scores = scene.CreateObject("ScoreColumn");
  for (int k = 0; k < kRows; ++k) {
    const float y = kFirstRowY - kRowStep * static_cast<float>(k);
    GameObject& name = ui::MakeLabel(scene, &names, "Row" + std::to_string(k), "", {-kRowX, y}, 0.38f);
    Label(name).align = TextLabel::Align::Left;
    scoring.nameUI[k] = name.Handle();
    GameObject& score = ui::MakeLabel(scene, &scores, "Row" + std::to_string(k), "", {kRowX, y}, 0.38f);
    Label(score).align = TextLabel::Align::Right;
    scoring.scoreUI[k] = score.Handle();
  }

  GameObject& missed = scene.CreateObject("NotInTable");
  Headline(scene, &missed, "Text", "So close! Play again to get in!", {0, kButtonsY + 0.75f}, 0.4f, ui::kWhite);
  scoring.missedText = missed.Handle();
  missed.SetActive(false);
  // Said instead when the table could not be stored: the child did nothing wrong.
  GameObject& notSaved = scene.CreateObject("NotSaved");
  scoring.notSavedScore = RefOf(&Headline(scene, &notSaved, "Score", "", {0, kButtonsY + 1.0f}, 0.46f,
                                          Color::Hex(0x06d6a0)));
  Headline(scene, &notSaved, "Text", "We could not save it this time, sorry!", {0, kButtonsY + 0.58f}, 0.34f,
           ui::kWhite);
  scoring.notSavedText = notSaved.Handle();
  notSaved.SetActive(false);

  // Leaving: shown with the table.
  ui::MakeButton(scene, &heading, "Menu", "Menu", {-1.4f, kButtonsY}, kNavButtonSize, menu::kBlue,
                 [&pauseMenu] { pauseMenu.BackToMainMenu(); }, "icon_home");
  ui::MakeButton(scene, &heading, "PlayAgain", "Again", {1.4f, kButtonsY}, kNavButtonSize, menu::kPink,
                 [&pauseMenu] { pauseMenu.StartGame(); }, "icon_replay");
  scene.backAction = [&pauseMenu] { pauseMenu.BackToMainMenu(); };

  // The new row stands out in a red that still reads at 5.8:1 on the card's cream.
  scoring.newEntryColor = Color::Hex(0xb23a10);
  scoring.nameGroup = names.Handle();
  scoring.scoreGroup = scores.Handle();
  scoring.topText = RefOf(&topText);
  scoring.highText = heading.Handle();
  scoring.enterName = prompt.Handle();
  scoring.congrads = congrats.Handle();
  scoring.inputField = fieldObject.Handle();

  heading.SetActive(false);
  names.SetActive(false);
  scores.SetActive(false);
}

}  // namespace ss
