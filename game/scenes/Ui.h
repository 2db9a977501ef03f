#pragma once
// Building blocks shared by every screen, so they all look alike: big candy buttons with a word
// or a picture, labels with an outline that stays readable on any background, panels and the
// camera. Positions and sizes are world units; 1 unit is 96 logical pixels, the view is
// 5.625 x 10 units with (0, 0) at its centre.
#include <functional>
#include <string>

#include "platform/core/Vec.h"
#include "platform/media/Sprite.h"
#include "platform/media/TextLabel.h"

namespace ss {

class GameObject;
class Scene;
class SpriteDisplay;

namespace ui {

inline constexpr Color kInk = Color::Hex(0x2b2d42);
inline constexpr Color kWhite = Color::White();
/// The width of the view in screen units (the menus' camera: 10 units high, 9:16).
inline constexpr float kViewWidth = 10.0f * 9 / 16;
inline constexpr unsigned kCream = 0xfdf6e3;

/// A sprite display on `o` (world space unless told otherwise).
SpriteDisplay& AddSprite(GameObject& o, const std::string& asset, const std::string& paint, Vec2 size,
                         int sortingOrder, Space space = Space::World);

/// The scene's camera, tagged "MainCamera" unless `tag` says otherwise.
GameObject& MakeCamera(Scene& scene, Color background = Color::Hex(kCream), const char* tag = "MainCamera");

/// A full-screen sprite behind everything.
GameObject& MakeBackdrop(Scene& scene, const std::string& asset);

/// A text label in screen space (or world space when `space` says so). `text` is an English
/// source text and shows in the player's language (Tr); texts that are not words (numbers) pass
/// through as they are. Makers that hand a text on to these are listed in ExtractTexts.cmake.
GameObject& MakeLabel(Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
                      Vec2 position, float size, Color color = kInk, Space space = Space::Screen);

/// A button named "Button." + `name`: the candy sprite in `paint`, a white outlined word, and
/// optionally an icon sprite left of the word (or alone when `text` is empty).
GameObject& MakeButton(Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
                       Vec2 position, Vec2 size, const std::string& paint, std::function<void()> onClick,
                       const std::string& icon = "");

/// A cream card with a coloured border.
GameObject& MakePanel(Scene& scene, GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                      int sortingOrder = 20);

}  // namespace ui
}  // namespace ss
