#pragma once
// Templates of the shooting and the enemies: the paint bullet, the eraser and the scissors, the
// paint splat and the little reward shown above a hit.
#include <cstdint>

#include "platform/core/Template.h"

namespace ss {

/// Collision categories. Bullets meet only enemies, so they fly through bubbles and the
/// threshold line untouched; enemies meet bullets and the character, whose collider keeps the
/// default category (the bubbles share it, and the enemy's and the bubble's hooks ignore each
/// other).
inline constexpr std::uint16_t kDefaultLayer = 0x0001;
inline constexpr std::uint16_t kBulletLayer = 0x0002;
inline constexpr std::uint16_t kEnemyLayer = 0x0004;

/// A bullet tagged "Bullet": body, small circle, the hit sound as its own clip, a paint drop
/// for every paint colour index 0 to 8.
Template BulletTemplate();

/// The enemies tagged "Enemy", drawn facing right.
Template EraserTemplate();
Template ScissorsTemplate();

/// A white splat, tinted by whoever spawns it, that removes itself after a few seconds.
Template SplatTemplate();

/// A sparkle with "+1", popping up; whoever spawns it removes it.
Template SecTemplate();

class GameObject;
class Scene;

/// Lets the character fire: a PlayerShoot from its muzzle (child 0) into a world-fixed parent.
void AddShooting(Scene& scene, GameObject& player);

}  // namespace ss
