#include "round/BulletController.h"

#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/physics/Body.h"
#include "settings/GlobalVariables.h"

namespace ss {

void BulletController::OnStart() {
  rb_ = Object().RefTo<Body>();
  // The bullet was spawned with the muzzle's rotation, so its own up is the muzzle's.
  if (Body* body = rb_.Get()) body->velocity = Object().Up() * speed;
  Remove(Object(), lifetime);
  const auto index = static_cast<std::size_t>(Globals::colourChosenNum);
  if (auto* display = Object().GetInChildren<SpriteDisplay>(); display && index < sprites.size())
    display->sprite = sprites[index];
}

}  // namespace ss
