#include "scenes/ShootingTemplates.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "presentation/HitPop.h"
#include "presentation/PaintSplat.h"
#include "presentation/Paints.h"
#include "round/BulletController.h"
#include "round/EnemyController.h"
#include "round/PlayerShoot.h"
#include "scenes/Ui.h"

namespace ss {

namespace {

// Drawing order: splats lie on the wall and drops fly behind the bubbles (neither ever hides a
// number), and both behind the brush; enemies pass in front of the bubbles; the reward is above
// them all but under the board, so it never covers the sum being built.
constexpr int kSplatOrder = 3;
constexpr int kBulletOrder = 4;
constexpr int kEnemyOrder = 15;
constexpr int kRewardOrder = 40;


Template EnemyTemplate(const char* name, const char* asset) {
  return [name, asset](GameObject& enemy) {
    enemy.name = name;
    enemy.tag = "Enemy";
    ui::AddSprite(enemy, asset, "", {1.35f, 0.9f}, kEnemyOrder);
    // A little smaller than the drawing: a near miss of the character should not hurt.
    auto& box = enemy.Add<Collider>();
    box.shape = Collider::Shape::Box;
    box.size = {1.15f, 0.66f};
    box.category = kEnemyLayer;
    box.mask = kBulletLayer | kDefaultLayer;
    auto& ec = enemy.Add<EnemyController>();
    for (int i = 0; i < kRainbow; ++i) ec.colors.push_back(PaintColor(i));
    ec.rainbow = {"splat_rainbow", ""};
    ec.splat = SplatTemplate();
    ec.sec = SecTemplate();
    ec.impactSound = "bonk";
  };
}

}  // namespace

Template BulletTemplate() {
  return [](GameObject& bullet) {
    bullet.name = "Bullet";
    bullet.tag = "Bullet";
    bullet.Add<Body>();
    auto& circle = bullet.Add<Collider>();
    circle.radius = 0.2f;
    circle.offset = {0, -0.04f};  // the round belly of the drop
    circle.category = kBulletLayer;
    circle.mask = kEnemyLayer;
    auto& sound = bullet.Add<AudioSource>();
    sound.clip = "hit";
    // No look until the bullet starts and takes the current paint: never a frame in the wrong one.
    ui::AddSprite(bullet, "", "", {0.38f, 0.53f}, kBulletOrder);
    auto& bc = bullet.Add<BulletController>();
    for (int i = 0; i < kRainbow; ++i) bc.sprites.push_back({"bullet", PaintString(i)});
    bc.sprites.push_back({"bullet_rainbow", ""});
  };
}

Template EraserTemplate() { return EnemyTemplate("Eraser", "eraser"); }
Template ScissorsTemplate() { return EnemyTemplate("Scissors", "scissors"); }

Template SplatTemplate() {
  return [](GameObject& splat) {
    splat.name = "Splat";
    ui::AddSprite(splat, "splat", "", {1.5f, 1.5f}, kSplatOrder);
    // Lands with a squash: too small, too big, settles.
    auto& squash = splat.Add<Animator>();
    squash.clips["Splat"].keys = {{0.0f, Color::White(), 0.35f, {}},
                                  {0.08f, Color::White(), 1.22f, {}},
                                  {0.16f, Color::White(), 0.92f, {}},
                                  {0.26f, Color::White(), 1.0f, {}}};
    splat.Add<PaintSplat>();
    for (int i = 0; i < 5; ++i) {
      GameObject& drop = splat.AddChild("Droplet");
      const float size = 0.22f + 0.05f * static_cast<float>(i % 3);
      ui::AddSprite(drop, "splat", "", {size, size}, kSplatOrder).visible = false;
    }
  };
}

Template SecTemplate() {
  return [](GameObject& sec) {
    sec.name = "Sec";
    auto& pop = sec.Add<Animator>();
    // Pops up, holds, fades; the last key lies past the effect's life, so it never snaps back.
    pop.clips["Pop"].keys = {{0.0f, Color::White(), 0.3f, {}}, {0.1f, Color::White(), 1.3f, {}},
                             {0.2f, Color::White(), 1.0f, {}}, {0.5f, Color::White(), 1.0f, {}},
                             {0.75f, {1, 1, 1, 0}, 1.1f, {}},  {1.0f, {1, 1, 1, 0}, 1.1f, {}}};
    sec.Add<HitPop>();
    GameObject& sparkle = sec.AddChild("Sparkle");
    sparkle.localPosition = {-0.34f, 0.04f, 0};
    ui::AddSprite(sparkle, "sparkle", "", {0.62f, 0.62f}, kRewardOrder);
    GameObject& plus = sec.AddChild("PlusOne");
    plus.localPosition = {0.24f, 0, 0};
    auto& text = plus.Add<TextLabel>();
    text.text = "+1";
    text.size = 0.72f;
    text.bold = true;
    text.color = Color::Hex(0xffd23f);
    text.outline = ui::kInk;
    text.space = Space::World;
    text.sortingOrder = kRewardOrder + 1;
  };
}

void AddShooting(Scene& scene, GameObject& player) {
  GameObject& bullets = scene.CreateObject("Bullets");
  auto& gun = player.Add<PlayerShoot>();
  gun.bullets = BulletTemplate();
  gun.bulletSpawn = player.Child(0).Handle();
  gun.parent = bullets.Handle();
}

}  // namespace ss
