/*
 * Runs the end of a round, from announcing the score to filling the table's rows. OnStart chooses
 * the table, whose keys wait in members until SetName takes the typed name and calls CheckScores,
 * so the choice must come first. The round's grade, operation and score arrive through Globals.
 * CheckScores leaves its result in the shared lists, newPosition_ and stored_, from which SetName
 * picks the message and the highlighted row.
 */
#include "scores/Scoring.h"

#include "platform/store/SettingsStore.h"

#include "ads/InterstitialAd.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Printable.h"
#include "platform/core/Translate.h"
#include "platform/core/Utf.h"
#include "platform/media/InputField.h"
#include "platform/media/TextLabel.h"
#include "platform/store/SettingsStore.h"
#include "scores/ScoreTable.h"
#include "scores/StoredArrays.h"
#include "settings/GlobalVariables.h"
#include "settings/ReadAloud.h"

namespace ss {

namespace {

// A reference that leads to no object is skipped, so optional ones such as missedText may stay
// unset.
void SetActive(const Ref<GameObject>& o, bool active) {
  if (GameObject* p = o.Get()) p->SetActive(active);
}

void SetRow(const Ref<GameObject>& o, const std::string& text, bool highlight, Color color) {
  GameObject* p = o.Get();
  TextLabel* label = p ? p->Get<TextLabel>() : nullptr;
  if (!label) return;
  label->text = text;
  // The style is only ever switched on, never back, which is enough because SetName fills the rows
  // once.
  if (highlight) {
    label->bold = true;
    label->color = color;
  }
}

// One line for a name that lost something to fit a stored array; "" when it lost nothing.
std::string NameNote(bool cut, bool invalid) {
  if (!cut && !invalid) return "";
  std::string note = "high scores: the name";
  if (invalid) note += " held bytes that are not UTF-8, which were dropped";
  if (invalid && cut) note += ", and";
  if (cut) note += " was cut to " + std::to_string(StoredArrays::kMaxEntryUnits) + " UTF-16 code units";
  return note;
}

std::string RowName(const std::string& name, std::size_t limit) {
  if (limit == 0 || Utf16Length(name) <= limit) return name;
  // The ellipsis takes one unit of the limit: with limit 8, a name of ten letters shows seven and
  // "…". Limit 0 has returned above, so the subtraction cannot wrap.
  return TruncateUtf16(name, limit - 1) + "\xe2\x80\xa6";
}

}  // namespace

void Scoring::OnStart() {
  ChooseScoringSystem();
  if (TextLabel* label = topText.Get()) label->text = std::to_string(Globals::endScore);
  // After the round's last verdict or correction, which would otherwise be cut off before its answer.
  ReadAloud(GetEngine(), Fill(Tr("Great job! Your score is {0}."), {std::to_string(Globals::endScore)}), true);
  // The counter counts rounds started, so this comes at the end of every tenth round.
  if (Globals::counter > 9) {
    // The count starts again even when this object carries no InterstitialAd.
    Globals::counter = 0;
    if (auto* ad = Object().Get<InterstitialAd>()) ad->CounterReached();
  }
}

void Scoring::ChooseScoringSystem() {
  const ScoreTable::Keys* table =
      ScoreTable::Select(Globals::grade, Globals::opAdd, Globals::opSub, Globals::opMult, Globals::opDiv);
  // Keys that were never set stay empty, which CheckScores takes as having no table.
  if (!table) return;
  chosenScoreNames = Globals::relaxedRound ? table->relaxedNamesKey : table->namesKey;
  chosenScoreNumber = Globals::relaxedRound ? table->relaxedScoresKey : table->scoresKey;
  Logger().Info(Globals::relaxedRound ? std::string(table->tag) + " relaxed" : std::string(table->tag));
}

void Scoring::CheckScores(int newScore, const std::string& typedName) {
  Log& log = Logger();
  newPosition_ = -1;
  stored_ = false;
  const FittedText fitted = FitUtf16(typedName, StoredArrays::kMaxEntryUnits);
  if (const std::string note = NameNote(fitted.cut, fitted.invalid); !note.empty()) log.Error(note);
  const std::string& name = fitted.text;
  if (chosenScoreNumber.empty() || chosenScoreNames.empty()) {
    log.Error("high scores: no table for grade " + std::to_string(Globals::grade) +
              " with the chosen operation; the score is shown but not stored");
    highScores = {newScore};
    scoreNames = {name};
    // The score is the only row, so it is highlighted, while stored_ stays false and makes SetName
    // show the not-saved message.
    newPosition_ = 0;
    return;
  }
  SettingsStore& store = GetEngine().Store();
  ScoreTable table = ScoreTable::Load(store, log, chosenScoreNumber, chosenScoreNames);
  highScores = table.scores;
  scoreNames = table.names;  // as long as highScores: Load repairs a table whose arrays differ
  log.Info("tolisted");

  for (std::size_t i = 0; i < highScores.size(); ++i) {
    // With 50, 40, 30 a new 40 goes in at index 1, ahead of the old 40. The break is essential:
    // the loop would otherwise go on and insert the score again.
    if (newScore >= highScores[i]) {
      highScores.insert(highScores.begin() + static_cast<std::ptrdiff_t>(i), newScore);
      scoreNames.insert(scoreNames.begin() + static_cast<std::ptrdiff_t>(i), name);
      newPosition_ = static_cast<int>(i);
      log.Info("inserted");
      break;
    }
    log.Info("checked");
  }

  // Emptiness is tested first because back() needs an entry. After an insertion above, neither
  // branch applies, as the last score is then no higher than the new one.
  if (highScores.empty()) {
    highScores.push_back(newScore);
    scoreNames.push_back(name);
    newPosition_ = 0;
    log.Info("fckn empty");  // keep the words: the tests count this line (a table's first score)
  } else if (newScore < highScores.back() && static_cast<long long>(highScores.size()) <= maxNum) {
    log.Info("go here");
    highScores.push_back(newScore);
    scoreNames.push_back(name);
    newPosition_ = static_cast<int>(highScores.size()) - 1;
    log.Info("inserted");
  }

  // More than one goes when maxNum was lowered since the table was stored.
  while (!highScores.empty() && static_cast<long long>(highScores.size()) - 1 > maxNum) {
    highScores.pop_back();
    scoreNames.pop_back();
    log.Info("removed");
  }
  // The trimming may have removed the new entry itself.
  if (newPosition_ >= static_cast<int>(highScores.size())) newPosition_ = -1;

  // The loaded lists are moved out as a fallback before `table` takes the new ones. The same
  // object is stored because it still carries the values set aside by Load.
  const std::vector<std::int32_t> storedScores = std::move(table.scores);
  const std::vector<std::string> storedNames = std::move(table.names);
  table.scores = highScores;
  table.names = scoreNames;
  stored_ = table.Store(store, log, chosenScoreNumber, chosenScoreNames);
  // The callback is optional and runs only after a successful store.
  if (stored_ && GetEngine().scoreStored) GetEngine().scoreStored();
  if (!stored_) {
    highScores = storedScores;
    scoreNames = storedNames;
    newPosition_ = -1;
  }
}

void Scoring::SetName() {
  if (confirmed_) return;
  confirmed_ = true;
  InputField* field = nullptr;
  // Without a field the score is still entered, under an empty name.
  if (GameObject* o = inputField.Get()) field = o->GetInChildren<InputField>();
  userName = field ? field->text : std::string();

  SetActive(nameGroup, true);
  SetActive(scoreGroup, true);
  if (TextLabel* label = topText.Get())
    if (GameObject* parent = label->Object().Parent()) parent->SetActive(false);
  SetActive(highText, true);
  SetActive(enterName, false);
  SetActive(congrads, false);
  if (field) field->Object().SetActive(false);

  Logger().Info(Printable(userName));
  // The field may already have shortened its text. CheckScores then gets a name that fits and has
  // nothing to report, so the loss is logged here.
  if (field)
    if (const std::string note = NameNote(field->cut, field->invalid); !note.empty()) Logger().Error(note);
  CheckScores(Globals::endScore, userName);
  // A store that fell back to memory takes the score, but keeps it only until the game closes.
  const bool kept = stored_ && !GetEngine().Store().FellBack();
  // A score too low for the table still counts as kept, because the table was stored without it;
  // only then does missedText show. An entry that got in shows neither message.
  SetActive(missedText, kept && newPosition_ < 0);
  SetActive(notSavedText, !kept);
  if (TextLabel* label = notSavedScore.Get(); label && !kept)
    label->text = Fill(Tr("You scored {0}!"), {std::to_string(Globals::endScore)});

  // Table entries beyond the available rows are skipped, and rows beyond the last entry are left
  // untouched. Ranks count from 1, so k = 2 is drawn as "3. ".
  for (std::size_t k = 0; k < highScores.size(); ++k) {
    Logger().Info("yes");
    const bool isNew = static_cast<int>(k) == newPosition_;
    if (k < nameUI.size()) SetRow(nameUI[k], std::to_string(k + 1) + ". " + RowName(scoreNames[k], rowNameLimit), isNew, newEntryColor);
    if (k < scoreUI.size()) SetRow(scoreUI[k], std::to_string(highScores[k]), isNew, newEntryColor);
  }
}

}  // namespace ss
