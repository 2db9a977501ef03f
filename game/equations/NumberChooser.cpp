#include "equations/NumberChooser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "equations/EquationController.h"
#include "learning/FactReview.h"
#include "learning/PracticeRound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Random.h"
#include "platform/media/TextLabel.h"
#include "round/BubbleController.h"
#include "settings/GlobalVariables.h"

namespace ss {

namespace {

/// Redraws `value` until `admits` holds. False when kMaxRedraws redraws found nothing admissible:
/// the caller then gives the bubble up instead of looping for ever.
template <class Draw, class Admits>
bool Settle(int& value, const Draw& draw, const Admits& admits) {
  for (int redraws = 0; !admits(value); ++redraws) {
    if (redraws == NumberChooser::kMaxRedraws) return false;
    value = draw();
  }
  return true;
}

/// A first draw, then redraws from the same source until admissible.
template <class Draw, class Admits>
bool DrawUntil(int& value, const Draw& draw, const Admits& admits) {
  value = draw();
  return Settle(value, draw, admits);
}

/// The equation state holds its numbers as decimal text; absent reads as 0. The board only
/// ever writes integers there, so a text that does not parse is logged and read as 0.
int ReadNumber(const std::optional<std::string>& text, Log& log) {
  if (!text) return 0;
  int value = 0;
  const char* end = text->data() + text->size();
  const auto [ptr, ec] = std::from_chars(text->data(), end, value);
  if (ec != std::errc{} || ptr != end) {
    log.Error("NumberChooser: the equation holds \"" + *text + "\", which is not a number; reading 0");
    return 0;
  }
  return value;
}

/// An element at a uniformly drawn position (a value listed twice is twice as likely).
/// The list must not be empty.
int PickFrom(Random& r, const std::vector<int>& list) {
  return list[static_cast<std::size_t>(r.Range(0, static_cast<int>(list.size())))];
}

/// Sums and products are taken in 64 bits, so a stray huge operand cannot overflow; the game's
/// own numbers are all small.
int Narrow(std::int64_t v) { return static_cast<int>(v); }

}  // namespace

void NumberChooser::OnCreate() {
  if (EquationController::answerTime)
    DrawAnswers();
  else
    DrawNumbers();
  // A hidden bubble can neither be touched nor cross the threshold line, so a group with none
  // showing would hold the half-built sum for ever (and a round in its ending phase with it).
  // The sum cannot be finished from here: it is dropped and this group starts a new one. The
  // bubbles given up on the way are part of that one line.
  if (!AnyVisible() && EquationController::Pending()) {
    Logger().Error("NumberChooser: no number can follow " + EquationController::firstNumber.value_or("") +
                   "; the sum is dropped and a new one begins");
    givenUp_ = {};
    EquationController::ClearEquation();
    for (int b = 0; b < 3; ++b) EnableBubble(b);
    DrawNumbers();
  }
  ReportGiveUps();
}

void NumberChooser::ChooseNumbers() {
  DrawNumbers();
  ReportGiveUps();
}

void NumberChooser::ChooseAnswers() {
  DrawAnswers();
  ReportGiveUps();
}

bool NumberChooser::AnyVisible() const {
  for (std::size_t b = 0; b < Object().ChildCount(); ++b)
    if (Object().Child(b).ActiveSelf()) return true;
  return false;
}

void NumberChooser::OnStart() { speed = 0.2f; }

void NumberChooser::OnFrame() {
  if (!held) Object().Translate(Vec3{0, -1, 0} * DeltaTime() * speed);
}

void NumberChooser::DrawNumbers() {
  const bool secondStage = EquationController::firstNumber.has_value();
  const int p = ReadNumber(EquationController::firstNumber, Logger());
  // The practice plan, or else a missed fact due for review, takes the stage over (grown-ups'
  // settings, both off by default).
  if (GameObject* cam = FindWithTag("MainCamera")) {
    if (auto* plan = cam->Get<PracticeRound>())
      if (const auto n = plan->StageNumber(secondStage, p)) {
        OfferOne(*n);
        return;
      }
    if (auto* review = cam->Get<FactReview>())
      if (const auto n = review->StageNumber(secondStage, p)) {
        OfferOne(*n);
        return;
      }
  }
  if (Globals::opAdd) AddNumbers(secondStage, p);
  if (Globals::opSub) SubNumbers(secondStage, p);
  if (Globals::opMult) MultNumbers(secondStage);
  if (Globals::opDiv) DivNumbers(secondStage, p);
}

void NumberChooser::OfferOne(int value) {
  Blank(kLeft);
  Blank(kRight);
  EnableBubble(kMiddle);
  Label(kMiddle, value);
  if (Globals::opAdd) SetSizes(Globals::minAdd, Globals::maxAdd, BucketState::Medium);
  if (Globals::opSub) SetSizes(Globals::minSub, Globals::maxSub, BucketState::Medium);
  if (Globals::opMult) SetSizes(Globals::minMult, Globals::maxMult, BucketState::Small);
  if (Globals::opDiv) SetSizes(Globals::minDiv, Globals::maxDiv, BucketState::Small);
}

void NumberChooser::AddNumbers(bool secondStage, int p) {
  Random& r = Rand();
  bool ok = false;
  const auto draw = [&r] { return r.Range(Globals::minAdd, Globals::maxAdd); };
  // The sum may not pass the limit once the first operand is known.
  const auto fits = [&](int n) { return !secondStage || std::int64_t{p} + n <= Globals::limit; };

  ok = DrawUntil(firstNum, draw, fits);
  Offer(kLeft, ok, firstNum);
  ok = DrawUntil(secondNum, draw, [&](int n) { return n != firstNum && fits(n); });
  Offer(kMiddle, ok, secondNum);
  ok = DrawUntil(thirdNum, draw, [&](int n) { return n != firstNum && n != secondNum && fits(n); });
  Offer(kRight, ok, thirdNum);
  SetSizes(Globals::minAdd, Globals::maxAdd, BucketState::Medium);
}

void NumberChooser::SubNumbers(bool secondStage, int p) {
  Random& r = Rand();
  bool ok = false;
  // A first operand is never 0 or 1, so first draws start at 2; the second operand may be
  // anything down to minSub, so its redraws widen the range.
  const auto first = [&r] { return r.Range(2, Globals::maxSub); };
  const auto wide = [&r] { return r.Range(Globals::minSub, Globals::maxSub); };
  const auto atMostP = [&](int n) { return n <= p; };

  firstNum = first();
  ok = !secondStage || Settle(firstNum, wide, atMostP);
  Offer(kLeft, ok, firstNum);

  ok = DrawUntil(secondNum, first, [&](int n) { return n != firstNum; });
  if (ok && secondStage) ok = Settle(secondNum, wide, [&](int n) { return n != firstNum && atMostP(n); });
  Offer(kMiddle, ok, secondNum);

  ok = DrawUntil(thirdNum, first, [&](int n) { return n != secondNum && n != firstNum; });
  if (ok && secondStage)
    ok = Settle(thirdNum, wide, [&](int n) { return n != firstNum && n != secondNum && atMostP(n); });
  Offer(kRight, ok, thirdNum);

  SetSizes(Globals::minSub, Globals::maxSub, BucketState::Medium);
}

void NumberChooser::MultNumbers(bool secondStage) {
  Random& r = Rand();
  bool ok = false;
  if (!secondStage) {
    const auto draw = [&r] { return r.Range(Globals::minMult, Globals::maxMult); };
    firstNum = draw();
    Label(kLeft, firstNum);
    ok = DrawUntil(secondNum, draw, [&](int n) { return n != firstNum; });
    Offer(kMiddle, ok, secondNum);
    ok = DrawUntil(thirdNum, draw, [&](int n) { return n != firstNum && n != secondNum; });
    Offer(kRight, ok, thirdNum);
  } else {
    // Two bubbles, each a second factor from the grade's list; the first one drawn goes right.
    const std::vector<int>& list = Globals::multipliers;
    const auto pick = [&] { return PickFrom(r, list); };
    const bool firstOk = !list.empty();
    if (firstOk) firstNum = pick();
    const bool secondOk = firstOk && DrawUntil(secondNum, pick, [&](int n) { return n != firstNum; });
    Blank(kMiddle);
    Offer(kRight, firstOk, firstNum);
    Offer(kLeft, secondOk, secondNum);
  }
  SetSizes(Globals::minMult, Globals::maxMult, BucketState::Small);
}

void NumberChooser::DivNumbers(bool secondStage, int p) {
  Random& r = Rand();
  bool ok = false;
  if (Globals::grade == 3) {
    if (!secondStage) {
      // Even dividends only, so the divisor 2 never leaves a remainder.
      const auto even = [&r] { return 2 * r.Range(0, 21); };
      firstNum = even();
      Label(kLeft, firstNum);
      ok = DrawUntil(secondNum, even, [&](int n) { return n != firstNum; });
      Offer(kMiddle, ok, secondNum);
      ok = DrawUntil(thirdNum, even, [&](int n) { return n != secondNum && n != firstNum; });
      Offer(kRight, ok, thirdNum);
    } else {
      firstNum = 2;
      Blank(kLeft);
      Blank(kRight);
      Label(kMiddle, 2);
    }
  } else if (Globals::grade == 4) {
    if (!secondStage) {
      // A dividend is a product of two listed factors, so it always has a listed divisor.
      const std::vector<int>& list = Globals::divisors;
      const auto product = [&] {
        const int a = PickFrom(r, list);
        const int b = PickFrom(r, list);
        return Narrow(std::int64_t{a} * b);
      };
      const bool any = !list.empty();
      ok = any && DrawUntil(firstNum, product, [](int n) { return n != 1; });
      Offer(kLeft, ok, firstNum);
      ok = any && DrawUntil(secondNum, product, [&](int n) { return n != 1 && n != firstNum; });
      Offer(kMiddle, ok, secondNum);
      ok = any && DrawUntil(thirdNum, product, [&](int n) { return n != firstNum && n != 1 && n != secondNum; });
      Offer(kRight, ok, thirdNum);
    } else {
      // Two divisors of the dividend. The left one also keeps the quotient within the times
      // tables (12 is the tables' bound, not maxDiv); the right one only has to differ.
      const std::vector<int> f = Factor(p);
      const auto pick = [&] { return PickFrom(r, f); };
      const bool any = !f.empty();
      ok = any && DrawUntil(firstNum, pick, [&](int n) { return n <= 12 && p / n <= 12; });
      Offer(kLeft, ok, firstNum);
      ok = any && DrawUntil(secondNum, pick, [&](int n) { return n <= 12 && n != firstNum; });
      Offer(kRight, ok, secondNum);
      Blank(kMiddle);
    }
  }
  SetSizes(Globals::minDiv, Globals::maxDiv, BucketState::Small);
}

void NumberChooser::DrawAnswers() {
  Random& r = Rand();
  // Whether each candidate (right answer first) found an admissible value.
  std::array<bool, 3> found{true, true, true};
  const auto nearAnswer = [&](int lo, int hi) {
    return [&r, this, lo, hi] { return Narrow(std::int64_t{answer} + r.Range(lo, hi)); };
  };
  // Addition and subtraction miss by a few, never below 0; addition never by 3 above.
  const auto nearNonNegative = [&](int lo, int hi) {
    answer = EquationController::calculateAnswer;
    firstNum = answer;
    const auto draw = nearAnswer(lo, hi);
    found[1] = DrawUntil(secondNum, draw, [&](int n) { return n >= 0 && n != firstNum; });
    found[2] = DrawUntil(thirdNum, draw, [&](int n) { return n >= 0 && n != secondNum && n != firstNum; });
  };
  if (Globals::opAdd) nearNonNegative(-3, 3);
  if (Globals::opSub) nearNonNegative(-3, 4);
  if (Globals::opMult) {
    answer = EquationController::calculateAnswer;
    EnableBubble(kMiddle);
    firstNum = answer;
    // Neighbouring entries of the second factor's times table, at least 1.
    const int b = ReadNumber(EquationController::firstNumber, Logger());
    const int a = ReadNumber(EquationController::secondNumber, Logger());
    const auto draw = [&] { return Narrow(std::int64_t{a} * (std::int64_t{b} + r.Range(-2, 3))); };
    found[1] = DrawUntil(secondNum, draw, [&](int n) { return n >= 1 && n != firstNum; });
    found[2] = DrawUntil(thirdNum, draw, [&](int n) { return n != secondNum && n >= 1 && n != firstNum; });
  }
  if (Globals::opDiv) {
    answer = EquationController::calculateAnswer;
    EnableBubble(kLeft);
    EnableBubble(kRight);
    firstNum = answer;
    // No lower bound: a quotient of 0 or 1 may have a negative near miss.
    const auto draw = nearAnswer(-2, 3);
    found[1] = DrawUntil(secondNum, draw, [&](int n) { return n != firstNum; });
    found[2] = DrawUntil(thirdNum, draw, [&](int n) { return n != secondNum && n != firstNum; });
  }

  answers = {firstNum, secondNum, thirdNum};
  // Every order equally likely, so the right answer sits on each bubble a third of the time.
  for (int i = 0; i < 3; ++i) {
    const int j = r.Range(i, 3);
    std::swap(answers[static_cast<std::size_t>(i)], answers[static_cast<std::size_t>(j)]);
    std::swap(found[static_cast<std::size_t>(i)], found[static_cast<std::size_t>(j)]);
  }
  for (int b = 0; b < 3; ++b) {
    if (!found[static_cast<std::size_t>(b)]) {
      GiveUp(b);
    } else if (TextLabel* label = LabelOf(b)) {
      label->text = ShownNumber(answers[static_cast<std::size_t>(b)]);
    }
  }
}

std::vector<int> NumberChooser::Factor(int number) {
  std::vector<int> result;
  if (number < 1) return result;  // also keeps the square root away from negative numbers
  const int s = static_cast<int>(std::sqrt(static_cast<float>(number)));
  for (int i = 1; i <= s; ++i) {
    if (number % i != 0) continue;
    result.push_back(i);
    if (number / i != i) result.push_back(number / i);
  }
  return result;
}

void NumberChooser::DisableBubble(int num) {
  if (num >= 0 && static_cast<std::size_t>(num) < Object().ChildCount())
    Object().Child(static_cast<std::size_t>(num)).SetActive(false);
}

void NumberChooser::EnableBubble(int num) {
  if (num >= 0 && static_cast<std::size_t>(num) < Object().ChildCount())
    Object().Child(static_cast<std::size_t>(num)).SetActive(true);
}

TextLabel* NumberChooser::LabelOf(int bubble) const {
  switch (bubble) {
    case kLeft: return leftText.Get();
    case kMiddle: return middleText.Get();
    case kRight: return rightText.Get();
    default: return nullptr;
  }
}

void NumberChooser::Label(int bubble, int value) {
  if (TextLabel* label = LabelOf(bubble)) label->text = ShownNumber(value);
  labelled_[static_cast<std::size_t>(bubble)] = true;
  shown_[static_cast<std::size_t>(bubble)] = value;
}

void NumberChooser::Offer(int bubble, bool found, int value) {
  if (found)
    Label(bubble, value);
  else
    GiveUp(bubble);
}

void NumberChooser::Blank(int bubble) {
  if (TextLabel* label = LabelOf(bubble)) label->text.clear();
  labelled_[static_cast<std::size_t>(bubble)] = false;
  DisableBubble(bubble);
}

void NumberChooser::GiveUp(int bubble) {
  givenUp_[static_cast<std::size_t>(bubble)] = true;
  Blank(bubble);
}

void NumberChooser::ReportGiveUps() {
  static constexpr const char* kNames[] = {"left", "middle", "right"};
  for (int b = 0; b < 3; ++b)
    if (std::exchange(givenUp_[static_cast<std::size_t>(b)], false))
      Logger().Error(std::string("NumberChooser: no admissible number for the ") + kNames[b] + " bubble after " +
                     std::to_string(kMaxRedraws) + " redraws; bubble hidden");
}

void NumberChooser::SetSizes(int min, int max, BucketState otherwise) {
  const int t1 = max / 3;
  const int t2 = (2 * max) / 3;
  for (int b = 0; b < 3; ++b) {
    if (!std::exchange(labelled_[static_cast<std::size_t>(b)], false)) continue;
    TextLabel* label = LabelOf(b);
    GameObject* bubble = label ? label->Object().Parent() : nullptr;
    if (!bubble || !bubble->ActiveSelf()) continue;  // a hidden bubble keeps its class
    BubbleController* controller = bubble->Get<BubbleController>();
    if (!controller) continue;
    const int n = shown_[static_cast<std::size_t>(b)];
    BucketState size = otherwise;
    if (min <= n && n <= t1)
      size = BucketState::Small;
    else if (t1 <= n && n <= t2)
      size = BucketState::Medium;
    else if (t2 <= n && n <= max)
      size = BucketState::Large;
    controller->state = size;
  }
}

}  // namespace ss
