#pragma once
// The labeller of a bubble group: when the group is spawned it writes the numbers of the next
// missing piece of the equation onto its three bubbles (first operand, second operand, or the
// candidate answers), hides the bubbles a stage does not use and gives each labelled bubble its
// size class. Then the group sinks towards the character.
//
// Layout it relies on: this component sits on the group's object; children 0, 1 and 2 are the
// left, middle and right bubble, each with a BubbleController; each label is a child of its bubble.
// Every draw comes from the engine's game generator in a fixed order, so a seed gives the same
// round.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class TextLabel;
enum class BucketState;

class NumberChooser : public Component {
 public:
  // Set where the scene is built: the number labels of the left, middle and right bubble.
  Ref<TextLabel> leftText;
  Ref<TextLabel> middleText;
  Ref<TextLabel> rightText;
  /// Held where it is (a group that waits to be chosen): it sinks no more.
  bool held = false;

  /// Labels the bubbles for the first- or second-operand stage of the chosen operation, hides
  /// the bubbles the stage does not use and sets the size class of every labelled, visible one.
  /// With no operation chosen it draws nothing and leaves labels and classes alone.
  void ChooseNumbers();
  /// Offers `value` alone, on the middle bubble, hiding the other two: a fact brought back for
  /// review (the round camera's FactReview says when). Size class as the stage would give it.
  void OfferOne(int value);
  /// Puts the right answer (EquationController::calculateAnswer) and two near misses on the
  /// bubbles in a random order, re-showing the bubbles an earlier stage hid for this operation.
  /// Size classes stay as the template gives them.
  void ChooseAnswers();
  /// Every positive divisor of `number`, as pairs (i, number / i) for i up to its square root:
  /// 12 gives 1, 12, 2, 6, 3, 4. Empty below 1.
  static std::vector<int> Factor(int number);
  /// Hides the bubble at child position `num` (0 to 2): it is not drawn and cannot be touched.
  void DisableBubble(int num);
  /// Shows the bubble at child position `num` again.
  void EnableBubble(int num);

  /// How many redraws an admissibility loop may take before it gives up on a bubble, which is
  /// then hidden with an error line rather than the spawn looping for ever. With the grade
  /// presets the rarest admissible value still has a chance of 1 in 19 per draw, so the loop
  /// never comes near this; only a preset that admits too few values reaches it.
  static constexpr int kMaxRedraws = 10000;

 protected:
  /// Dispatches on the equation state: answers once both operands are chosen, numbers otherwise.
  /// When the pending sum leaves no bubble to show, the sum is dropped (one error line) and the
  /// group is labelled for a new first number instead, so every group can be touched.
  void OnCreate() override;
  void OnStart() override;
  /// Sinks along the group's own down axis at `speed` units per second.
  void OnFrame() override;

 private:
  enum Bubble { kLeft = 0, kMiddle = 1, kRight = 2 };

  void AddNumbers(bool secondStage, int p);
  void SubNumbers(bool secondStage, int p);
  void MultNumbers(bool secondStage);
  void DivNumbers(bool secondStage, int p);

  /// The bubble shows `value` when a draw found it admissible, and is given up otherwise.
  /// Run the draw first, in its own statement: arguments are evaluated in no fixed order.
  void Offer(int bubble, bool found, int value);
  /// Writes `value` into the bubble's label and remembers it for the size classes.
  void Label(int bubble, int value);
  /// Clears the bubble's label and hides the bubble.
  void Blank(int bubble);
  void DrawNumbers();
  void DrawAnswers();
  /// A bubble for which no admissible number turned up: blanked, and logged by ReportGiveUps.
  void GiveUp(int bubble);
  /// One error line per bubble given up since the last report.
  void ReportGiveUps();
  /// Size classes of the bubbles labelled since the last call, from their numbers.
  void SetSizes(int min, int max, BucketState otherwise);
  TextLabel* LabelOf(int bubble) const;
  bool AnyVisible() const;

  int firstNum = 0;
  int secondNum = 0;
  int thirdNum = 0;
  std::array<int, 3> answers{};
  float speed = 0;
  int answer = 0;

  /// Bubbles labelled by the current stage and not yet classed.
  std::array<bool, 3> labelled_{};
  std::array<int, 3> shown_{};
  std::array<bool, 3> givenUp_{};
};

}  // namespace ss
