#pragma once
namespace ss {

class Scene;

/// The end-score screen, "EndScoreScreen": the round's score with a congratulation and the name
/// entry; once the name is confirmed, the high-score table of the grade and operation just played
/// with buttons back to the menu and to play again. Its object "Scores" carries InterstitialAd and
/// Scoring (maxNum 9: ten rows); a BannerAdScript puts the banner below the controls.
void BuildEndScoreScene(Scene& scene);

}  // namespace ss
