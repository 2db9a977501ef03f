#include "scenes/ProfilePicture.h"

#include "learning/Profiles.h"
#include "platform/media/SpriteDisplay.h"
#include "presentation/Paints.h"
#include "scenes/Ui.h"

namespace ss::profile {

void AddPicture(GameObject& parent, int picture, Vec2 at, float size) {
  const int paint = picture >= 0 && picture < Profiles::kPictures ? picture : 0;
  GameObject& plate = parent.AddChild("Picture");
  plate.localPosition = {at.x, at.y, 0};
  // The plate in the child's own paint tells the pictures apart at a glance.
  ui::AddSprite(plate, "button_round", PaintString(paint), {size, size}, 53, Space::Screen);
  GameObject& brush = plate.AddChild("Brush");
  ui::AddSprite(brush, "brush", PaintString(paint), {size * 0.72f, size * 0.72f}, 54, Space::Screen);
}

}  // namespace ss::profile
