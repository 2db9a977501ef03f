#include "round/BucketPace.h"

#include "equations/NumberChooser.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "presentation/MovingCamera.h"
#include "settings/GrownUpSettings.h"

namespace ss {

namespace {
// A bucket group sinks through the world at this speed (NumberChooser) while the camera rises.
constexpr float kGroupSink = 0.2f;
}  // namespace

void BucketPace::OnStart() {
  pace = static_cast<float>(GrownUpSettings::Get(GetEngine().Store(), setting::kBubbleSpeed, &Logger())) / 100.0f;
}

void BucketPace::OnFrame() {
  if (pace >= 1) return;
  const auto* camera = Object().Get<MovingCamera>();
  const float approach = (camera ? camera->speed : 0) + kGroupSink;
  // Lifting each group by the part of its approach that is taken away.
  const float lift = (1 - pace) * approach * DeltaTime();
  for (const auto& o : GetScene().Objects())
    if (o->tag == "BubblePar" && o->ActiveInHierarchy() && !o->Removed()) {
      const auto* chooser = o->Get<NumberChooser>();
      if (!chooser || !chooser->held) o->Translate({0, lift, 0});
    }
}

}  // namespace ss
