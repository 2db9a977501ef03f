#pragma once
// The end-score screen: shows the round's score, has the interstitial advert shown every tenth
// round, takes the player's name and enters the score into the high-score table of the grade and
// operation just played.
//
// The screen has two states, switched once by SetName: name entry (score, prompt,
// congratulation, field) and the table (heading and the two columns). Its scene data sets the
// references below; `maxNum` + 1 must not exceed the number of rows.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/Sprite.h"

namespace ss {

class TextLabel;

class Scoring : public Component {
 public:
  /// Row k shows the name (and score) at table position k; each row object carries a TextLabel.
  std::vector<Ref<GameObject>> nameUI = std::vector<Ref<GameObject>>(10);
  std::vector<Ref<GameObject>> scoreUI = std::vector<Ref<GameObject>>(10);
  Ref<GameObject> nameGroup;   ///< hidden until the name is confirmed
  Ref<GameObject> scoreGroup;  ///< hidden until the name is confirmed
  Ref<TextLabel> topText;      ///< the end score; its parent is hidden when the name is confirmed
  Ref<GameObject> highText;    ///< the table's heading; shown when the name is confirmed
  Ref<GameObject> enterName;   ///< the prompt; hidden when the name is confirmed
  Ref<GameObject> congrads;    ///< the congratulation; hidden when the name is confirmed
  /// The table of the last check, highest score first; scoreNames[k] belongs to highScores[k].
  /// Shared by all instances and replaced by every check.
  static inline std::vector<std::int32_t> highScores;
  static inline std::vector<std::string> scoreNames;
  /// The last table position kept: a table holds at most maxNum + 1 entries.
  int maxNum = 0;
  std::string userName;
  /// The object carrying the name's InputField (on itself or, failing that, on a child).
  Ref<GameObject> inputField;
  /// Store keys of the table's names and scores; ChooseScoringSystem sets them.
  std::string chosenScoreNames;
  std::string chosenScoreNumber;
  /// Optional: shown with the table when the new score did not get into it, so the child is not
  /// left looking for a name that is not there.
  Ref<GameObject> missedText;
  /// Optional: shown with the table instead of missedText when the table could not be stored
  /// (a full disk, a store that may not be written), so the child is not told the score was too
  /// low; `notSavedScore` then shows the round's score, which is kept on screen that way.
  Ref<GameObject> notSavedText;
  Ref<TextLabel> notSavedScore;
  /// A longer name is shown cut, ending in "…", so it stays inside its row (UTF-16 code units,
  /// never splitting a character); 0: shown whole. What is stored is never cut.
  std::size_t rowNameLimit = 0;
  /// The rows of the entry just made are drawn bold in this colour, so the child finds it.
  Color newEntryColor = Color::Hex(0xe4572e);

  /// Picks the table of Globals.grade and the chosen operation and logs its tag ("2sub"); after a
  /// relaxed round, that table's relaxed twin ("2sub relaxed"). With no such table (the menus
  /// never lead there) the keys keep their values and nothing is logged.
  void ChooseScoringSystem();
  /// Loads the chosen table, places `newScore` with `name` (at the first entry it is not lower
  /// than, so the newest of equal scores ranks first), cuts the table to maxNum + 1 entries and
  /// stores it whole in one transaction. If it cannot be stored, the lists go back to the table as
  /// stored. Without a chosen table nothing is read or stored and the lists hold the score alone.
  /// A name that a stored array cannot hold (over 255 UTF-16 code units, or not UTF-8) is made to
  /// fit, with one line saying so, rather than have the whole table refused.
  void CheckScores(int newScore, const std::string& name);
  /// The player confirmed the typed name: switches to the table, enters Globals.endScore under
  /// that name and fills one row per table entry. Only the first confirmation counts.
  void SetName();
  /// Where the last check placed its entry in the stored table; -1 when it is not in it.
  int NewPosition() const { return newPosition_; }
  /// Whether the last check stored its table.
  bool Stored() const { return stored_; }

 protected:
  void OnStart() override;

 private:
  bool confirmed_ = false;
  int newPosition_ = -1;
  bool stored_ = false;
};

}  // namespace ss
