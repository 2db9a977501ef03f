#include "presentation/PlateLabel.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "round/BubbleController.h"

namespace ss {

namespace {
// The digits fill this much of the plate's height and width, so the plate's edge shows around
// them on every side.
constexpr float kFillHeight = 0.62f;
constexpr float kFillWidth = 0.88f;
constexpr float kDigitHeight = 0.37f;  // of a line
constexpr float kDigitWidth = 0.4f;    // of a line, bold
}  // namespace

float PlateLabel::FitSize(const Plate& plate, int digits) {
  const float byHeight = plate.height * kFillHeight / kDigitHeight;
  const float byWidth = plate.width * kFillWidth / (kDigitWidth * static_cast<float>(std::max(1, digits)));
  return std::min(byHeight, byWidth);
}

void PlateLabel::OnStart() {
  GameObject& self = Object();
  GameObject* bubble = self.Parent();
  const BubbleController* controller = bubble ? bubble->Get<BubbleController>() : nullptr;
  const SpriteDisplay* sprite = bucket.Get();
  auto* label = self.Get<TextLabel>();
  if (!controller || !sprite || !label) return;
  const auto index = static_cast<std::size_t>(controller->state);
  if (index >= plates.size()) return;
  const Plate& plate = plates[index];
  // In the bubble's own units: the bubble may be popping in (scaled) by now.
  const Vec3 at = sprite->Object().localPosition;
  self.localPosition = {at.x, at.y + plate.y, self.localPosition.z};
  label->size = FitSize(plate, static_cast<int>(label->text.size()));
}

}  // namespace ss
