#pragma once
// Where a grown-up finds the premium edition, for a platform with no store page to open: a
// dialog "PremiumCard" with the edition's name, where to look, and OK. Built closed.
namespace ss {

class GameObject;
class KeyboardFocus;
class Scene;

/// Builds the card (inactive) above the screen's content; the keyboard lands on its OK.
GameObject& MakePremiumCard(Scene& scene, KeyboardFocus& focus);

}  // namespace ss
