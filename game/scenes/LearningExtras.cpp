#include "scenes/LearningExtras.h"

#include "equations/EquationController.h"
#include "learning/AnswerRecorder.h"
#include "learning/CorrectionCard.h"
#include "learning/ExplainedCard.h"
#include "learning/FactReview.h"
#include "learning/PracticeRound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "round/BucketPace.h"
#include "round/GameController.h"
#include "round/RelaxedRound.h"
#include "round/WaitingBuckets.h"
#include "scenes/Ui.h"

namespace ss {

namespace {
// Above the brush, where the child looks when the answer bucket lands, and well below the board.
// Drawn over everything of the round (enemies 15, rewards 40) but the board and the score (80 and
// up): the buckets are not on screen while it shows, as the next group comes when it goes.
constexpr float kCardY = 0.55f;
constexpr int kCardOrder = 60;
// The explained card: the panel's shape (4:3), with the equation at its top, the picture under it
// and the related fact at the bottom.
constexpr Vec2 kExplainedSize{4.4f, 3.3f};
constexpr float kPictureY = -0.1f;
constexpr float kFactY = -1.1f;
constexpr int kDots = 144;  // 12 × 12, the largest sum of grade 4
constexpr int kJumpDots = 11;
constexpr int kTicks = 16;
constexpr int kNumbers = 4;

void BuildExplainedCard(Scene& scene, GameObject& layer, CorrectionCard& card) {
  GameObject& explained = layer.AddChild("Explained");
  ui::AddSprite(explained, "panel", "", kExplainedSize, kCardOrder, Space::Screen);
  GameObject& picture = explained.AddChild("Picture");
  picture.localPosition = {0, kPictureY, 0};
  auto& explainer = picture.Add<ExplainedCard>();
  auto piece = [&](const char* name, const char* asset, Vec2 size, int order) -> SpriteDisplay& {
    GameObject& o = picture.AddChild(name);
    auto& s = ui::AddSprite(o, asset, "", size, order, Space::Screen);
    o.SetActive(false);
    return s;
  };
  for (int i = 0; i < kDots; ++i) explainer.dots.push_back(RefOf(&piece("Dot", "dot", {0.2f, 0.2f}, kCardOrder + 2)));
  for (int i = 0; i < kJumpDots; ++i) explainer.jumpDots.push_back(RefOf(&piece("Jump", "dot", {0.09f, 0.09f}, kCardOrder + 2)));
  explainer.line = RefOf(&piece("Line", "line", {3.5f, 0.0875f}, kCardOrder + 1));
  for (int i = 0; i < kTicks; ++i) explainer.ticks.push_back(RefOf(&piece("Tick", "tick", {0.04f, 0.2f}, kCardOrder + 1)));
  for (int i = 0; i < kNumbers; ++i) {
    GameObject& n = ui::MakeLabel(scene, &picture, "Number", "0", {}, 0.34f);
    n.Get<TextLabel>()->sortingOrder = kCardOrder + 3;
    n.SetActive(false);
    explainer.numbers.push_back(n.RefTo<TextLabel>());
  }
  GameObject& jump = ui::MakeLabel(scene, &picture, "JumpText", "+", {}, 0.36f, Color::Hex(0xe63946));
  jump.Get<TextLabel>()->bold = true;
  jump.Get<TextLabel>()->sortingOrder = kCardOrder + 3;
  jump.SetActive(false);
  explainer.jump = jump.RefTo<TextLabel>();
  GameObject& fact = ui::MakeLabel(scene, &explained, "Fact", "", {0, kFactY}, 0.5f);
  fact.Get<TextLabel>()->sortingOrder = kCardOrder + 3;
  explainer.fact = fact.RefTo<TextLabel>();
  explained.SetActive(false);
  card.explained = explained.Handle();
  card.explainer = RefOf(&explainer);
}
}  // namespace

void AddLearningExtras(Scene& scene, GameObject& camera, EquationController& board) {
  auto& card = camera.Add<CorrectionCard>();
  GameObject& layer = scene.CreateObject("AnswerCard");
  layer.localPosition = {0, kCardY, 0};
  card.plain = RefOf(&ui::AddSprite(layer, "answer_card", "", {4.4f, 1.32f}, kCardOrder, Space::Screen));
  GameObject& text = ui::MakeLabel(scene, &layer, "Equation", "", {0, 0.03f}, 0.78f);
  text.Get<TextLabel>()->bold = true;
  text.Get<TextLabel>()->sortingOrder = kCardOrder + 3;
  GameObject& tick = layer.AddChild("Tick");
  tick.localPosition = {1.55f, 0, 0};
  ui::AddSprite(tick, "card_tick", "", {0.8f, 0.8f}, kCardOrder + 1, Space::Screen);
  BuildExplainedCard(scene, layer, card);
  if (GameObject* brush = scene.FindWithTag("Player")) card.character = brush->Handle();
  layer.SetActive(false);

  card.card = layer.Handle();
  card.equation = text.RefTo<TextLabel>();
  card.tick = tick.Handle();
  board.judged.push_back([&card](const Judgement& j) { card.Show(j); });
  // The last sum's correction is seen out before the scores come.
  if (auto* round = camera.Get<GameController>()) round->holdSceneSwitch = [&card] { return card.Correcting(); };

  auto& recorder = camera.Add<AnswerRecorder>();
  board.judged.push_back([&recorder](const Judgement& j) { recorder.Record(j); });
  board.letPass.push_back([&recorder](const Judgement& j) { recorder.Record(j, true); });

  // The grown-ups' round settings; both leave the round as it is by default.
  auto& relaxed = camera.Add<RelaxedRound>();
  for (const auto& o : scene.Objects())
    if (o->name == "TimeClock") relaxed.clock = o->Handle();
  board.judged.push_back([&relaxed](const Judgement& j) { relaxed.Judged(j); });
  camera.Add<BucketPace>();
  // After the camera's rise (MovingCamera, added first), so a waiting group is put back on its line.
  auto& waiting = camera.Add<WaitingBuckets>();
  if (GameObject* brush = scene.FindWithTag("Player")) waiting.character = brush->Handle();
  GameObject& ring = scene.CreateObject("BucketRing");
  ui::AddSprite(ring, "focus_ring_round", "", {1.45f, 1.45f}, 7);  // over the bucket and its number
  ring.SetActive(false);
  waiting.ring = ring.Handle();
  auto& review = camera.Add<FactReview>();
  board.judged.push_back([&review](const Judgement& j) { review.Judged(j); });
  auto& plan = camera.Add<PracticeRound>();
  board.judged.push_back([&plan](const Judgement& j) { plan.Judged(j); });
  board.letPass.push_back([&plan](const Judgement& j) { plan.LetPass(j); });
}

}  // namespace ss
