/*
 * Builds the round's character and equation board, and makes templates: functions that fill in an
 * object handed to them. A template captures its parameters by value, so it can be stored and run
 * after the function that made it has returned. The bubble group hands its number chooser and
 * colour picker references to the labels and sprites it creates. WireAnswerCheck connects the
 * finished board and character to the controllers by child index, so the order in which children
 * are added matters.
 */
#include "scenes/Templates.h"

#include <array>
#include <string>

#include "equations/EquationController.h"
#include "equations/NumberChooser.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "platform/media/TrailEmitter.h"
#include "platform/physics/Collider.h"
#include "presentation/AnswerMark.h"
#include "presentation/BackgroundScrolling.h"
#include "presentation/Burst.h"
#include "presentation/ColourPicker.h"
#include "presentation/ExpressionChanger.h"
#include "presentation/KeySteer.h"
#include "presentation/MouseMove.h"
#include "presentation/Paints.h"
#include "presentation/PlateLabel.h"
#include "presentation/PlatformTweenIn.h"
#include "presentation/TrailFeedback.h"
#include "round/AnswerReach.h"
#include "round/BubbleController.h"
#include "round/PlayerController.h"
#include "scenes/Ui.h"

namespace ss {

namespace {

constexpr unsigned kRainbowTrail = 0xffc94d;
// The background art's width over its height (its viewBox).
constexpr float kTileAspect = 540.0f / 1720.0f;

// The bucket sprites are drawn on 200 x 200 with the label plate where the art puts it: its
// centre's height and its inner size (inside the outline), turned into world units here.
constexpr float kBucketSize = 1.55f;
constexpr PlateLabel::Plate PlateOf(float centreY, float width, float height) {
  constexpr float unit = kBucketSize / 200.0f;
  return {(100.0f - centreY) * unit, width * unit, height * unit};
}
// The order is large, medium, small; the bubble template uses index 1 as the medium plate.
constexpr std::array<PlateLabel::Plate, 3> kPlates{PlateOf(108, 122, 62),    // large
                                                   PlateOf(107, 98.8f, 52.8f),  // medium
                                                   PlateOf(112, 87.5f, 47.5f)};  // small

}  // namespace

GameObject& BuildCharacter(Scene& scene, GameObject* parent) {
  GameObject& player = parent ? parent->AddChild("Player") : scene.CreateObject("Player");
  player.tag = "Player";
  ui::AddSprite(player, "brush_rainbow", "", {1.0f, 2.0f}, 10);
  player.Add<AudioSource>();
  auto& animator = player.Add<Animator>();
  // A hit: the brush flushes red and shakes.
  animator.clips["Hit"].keys = {{0.0f, Color::Hex(0xff8080), 1.0f, {0, 0}},
                                {0.08f, Color::Hex(0xff5050), 1.12f, {0.12f, 0}},
                                {0.16f, Color::Hex(0xff8080), 1.05f, {-0.12f, 0}},
                                {0.24f, Color::Hex(0xffb0b0), 1.0f, {0.06f, 0}},
                                {0.4f, Color::White(), 1.0f, {0, 0}}};
  player.Add<MouseMove>();
  player.Add<KeySteer>();
  player.Add<PlayerController>();
  // The collision category is left at its default, which the enemies' mask includes; another
  // category would need that mask changed too.
  auto& body = player.Add<Collider>();
  body.radius = 0.5f;
  body.offset = {0, -0.35f};

  // This must stay the character's first child: AddShooting takes child 0 as the place where
  // bullets start.
  GameObject& muzzle = player.AddChild("Muzzle");
  muzzle.localPosition = {0, 1.0f, 0};
  // One trail for each paint plus the rainbow one at index kRainbow, hence the <=. The rainbow
  // trail alone emits at first, matching the rainbow brush the character starts with.
  for (int i = 0; i <= kRainbow; ++i) {
    GameObject& t = player.AddChild("Trail" + std::to_string(i));
    t.localPosition = {0, -0.9f, 0};
    auto& trail = t.Add<TrailEmitter>();
    trail.color = i == kRainbow ? Color::Hex(kRainbowTrail) : PaintColor(i);
    trail.width = 0.42f;
    trail.lifetime = 0.9f;
    trail.emitting = i == kRainbow;
  }
  GameObject& face = player.AddChild("Face");
  face.localPosition = {0, 0.38f, 0};
  ui::AddSprite(face, "face_default", "", {0.72f, 0.72f}, 11);
  face.Add<ExpressionChanger>();
  GameObject& glow = player.AddChild("Sparkle");
  glow.localPosition = {0.34f, 0.95f, 0};
  ui::AddSprite(glow, "sparkle", "", {0.32f, 0.32f}, 12);
  return player;
}

Template BubbleGroupTemplate() {
  return [](GameObject& group) {
    group.name = "BubbleGroup";
    group.tag = "BubblePar";
    auto& chooser = group.Add<NumberChooser>();
    group.Add<AnswerReach>();
    auto& picker = group.Add<ColourPicker>();
    picker.colours.assign(kGroupPaints, Color::White());
    // The three bucket lists are filled in step, so one index means the same paint in each size.
    for (int i = 0; i < kGroupPaints; ++i) {
      const std::string paint = PaintString(i);
      picker.smallBuckets.push_back({"bucket_small", paint});
      picker.medBuckets.push_back({"bucket_medium", paint});
      picker.largeBuckets.push_back({"bucket_large", paint});
    }
    // Paint brushes take indices 0 to kRainbow - 1, and the rainbow brush follows at index
    // kRainbow, the same numbering as the character's trails.
    for (int i = 0; i < kRainbow; ++i) picker.brushes.push_back({"brush", PaintString(i)});
    picker.brushes.push_back({"brush_rainbow", ""});
    const char* names[] = {"Left", "Middle", "Right"};
    const BucketState classes[] = {BucketState::Medium, BucketState::Large, BucketState::Medium};
    for (int i = 0; i < 3; ++i) {
      GameObject& bubble = group.AddChild(names[i]);
      bubble.tag = "Bubble";
      // Gives x = -1.9, 0 and 1.9. With a collider radius of 0.62, neighbours keep a gap of 1.9 -
      // 1.24 = 0.66.
      bubble.localPosition = {static_cast<float>(i - 1) * 1.9f, 0, 0};
      auto& bc = bubble.Add<BubbleController>();
      bc.state = classes[i];
      // Each bucket pops into view where the group appears.
      auto& pop = bubble.Add<PlatformTweenIn>();
      // Keys are time and value: the curve starts at 0.35, overshoots to 1.1, dips to 0.96 and
      // must end at 1 so that the bubble rests at its normal size.
      pop.TweenInCurve = AnimationCurve{{0.0f, 0.35f}, {0.14f, 1.1f}, {0.24f, 0.96f}, {0.3f, 1.0f}};
      pop.SpriteObject = bubble.Handle();
      auto& collider = bubble.Add<Collider>();
      collider.radius = 0.62f;
      collider.isTrigger = false;
      GameObject& bucket = bubble.AddChild("Bucket");
      auto& sprite = ui::AddSprite(bucket, "bucket_medium", PaintString(0), {kBucketSize, kBucketSize}, 5);
      // Pushed in the order Left, Middle, Right, so sprites[i] belongs to the bubble named
      // names[i].
      picker.sprites.push_back(RefOf(&sprite));
      GameObject& label = bubble.AddChild("Number");
      // Starts on the medium plate, at (100 - 107) * 0.00775 = about -0.054. PlateLabel gets all
      // three plates and the bucket's sprite as well, so the plates must match the art of each
      // size.
      label.localPosition = {0, kPlates[1].y, 0};
      auto& plate = label.Add<PlateLabel>();
      plate.plates = kPlates;
      plate.bucket = RefOf(&sprite);
      auto& text = label.Add<TextLabel>();
      text.text = std::string("?");  // not a literal assigned in place: GCC 12's false -Wrestrict
      text.size = PlateLabel::FitSize(kPlates[1], 1);
      text.bold = true;
      text.color = ui::kInk;
      text.sortingOrder = 6;
      text.space = Space::World;
      (i == 0 ? chooser.leftText : i == 1 ? chooser.middleText : chooser.rightText) = RefOf(&text);
    }
  };
}

// The argument is the tile's height, and the width follows from the art's shape: a height of 10
// gives a width of about 3.14.
Vec2 BackgroundTileSize(float tile) { return {tile * kTileAspect, tile}; }

namespace {
// Whole tiles that fill a piece exactly, each drawn in the art's own shape (a box of another
// shape would leave bare bands at the sides), as many as stay wider than the view.
int TilesIn(float length) { return std::max(1, static_cast<int>(length * kTileAspect / kBackgroundMinWidth)); }
}  // namespace

// Each tile is drawn taller than its share of the piece by kBackgroundTileOverlap, so neighbours
// overlap instead of just touching. The fixed backdrop takes its size from here too, and both have
// to agree for it to share the pieces' raster.
Vec2 BackgroundPieceTileSize(float length) {
  return BackgroundTileSize(length / static_cast<float>(TilesIn(length)) + kBackgroundTileOverlap);
}

Template BackgroundPieceTemplate(float length) {
  return [length](GameObject& piece) {
    piece.name = "BackgroundPiece";
    piece.Add<BackgroundScrolling>();
    const int tiles = TilesIn(length);
    const float tile = length / static_cast<float>(tiles);
    for (int i = 0; i < tiles; ++i) {
      GameObject& t = piece.AddChild("Tile");
      // Centres the row of tiles on the piece's origin: three tiles in a length of 30 sit at -10,
      // 0 and 10. The spacing leaves out the overlap, so a piece sticks out by half an overlap at
      // each end.
      t.localPosition = {0, -length / 2 + tile * (static_cast<float>(i) + 0.5f), 0};
      ui::AddSprite(t, "background", "", BackgroundPieceTileSize(length), -50);
    }
  };
}

// The paint index colours the burst and also picks the mark: kGreenPaint gets the tick, any other
// index the cross.
Template SprayTemplate(int paint) {
  return [paint](GameObject& root) {
    root.name = "Spray";
    auto& mark = root.Add<AnswerMark>();
    GameObject& spray = root.AddChild("Burst");
    ui::AddSprite(spray, "spray", PaintString(paint), {1.8f, 1.8f}, 30);
    spray.Add<Burst>();
    // Green is right and red is wrong, and a tick and a cross say the same to every eye.
    GameObject& shape = root.AddChild("Mark");
    mark.mark = RefOf(&ui::AddSprite(shape, paint == kGreenPaint ? "mark_right" : "mark_wrong", "", {0.8f, 0.8f}, 31));
  };
}

GameObject& BuildEquationBoard(Scene& scene, float y) {
  GameObject& board = scene.CreateObject("EquationBoard");
  board.localPosition = {0, y, 0};
  ui::AddSprite(board, "board", "", {5.3f, kBoardHeight}, 80, Space::Screen);
  struct Slot {
    const char* name;
    float x;
    bool box;
    const char* text;
  };
  // Child indices 0 to 4 follow this order and WireAnswerCheck relies on them, so a new or moved
  // entry means changing the indices there.
  const Slot slots[] = {{"SlotOne", -1.8f, true, ""},   {"Operation", -0.9f, false, ""}, {"SlotTwo", 0.0f, true, ""},
                        {"Equals", 0.9f, false, "="}, {"SlotThree", 1.8f, true, ""}};
  for (const Slot& s : slots) {
    GameObject& o = board.AddChild(s.name);
    o.localPosition = {s.x, 0, 0};
    // The three number slots get a box at order 81, between the board at 80 and the text at 82.
    // The operation and equals signs stand directly on the board in slightly larger text.
    if (s.box) {
      auto& box = o.Add<SpriteDisplay>();
      box.sprite = {"slot", ""};
      box.size = {0.92f, 0.92f};
      box.space = Space::Screen;
      box.sortingOrder = 81;
    }
    auto& label = o.Add<TextLabel>();
    label.text = s.text;
    label.size = s.box ? 0.62f : 0.7f;
    label.bold = true;
    label.space = Space::Screen;
    label.sortingOrder = 82;
    // The signs in the numbers' ink, without an outline: an outline runs the two dots of ":" (the
    // division sign of many schools) together into an "8".
    label.color = ui::kInk;
  }
  return board;
}

// Expects a board from BuildEquationBoard, where each of the five children carries a TextLabel.
// Index 3 is skipped because it is the fixed equals sign.
void WireAnswerCheck(EquationController& board, TrailFeedback& feedback, GameObject& boardObject, GameObject& player) {
  board.slotOne = RefOf(boardObject.Child(0).Get<TextLabel>());
  board.operation = RefOf(boardObject.Child(1).Get<TextLabel>());
  board.slotTwo = RefOf(boardObject.Child(2).Get<TextLabel>());
  board.slotThree = RefOf(boardObject.Child(4).Get<TextLabel>());
  board.player = player.Handle();

  feedback.player = player.Handle();
  // Right and wrong differ in the paint alone; SprayTemplate derives the tick or cross from it.
  feedback.sprayGreen = SprayTemplate(kGreenPaint);
  feedback.sprayRed = SprayTemplate(kRedPaint);
  feedback.greenBrush = {"brush", PaintString(kGreenPaint)};
  feedback.redBrush = {"brush", PaintString(kRedPaint)};
}

}  // namespace ss
