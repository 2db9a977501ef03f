/*
 * Draws a child's picture as two stacked sprites, marks a button as the previous choice, and reads
 * that previous choice from the stored profiles.
 */
#include "scenes/ProfilePicture.h"

#include "learning/Profiles.h"
#include "platform/core/Engine.h"
#include "platform/media/Button.h"
#include "platform/media/KeyboardFocus.h"
#include "platform/media/SpriteDisplay.h"
#include "presentation/Paints.h"
#include "scenes/Ui.h"

namespace ss::profile {

void AddPicture(GameObject& parent, int picture, Vec2 at, float size) {
  // An index outside 0 to kPictures - 1, such as -1, falls back to paint 0, so a picture is still
  // drawn.
  const int paint = picture >= 0 && picture < Profiles::kPictures ? picture : 0;
  GameObject& plate = parent.AddChild("Picture");
  plate.localPosition = {at.x, at.y, 0};
  // The plate in the child's own paint tells the pictures apart at a glance.
  ui::AddSprite(plate, "button_round", PaintString(paint), {size, size}, 53, Space::Screen);
  GameObject& brush = plate.AddChild("Brush");
  ui::AddSprite(brush, "brush", PaintString(paint), {size * 0.72f, size * 0.72f}, 54, Space::Screen);
}

void OfferFirst(GameObject& button, KeyboardFocus& focus, bool isLast) {
  if (!isLast) return;
  // Inserted at the front, ahead of buttons registered before it; with several such calls the
  // latest one comes first.
  focus.preferred.insert(focus.preferred.begin(), button.RefTo<Button>());
  GameObject& star = button.AddChild("LastChoice");
  star.localPosition = {0.95f, 0.95f, 0};
  ui::AddSprite(star, "icon_star", "", {0.55f, 0.55f}, 56, Space::Screen).tint = Color::Hex(0xffd166);
}

LastChoice LastOfPlaying(Scene& scene) {
  Engine& engine = scene.GetEngine();
  const Profiles profiles(engine.Store(), engine.GetLog());
  // Without a profile matching the one playing, the caller gets grade 0 and an empty operation.
  if (const auto p = profiles.Find(profiles.Playing())) return {p->grade, p->operation};
  return {};
}

}  // namespace ss::profile
