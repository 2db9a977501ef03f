/*
 * Draws one paint index for a group of bubbles and uses it for everything the group shows and
 * gives. OnStart spreads the outer bubbles, looks up the player's trails, draws the index and
 * dresses each bucket by its bubble's size. ChangeTrail later hands that index to the player and
 * to Globals::colourChosenNum, which the next group's draw reads to avoid a repeat.
 */
#include "presentation/ColourPicker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/media/Camera.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TrailEmitter.h"
#include "presentation/Paints.h"
#include "round/BubbleController.h"
#include "settings/GlobalVariables.h"

namespace ss {

void ColourPicker::OnStart() {
  SetDistance();
  GameObject* player = FindWithTag("Player");
  // Slot i takes the player's child i + 1, so child 0 is skipped; slots without a matching child
  // stay as they were.
  for (std::size_t i = 0; i < trail.size(); ++i)
    if (player && i + 1 < player->ChildCount()) trail[i] = player->Child(i + 1).RefTo<TrailEmitter>();
  const int n = static_cast<int>(colours.size());
  colourNum = Rand().Range(0, n);
  // Redraws until the index differs from the carried one: with four colours and 2 carried, 0, 1 or
  // 3 remains. With a single colour the loop could never end, hence n > 1.
  if (Globals::colourChosenNum != kRainbow && n > 1)
    while (colourNum == Globals::colourChosenNum) colourNum = Rand().Range(0, n);
  // A list shorter than the drawn index gives an empty sprite instead of a read past its end.
  const auto pick = [this](const std::vector<Sprite>& list) {
    return static_cast<std::size_t>(colourNum) < list.size() ? list[static_cast<std::size_t>(colourNum)] : Sprite{};
  };
  for (auto& ref : sprites) {
    SpriteDisplay* display = ref.Get();
    GameObject* bubble = display ? display->Object().Parent() : nullptr;
    BubbleController* bc = bubble ? bubble->Get<BubbleController>() : nullptr;
    if (!bc) continue;
    GameObject& o = display->Object();
    const Vec3 p = o.Position();
    switch (bc->state) {
      case BucketState::Small:
        display->sprite = pick(smallBuckets);
        o.SetPosition({p.x, p.y + 0.282f, p.z});
        break;
      case BucketState::Medium:
        display->sprite = pick(medBuckets);
        break;
      case BucketState::Large:
        display->sprite = pick(largeBuckets);
        o.SetPosition({p.x, p.y + 0.093f, p.z});
        break;
    }
  }
}

void ColourPicker::SetDistance() {
  const Camera* cam = Camera::Main(GetScene());
  // Half the view's width in world units: an aspect of 0.5 and a size of 5 give 2.5, which puts
  // the outer bubbles at -1.85 and 1.85.
  const float h = Camera::Aspect() * (cam ? cam->orthographicSize : 5.0f);
  auto place = [](Ref<SpriteDisplay>& ref, float x) {
    if (SpriteDisplay* d = ref.Get())
      if (GameObject* bubble = d->Object().Parent()) bubble->SetPosition({x, bubble->Position().y, 0});
  };
  if (sprites.size() > 2) {
    place(sprites[0], 0.65f - h);
    place(sprites[2], h - 0.65f);
  }
}

void ColourPicker::ChangeTrail() {
  Globals::colourChosenNum = colourNum;
  if (GameObject* player = FindWithTag("Player"))
    if (auto* s = player->Get<SpriteDisplay>(); s && static_cast<std::size_t>(colourNum) < brushes.size())
      s->sprite = brushes[static_cast<std::size_t>(colourNum)];
  // Switches the other trails off as well as the matching one on, so the previous paint stops.
  for (std::size_t i = 0; i < trail.size(); ++i)
    if (TrailEmitter* e = trail[i].Get()) e->emitting = static_cast<int>(i) == colourNum;
}

}  // namespace ss
