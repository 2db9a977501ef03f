#pragma once
namespace ss {

class Scene;

/// The round, "SampleScene": the rising camera with the round controller, the equation board and
/// the answer feedback; the character; the board, score, time and finish labels; the threshold
/// line, the spawn points and the background.
void BuildRoundScene(Scene& scene);

}  // namespace ss
