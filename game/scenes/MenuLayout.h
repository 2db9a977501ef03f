#pragma once
// Pieces the menu screens share beyond the common Ui blocks: the click object, titles, the back
// arrow, a dimmed layer that swallows presses, and lifting a whole layer above the screen under
// it. Positions are screen-space world units (the view is 5.625 x 10, origin at its centre).
#include <functional>
#include <string>

#include "platform/core/Vec.h"

namespace ss {

class GameObject;
class KeyboardFocus;
class Scene;

namespace menu {

/// Bright button paints; white outlined words stay readable on all of them.
inline constexpr const char* kGreen = "#35b653";
inline constexpr const char* kBlue = "#2f80ed";
inline constexpr const char* kPurple = "#9b51e0";
inline constexpr const char* kOrange = "#f2892a";
inline constexpr const char* kPink = "#f0588f";
inline constexpr const char* kTeal = "#1fa99d";

/// Dialogs draw and take presses this far above their screen; the grown-ups' gate goes above them.
inline constexpr int kDialogRaise = 300;

/// The lowest part of the view is kept free of controls: the house banner may show there.
inline constexpr float kBannerTop = -4.2f;

/// The scene's one click: an object with an AudioSource and a ButtonSound.
GameObject& MakeButtonSound(Scene& scene);
/// Adds one unless the scene already holds a ButtonSound (a second one would remove its object).
void EnsureButtonSound(Scene& scene);

/// How wide the word under a big round button's picture may be (a grade's, an operation's): the
/// circle's width where the word sits, so a long translation stays on the button.
inline constexpr float kRoundWordWidth = 1.8f;

/// A big white word with a dark outline, readable on the bright backdrops.
GameObject& MakeTitle(Scene& scene, GameObject* parent, const std::string& text, Vec2 position, float size);

/// "Button.Back": a round arrow button in the top-left corner.
GameObject& MakeBackButton(Scene& scene, std::function<void()> onClick);

/// The scene's keyboard focus and the ring that shows it (an object "KeyboardFocus").
KeyboardFocus& MakeKeyboardFocus(Scene& scene);
/// The scene's keyboard focus, made when the scene has none yet.
KeyboardFocus& EnsureKeyboardFocus(Scene& scene);

/// A full-view dim layer whose button takes every press that nothing above it takes.
GameObject& MakeShade(Scene& scene, GameObject* parent, float alpha);

/// A tall cream card (5:7) for longer texts.
GameObject& MakeCard(Scene& scene, GameObject* parent, const std::string& name, Vec2 position, float width);

/// A dialog: a top-level layer `name` (inactive, raised by `raise`, to be raised once its content
/// is built) with a shade and a cream panel `size` at `position`; returns the layer and the panel.
struct Dialog {
  GameObject& layer;
  GameObject& panel;
};
Dialog MakeDialog(Scene& scene, const std::string& name, Vec2 position, Vec2 size);

/// Adds `by` to the sorting order of every sprite, label, button and text field in the tree, so a layer
/// draws, and takes presses, above everything built without it.
void Raise(GameObject& root, int by);

}  // namespace menu
}  // namespace ss
