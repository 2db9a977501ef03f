#pragma once
// The tutorial's side of the bubble and enemy hooks, which serve the round and the tutorial
// scene alike. They reach the tutorial controller on the scene's main camera; in a scene without
// one they do nothing.
namespace ss {

class Scene;

/// The character touched a bubble in the tutorial.
void TutorialBubbleTouched(Scene& scene);
/// A bubble group crossed the threshold line in the tutorial.
void TutorialBubbleMissed(Scene& scene);
/// An enemy in the tutorial changes the tutorial's score.
void TutorialChangeScore(Scene& scene, int amount);

}  // namespace ss
