#include "scenes/LearningExtras.h"

#include "equations/EquationController.h"
#include "learning/AnswerRecorder.h"
#include "learning/CorrectionCard.h"
#include "learning/FactReview.h"
#include "learning/PracticeRound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "round/BucketPace.h"
#include "round/GameController.h"
#include "round/RelaxedRound.h"
#include "scenes/Ui.h"

namespace ss {

namespace {
// Above the brush, where the child looks when the answer bucket lands, and well below the board.
// Drawn under the buckets (sorting order 5), so a falling bucket is never hidden, and over the
// paint splats (3). Bullets share its order and, spawned later, fly over it.
constexpr float kCardY = 0.55f;
constexpr int kCardOrder = 4;
}  // namespace

void AddLearningExtras(Scene& scene, GameObject& camera, EquationController& board) {
  auto& card = camera.Add<CorrectionCard>();
  GameObject& layer = scene.CreateObject("AnswerCard");
  layer.localPosition = {0, kCardY, 0};
  ui::AddSprite(layer, "answer_card", "", {4.4f, 1.32f}, kCardOrder, Space::Screen);
  GameObject& text = ui::MakeLabel(scene, &layer, "Equation", "", {0, 0.03f}, 0.78f);
  text.Get<TextLabel>()->bold = true;
  text.Get<TextLabel>()->sortingOrder = kCardOrder;
  GameObject& tick = layer.AddChild("Tick");
  tick.localPosition = {1.55f, 0, 0};
  ui::AddSprite(tick, "card_tick", "", {0.8f, 0.8f}, kCardOrder, Space::Screen);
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
  auto& review = camera.Add<FactReview>();
  board.judged.push_back([&review](const Judgement& j) { review.Judged(j); });
  auto& plan = camera.Add<PracticeRound>();
  board.judged.push_back([&plan](const Judgement& j) { plan.Judged(j); });
  board.letPass.push_back([&plan](const Judgement& j) { plan.LetPass(j); });
}

}  // namespace ss
