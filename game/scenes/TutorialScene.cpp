#include "scenes/TutorialScene.h"

#include <memory>
#include <string>

#include "equations/EquationController.h"
#include "learning/Operation.h"
#include "menus/ButtonSound.h"
#include "menus/PauseMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Translate.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Button.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "platform/physics/Collider.h"
#include "presentation/MouseMove.h"
#include "presentation/MovingCamera.h"
#include "presentation/Paints.h"
#include "presentation/PlatformTweenIn.h"
#include "presentation/TrailFeedback.h"
#include "presentation/TweenSpriteRenderer.h"
#include "round/PlayerShoot.h"
#include "scenes/MenuLayout.h"
#include "scenes/ShootingTemplates.h"
#include "scenes/Templates.h"
#include "scenes/Ui.h"
#include "settings/GlobalVariables.h"
#include "settings/ReadAloud.h"
#include "tutorial/TutorialController.h"

namespace ss {

namespace {

// The screen from top to bottom (the view is 5.625 x 10 units, origin at its centre): the home
// button, the title and the score; the equation board; the play area, where the brush, the
// enemies and the buckets meet; the instruction panel, whose controls stay above the strip that
// the house banner may cover.
constexpr float kTopBarY = 4.5f;
constexpr float kBoardY = 3.4f;
constexpr Vec2 kPanelCentre{0, -2.75f};
constexpr Vec2 kPanelSize{5.45f, 3.3f};
constexpr Vec2 kLastPanelCentre{0, -0.85f};
constexpr Vec2 kLastPanelSize{5.45f, 6.9f};
constexpr Vec3 kPlayerStart{0, 0.6f, 0};
// The brush is steered no lower than this: its bristles (1 unit below its centre) stay above the
// panel, whatever the finger or the mouse does there.
constexpr float kLowestBrushY = kPanelCentre.y + kPanelSize.y / 2 + 1.0f;
// Enemies cross just below the board (the top pair) and just above the panel (the bottom pair).
constexpr float kSpawnX = 3.5f;
constexpr Vec2 kEnemySpawns[] = {{-kSpawnX, 2.25f}, {kSpawnX, 1.8f}, {-kSpawnX, -0.25f}, {kSpawnX, -0.6f}};
// A group that reaches the panel's top edge untouched is replaced.
constexpr float kThresholdY = -1.35f;
// Bucket groups pop up just under the board, as in the round, so none slides in behind it and
// the score.
constexpr float kBubbleSpawnY = kBoardY - kBoardHeight / 2 - 0.85f;

// The background: pieces ride with the rising camera and slide down it, 21.17 apart, so each
// piece is that long. The first one the routine places stands above the view and a second one,
// placed here, fills the view until the stream reaches it.
constexpr float kPieceLength = 21.17f;
constexpr float kFirstPieceY = 15.8f;
constexpr unsigned kSky = 0xe9f5ff;  // the background tiles' own top and bottom colour

// Panels draw over everything the game moves about; the board and top bar never meet them.
constexpr int kPanelRaise = 45;
constexpr int kPictureOrder = 22;

TextLabel& LabelOf(GameObject& o) { return *o.Get<TextLabel>(); }

/// The sum the panels show, in the operation that the board above them shows (where several
/// flags are set, the board shows the last one, and so does this); addition when none is set,
/// which is what the tutorial then practises.
struct PracticeSum {
  int a, b, answer;
  const char* op;
  int rightAt;  ///< which of the last panel's three buckets holds the answer: never the middle one alone
};
PracticeSum SumOfTheBoard() {
  if (Globals::opDiv) return {12, 4, 3, OperationSymbol(Operation::Div), 0};
  if (Globals::opMult) return {3, 4, 12, OperationSymbol(Operation::Mul), 2};
  if (Globals::opSub) return {7, 4, 3, OperationSymbol(Operation::Sub), 2};
  return {3, 4, 7, OperationSymbol(Operation::Add), 0};
}

SpriteDisplay& Picture(GameObject& parent, const std::string& name, const std::string& asset, const std::string& paint,
                       Vec2 at, Vec2 size, int order = kPictureOrder) {
  GameObject& o = parent.AddChild(name);
  o.localPosition = {at.x, at.y, 0};
  auto& s = o.Add<SpriteDisplay>();
  s.sprite = {asset, paint};
  s.size = size;
  s.space = Space::Screen;
  s.sortingOrder = order;
  return s;
}

TextLabel& Words(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, Vec2 at,
                 float size, float wrap = 0, Color color = ui::kInk) {
  TextLabel& l = LabelOf(ui::MakeLabel(scene, &parent, name, text, at, size, color));
  l.wrapWidth = wrap;
  return l;
}

/// A word in a picture, bold and outlined so it stands out from the card.
TextLabel& Shout(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, Vec2 at,
                 float size, Color color) {
  TextLabel& l = Words(scene, parent, name, text, at, size, 0, color);
  l.bold = true;
  l.outline = ui::kInk;
  return l;
}

/// The hero brush with a face, as the player sees it in the game.
GameObject& BrushPicture(GameObject& parent, const std::string& name, Vec2 at, float height,
                         const std::string& face = "face_default", const std::string& brush = "brush_rainbow") {
  GameObject& o = Picture(parent, name, brush, "", at, {height / 2, height}, kPictureOrder + 1).Object();
  Picture(o, "Face", face, "", {0, height * 0.19f}, {height * 0.36f, height * 0.36f}, kPictureOrder + 2);
  return o;
}

/// A paint bucket with a number on it.
GameObject& BucketPicture(Scene& scene, GameObject& parent, const std::string& name, Vec2 at, float size, int paint,
                          const std::string& number) {
  GameObject& o =
      Picture(parent, name, "bucket_medium", PaintString(paint), at, {size, size}, kPictureOrder + 1).Object();
  // On the medium bucket's plate (centred 7/200 of the sprite below its middle).
  TextLabel& n = Words(scene, o, "Number", number, {0, -size * 0.035f}, size * 0.42f);
  n.bold = true;
  return o;
}

/// A card with a heading, a picture on the left and a few words on the right; `picture` fills
/// the left part, whose centre is its origin (about 2 x 2.2 units).
struct PanelParts {
  GameObject& panel;
  GameObject& picture;
};
PanelParts Panel(Scene& scene, const std::string& name, const std::string& heading, const std::string& text) {
  GameObject& panel = ui::MakePanel(scene, nullptr, name, kPanelCentre, kPanelSize);
  panel.Get<SpriteDisplay>()->sprite = {"tutorial_panel", ""};
  TextLabel& h = Words(scene, panel, "Heading", heading, {0, 1.14f}, 0.46f);
  h.bold = true;
  GameObject& picture = panel.AddChild("Picture");
  picture.localPosition = {-1.42f, -0.28f, 0};
  if (!text.empty()) Words(scene, panel, "Text", text, {1.08f, 0.2f}, 0.36f, 2.65f);
  return {panel, picture};
}

/// The big button that moves on to the next panel.
void NextButton(Scene& scene, GameObject& panel, std::function<void()> onClick) {
  ui::MakeButton(scene, &panel, "Next", "Next", {1.12f, -0.98f}, {2.35f, 0.86f}, menu::kGreen, std::move(onClick),
                 "icon_play");
}

/// Every panel grows into view the first time it is shown, and starts hidden but the first.
void Finish(GameObject& panel, bool shown) {
  menu::Raise(panel, kPanelRaise);
  auto& pop = panel.Add<PlatformTweenIn>();
  pop.TweenInCurve = AnimationCurve{{0.0f, 0.3f}, {0.16f, 1.08f}, {0.26f, 0.96f}, {0.32f, 1.0f}};
  pop.SpriteObject = panel.Handle();
  panel.SetActive(shown);
}

// ---- The seven panels. ----

GameObject& SteerPanel(Scene& scene, TutorialController& tutorial) {
  auto [panel, pic] = Panel(scene, "Panel0", "Move your brush", "Move the mouse, or slide your finger on the screen.");
  BrushPicture(pic, "Brush", {0, 0.35f}, 1.45f);
  Picture(pic, "Swipe", "tutorial_swipe", "", {0, -0.72f}, {1.9f, 0.76f});
  Picture(pic, "Finger", "tutorial_finger", "", {0.05f, -0.72f}, {0.6f, 0.78f}, kPictureOrder + 3);
  NextButton(scene, panel, [&tutorial] { tutorial.SecondPanelTime(); });
  return panel;
}

GameObject& ShootPanel(Scene& scene, TutorialController& tutorial) {
  auto [panel, pic] =
      Panel(scene, "Panel1", "Splat the erasers!", "Your brush shoots paint. Each hit gives you a star!");
  BrushPicture(pic, "Brush", {-0.45f, -0.55f}, 1.2f);
  Picture(pic, "Drop1", "bullet", PaintString(0), {-0.45f, 0.28f}, {0.22f, 0.31f});
  Picture(pic, "Drop2", "bullet", PaintString(0), {-0.45f, 0.62f}, {0.22f, 0.31f});
  Picture(pic, "Splat", "splat", "", {-0.3f, 0.78f}, {0.9f, 0.9f}).tint = PaintColor(0);
  Picture(pic, "Eraser", "eraser", "", {-0.3f, 0.8f}, {0.9f, 0.6f}, kPictureOrder + 1);
  Shout(scene, pic, "Plus", "+1", {0.55f, 0.2f}, 0.55f, Color::Hex(0xffd166));
  NextButton(scene, panel, [&tutorial] { tutorial.ThirdPanelTime(); });
  return panel;
}

GameObject& BumpPanel(Scene& scene, TutorialController& tutorial) {
  auto [panel, pic] = Panel(scene, "Panel2", "Watch out!", "Now they come low. Keep away from them!");
  BrushPicture(pic, "Brush", {-0.5f, -0.25f}, 1.45f, "face_pain");
  GameObject& eraser = Picture(pic, "Eraser", "eraser", "", {0.42f, -0.45f}, {0.95f, 0.63f}).Object();
  eraser.localScale = {-1, 1, 1};  // coming from the right, facing the brush
  Picture(pic, "Bump", "sparkle", "", {0.0f, 0.2f}, {0.45f, 0.45f}, kPictureOrder + 3);
  Shout(scene, pic, "Minus", "-3", {0.5f, 0.55f}, 0.55f, Color::Hex(0xff5a5a));
  NextButton(scene, panel, [&tutorial] { tutorial.FourthPanelTime(); });
  return panel;
}

GameObject& BucketPanel(Scene& scene, TutorialController& tutorial) {
  auto [panel, pic] = Panel(scene, "Panel3", "Paint buckets", "Each bucket has a number. Touch it with your brush!");
  BucketPicture(scene, pic, "Bucket", {-0.2f, 0.3f}, 1.35f, 1, "5");
  BrushPicture(pic, "Brush", {0.62f, -0.5f}, 1.15f);
  NextButton(scene, panel, [&tutorial] { tutorial.FifthPanelTime(); });
  return panel;
}

GameObject& TouchPanel(Scene& scene, TutorialController& tutorial) {
  auto [panel, pic] = Panel(scene, "Panel4", "Here they come!", "Touch a bucket with your brush.");
  BucketPicture(scene, pic, "Bucket0", {-0.68f, 0.55f}, 0.72f, 0, "2");
  BucketPicture(scene, pic, "Bucket1", {0.0f, 0.55f}, 0.72f, 3, "5");
  BucketPicture(scene, pic, "Bucket2", {0.68f, 0.55f}, 0.72f, 5, "7");
  Picture(pic, "Arrow", "tutorial_arrow", "", {0.0f, -0.15f}, {0.45f, 0.45f});
  BrushPicture(pic, "Brush", {0.0f, -0.8f}, 0.85f);
  // The first bucket touched moves on by itself; a child who cannot reach one moves on here,
  // and then a later touch changes no panel.
  NextButton(scene, panel, [&tutorial] { tutorial.BubbleMessage(); });
  return panel;
}

GameObject& BoardPanel(Scene& scene, TutorialController& tutorial, const PracticeSum& sum) {
  GameObject& panel = Panel(scene, "Panel5", "Make a sum", "").panel;
  // The board in small, filled in: number, number, answer.
  GameObject& board = panel.AddChild("Board");
  board.localPosition = {0, 0.25f, 0};
  Picture(board, "Sign", "board", "", {0, 0}, {4.6f, 1.15f});
  const std::string slots[] = {std::to_string(sum.a), sum.op, std::to_string(sum.b), "=", std::to_string(sum.answer)};
  const char* names[] = {"One", "Op", "Two", "Equals", "Answer"};
  for (int i = 0; i < 5; ++i) {
    const float x = -1.56f + 0.78f * static_cast<float>(i);
    const std::string name = names[i];
    if (i % 2 == 0) {
      Picture(board, "Slot" + name, "slot", "", {x, 0}, {0.8f, 0.8f}, kPictureOrder + 1);
      Words(scene, board, "N" + name, slots[i], {x, 0}, 0.56f).bold = true;
    } else {
      Shout(scene, board, name, slots[i], {x, 0}, 0.62f, ui::kWhite);
    }
  }
  Words(scene, panel, "Text", "A number, a number, then the answer!", {-1.3f, -0.93f}, 0.33f, 2.3f);
  NextButton(scene, panel, [&tutorial] { tutorial.SeventhPanelTime(); });
  return panel;
}

GameObject& AnswerPanel(Scene& scene, PauseMenu& pauseMenu, TutorialController& tutorial, const PracticeSum& sum) {
  GameObject& panel = ui::MakePanel(scene, nullptr, "Panel6", kLastPanelCentre, kLastPanelSize);
  panel.Get<SpriteDisplay>()->sprite = {"tutorial_card", ""};
  Words(scene, panel, "Heading", "The answer", {0, 2.95f}, 0.5f).bold = true;

  // 3 + 4 = ?, and the box of the answer, which fades green or red when a bucket is tapped.
  const std::string question = std::to_string(sum.a) + " " + sum.op + " " + std::to_string(sum.b) + " =";
  Words(scene, panel, "Sum", question, {-0.55f, 2.02f}, 0.7f).bold = true;
  SpriteDisplay& splat = Picture(panel, "Splat", "splat", "", {1.25f, 2.02f}, {1.35f, 1.35f});
  SpriteDisplay& box = Picture(panel, "AnswerBox", "slot", "", {1.25f, 2.02f}, {0.9f, 0.9f}, kPictureOrder + 1);
  TextLabel& answer = Words(scene, box.Object(), "Answer", "?", {0, 0}, 0.6f);
  answer.bold = true;
  auto& green = box.Object().Add<TweenSpriteRenderer>();
  green.targetSpriteRenderer = RefOf(&box);
  green.targetHandle = RefOf(&splat);
  green.targetColor = PaintColor(kGreenPaint);
  auto& red = splat.Object().Add<TweenSpriteRenderer>();
  red.targetSpriteRenderer = RefOf(&splat);
  red.targetHandle = RefOf(&box);
  red.targetColor = PaintColor(kRedPaint);

  Words(scene, panel, "Text", "Which bucket is the answer? Tap it!", {0, 1.05f}, 0.36f, 4.7f);
  TextLabel& feedback = Words(scene, panel, "Feedback", "", {0, -1.35f}, 0.36f, 4.7f);
  feedback.bold = true;

  struct Choice {
    int value;
    int paint;
  };
  const Choice choices[] = {{sum.answer - 1, 0}, {sum.answer, 3}, {sum.answer + 1, 5}};
  // The right one (choices[1]) stands where the sum says, the others in order around it.
  const int order[3][3] = {{1, 0, 2}, {0, 1, 2}, {0, 2, 1}};
  auto starGiven = std::make_shared<bool>(false);
  for (int i = 0; i < 3; ++i) {
    const Choice c = choices[order[sum.rightAt][i]];
    const std::string n = std::to_string(c.value);
    GameObject& bucket = BucketPicture(scene, panel, "Button.Answer" + n,
                                       {-1.65f + 1.65f * static_cast<float>(i), -0.1f}, 1.45f, c.paint, n);
    auto& b = bucket.Add<Button>();
    b.size = {1.45f, 1.45f};
    b.space = Space::Screen;
    b.sortingOrder = 50;
    const bool right = c.value == sum.answer;
    TweenSpriteRenderer& fade = right ? green : red;
    b.onClick = [&scene, &fade, &answer, &feedback, &tutorial, starGiven, right, n] {
      ButtonSound::Click(scene);
      if (right && !*starGiven) {
        *starGiven = true;
        tutorial.ChangeScore(1);  // the star the text promises
      }
      fade.DoTheThing();
      answer.text = right ? n : "?";
      feedback.text = right ? Tr("Yes! Right answers give you stars.") : Tr("Not this one. Try again!");
      ReadAloud(scene.GetEngine(), feedback.text);
      feedback.color = right ? Color::Hex(0x17743d) : Color::Hex(0xc62828);  // both over 4.5:1 on the card
    };
  }

  ui::MakeButton(
      scene, &panel, "Play", "Play", {-1.3f, -2.5f}, {2.4f, 1.0f}, menu::kGreen,
      [&pauseMenu] { pauseMenu.StartGame(); }, "icon_play");
  ui::MakeButton(
      scene, &panel, "Menu", "Menu", {1.3f, -2.5f}, {2.4f, 1.0f}, menu::kPurple,
      [&pauseMenu] { pauseMenu.BackToMainMenu(); }, "icon_home");
  return panel;
}

}  // namespace

void BuildTutorialScene(Scene& scene) {
  GameObject& cam = ui::MakeCamera(scene, Color::Hex(kSky));
  cam.Add<MovingCamera>();
  cam.Add<AudioSource>();
  auto& tutorial = cam.Add<TutorialController>();
  auto& board = cam.Add<EquationController>();
  auto& feedback = cam.Add<TrailFeedback>();
  menu::MakeButtonSound(scene);
  menu::MakeKeyboardFocus(scene);
  GameObject& logic = scene.CreateObject("Tutorial");
  auto& pauseMenu = logic.Add<PauseMenu>();

  // The character, steered and shooting as in the round.
  GameObject& player = BuildCharacter(scene, &cam);
  player.localPosition = kPlayerStart;
  player.Get<MouseMove>()->lowestViewY = kLowestBrushY;
  AddShooting(scene, player);

  // The background: a world-fixed spawn point, pieces and enemies riding with the camera.
  GameObject& bgPos = scene.CreateObject("BackgroundSpawn");
  bgPos.localPosition = {0, kFirstPieceY, 0};
  tutorial.bgTemplate = BackgroundPieceTemplate(kPieceLength);
  scene.Spawn(tutorial.bgTemplate, {0, kFirstPieceY - kPieceLength, 0}, 0, &cam);

  GameObject& spawns = cam.AddChild("EnemySpawns");
  for (const Vec2 at : kEnemySpawns) {
    GameObject& p = spawns.AddChild("EnemySpawn" + std::to_string(tutorial.enemySpawns.size()));
    p.localPosition = {at.x, at.y, 0};
    tutorial.enemySpawns.push_back(p.Handle());
  }

  GameObject& bubblePos = cam.AddChild("BubbleSpawn");
  bubblePos.localPosition = {0, kBubbleSpawnY, 0};
  GameObject& threshold = cam.AddChild("Threshold");
  threshold.tag = "Threshold";
  threshold.localPosition = {0, kThresholdY, 0};
  auto& line = threshold.Add<Collider>();
  line.shape = Collider::Shape::Box;
  line.size = {40, 0.4f};
  line.isTrigger = true;

  // The top bar and the board.
  ui::MakeButton(
      scene, nullptr, "Back", "", {-2.3f, kTopBarY}, {0.85f, 0.85f}, menu::kOrange,
      [&pauseMenu] { pauseMenu.BackToMainMenu(); }, "icon_home");
  menu::MakeTitle(scene, nullptr, "Practice", {-0.2f, kTopBarY}, 0.5f);
  GameObject& star = scene.CreateObject("ScoreStar");
  star.localPosition = {1.35f, kTopBarY, 0};
  ui::AddSprite(star, "icon_star", "", {0.62f, 0.62f}, 80, Space::Screen);
  GameObject& scoreText = ui::MakeLabel(scene, nullptr, "Score", "0", {1.75f, kTopBarY - 0.03f}, 0.55f, ui::kWhite);
  LabelOf(scoreText).outline = ui::kInk;
  LabelOf(scoreText).bold = true;
  LabelOf(scoreText).align = TextLabel::Align::Left;
  GameObject& boardObject = BuildEquationBoard(scene, kBoardY);

  const PracticeSum sum = SumOfTheBoard();
  GameObject* panels[] = {&SteerPanel(scene, tutorial),       &ShootPanel(scene, tutorial),
                          &BumpPanel(scene, tutorial),        &BucketPanel(scene, tutorial),
                          &TouchPanel(scene, tutorial),       &BoardPanel(scene, tutorial, sum),
                          &AnswerPanel(scene, pauseMenu, tutorial, sum)};
  for (int i = 0; i < 7; ++i) {
    Finish(*panels[i], i == 0);
    tutorial.panelNumber.push_back(panels[i]->Handle());
  }

  tutorial.bubblesTemplate = BubbleGroupTemplate();
  tutorial.enemy = EraserTemplate();
  tutorial.scoreDisplay = RefOf(&LabelOf(scoreText));
  tutorial.bgPos = bgPos.Handle();
  tutorial.parent = cam.Handle();
  tutorial.bubblePos = bubblePos.Handle();

  WireAnswerCheck(board, feedback, boardObject, player);

  scene.backAction = [&pauseMenu] { pauseMenu.BackToMainMenu(); };
}

}  // namespace ss
