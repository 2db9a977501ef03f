#include "scenes/RoundScene.h"

#include "equations/EquationController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "platform/media/TrailEmitter.h"
#include "platform/physics/Collider.h"
#include "presentation/FillerBackdrop.h"
#include "presentation/MovingCamera.h"
#include "presentation/Paints.h"
#include "presentation/TrailFeedback.h"
#include "round/GameController.h"
#include "round/TimerFlash.h"
#include "scenes/LearningExtras.h"
#include "scenes/RoundExtras.h"
#include "scenes/Templates.h"
#include "scenes/Ui.h"

namespace ss {

namespace {
// Background pieces come every 8.6 s, each 34.18 higher in the world, while they slide down and
// the camera rises at 2.45 units per second: neighbours then stand 34.18 + 8.6 * 2.45 apart, and
// pieces of that length meet without a gap. The first one starts filling the view from the top.
// A piece lives 20 s, so after about a minute the lowest one goes while still in view: a steady
// backdrop of the same paper lies behind them and shows there. Pieces and backdrop are opaque and
// cover the view, so the camera fills nothing (opaque copies are what software drawing does fast).
constexpr float kPieceLength = 34.18f + 8.6f * 2.45f;
constexpr float kFirstPieceY = 21.0f;
constexpr float kBoardY = 3.55f;

TextLabel& Label(GameObject& o) { return *o.Get<TextLabel>(); }
}  // namespace

void BuildRoundScene(Scene& scene) {
  GameObject& cam = ui::MakeCamera(scene, Color{0, 0, 0, 0});
  cam.Add<MovingCamera>();
  cam.Add<AudioSource>();
  auto& round = cam.Add<GameController>();
  auto& board = cam.Add<EquationController>();
  auto& feedback = cam.Add<TrailFeedback>();

  GameObject& player = BuildCharacter(scene, &cam);
  player.localPosition = {0, -2.6f, 0};

  // Background: a world-fixed parent and spawn point, so the pieces scroll past the rising camera.
  GameObject& background = scene.CreateObject("Background");
  GameObject& backdrop = scene.CreateObject("Backdrop");
  // Fixed to the view, in the pieces' own tile box (taller than the view, and in the art's shape
  // wider too), so that it is drawn from the raster the pieces already have.
  ui::AddSprite(backdrop, "background", "", BackgroundPieceTileSize(kPieceLength), -60, Space::Screen);
  auto& filler = backdrop.Add<FillerBackdrop>();
  filler.pieces = background.Handle();
  // Where neighbours meet, their tiles' overlap covers the seam.
  filler.pieceLength = kPieceLength + kBackgroundTileOverlap;
  GameObject& bgPos = scene.CreateObject("BackgroundSpawn");
  bgPos.localPosition = {0, kFirstPieceY, 0};

  // Bubble groups pop up just under the board (the tallest bucket, a large one with its handle,
  // reaches 0.8 above its bubble) and sink towards the character: none slides in behind the
  // board and the score.
  GameObject& bubblePos = cam.AddChild("BubbleSpawn");
  bubblePos.localPosition = {0, kBoardY - kBoardHeight / 2 - 0.85f, 0};

  // The threshold line: below the character, where a missed group leaves the view.
  GameObject& threshold = cam.AddChild("Threshold");
  threshold.tag = "Threshold";
  threshold.localPosition = {0, -5.9f, 0};
  auto& line = threshold.Add<Collider>();
  line.shape = Collider::Shape::Box;
  line.size = {40, 0.4f};
  line.isTrigger = true;

  // The head-up display.
  GameObject& boardObject = BuildEquationBoard(scene, kBoardY);
  GameObject& scoreIcon = scene.CreateObject("ScoreStar");
  scoreIcon.localPosition = {-2.35f, 4.5f, 0};
  ui::AddSprite(scoreIcon, "icon_star", "", {0.7f, 0.7f}, 80, Space::Screen);
  GameObject& scoreText = ui::MakeLabel(scene, nullptr, "Score", "0", {-1.55f, 4.47f}, 0.6f, ui::kWhite);
  Label(scoreText).outline = ui::kInk;
  Label(scoreText).bold = true;
  Label(scoreText).align = TextLabel::Align::Left;
  GameObject& clock = scene.CreateObject("TimeClock");
  clock.localPosition = {0.2f, 4.5f, 0};
  ui::AddSprite(clock, "icon_clock", "", {0.7f, 0.7f}, 80, Space::Screen);
  GameObject& timeText = ui::MakeLabel(scene, nullptr, "Time", "0", {0.65f, 4.47f}, 0.6f, ui::kWhite);
  Label(timeText).outline = ui::kInk;
  Label(timeText).bold = true;
  Label(timeText).align = TextLabel::Align::Left;
  auto& flash = timeText.Add<Animator>();
  flash.clips["Hit"].keys = {{0.0f, Color::White(), 1.0f, {}},
                             {0.1f, Color::Hex(0xff4040), 1.35f, {}},
                             {0.3f, Color::Hex(0xff4040), 1.2f, {}},
                             {0.5f, Color::White(), 1.0f, {}}};
  timeText.Add<TimerFlash>();
  // Shown under the board when the time is up with a sum half built.
  GameObject& finish = ui::MakeLabel(scene, nullptr, "Finish", "Finish your sum!", {0, 2.5f}, 0.5f, Color::Hex(0xffd166));
  Label(finish).outline = ui::kInk;
  Label(finish).bold = true;
  finish.SetActive(false);

  round.bgTemplate = BackgroundPieceTemplate(kPieceLength);
  round.bubblesTemplate = BubbleGroupTemplate();
  round.scoreDisplay = RefOf(&Label(scoreText));
  round.timeDisplay = RefOf(&Label(timeText));
  round.finishMessage = RefOf(&Label(finish));
  round.bgPos = bgPos.Handle();
  round.bubblePos = bubblePos.Handle();
  round.parent = background.Handle();

  WireAnswerCheck(board, feedback, boardObject, player);

  AddRoundExtras(scene, cam, player);
  AddLearningExtras(scene, cam, board);
}

}  // namespace ss
