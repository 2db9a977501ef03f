/*
 * Handles the buttons of the grown-ups' pages: a handler plays the click, works on the settings
 * store and then shows the outcome. Small outcomes go straight into a label. Changes that affect
 * the whole corner leave the page, child and message in Globals and load the same scene again,
 * where OnStart takes up the page and the message. Resetting the scores and removing a child share
 * one question layer, and `asked_` tells which question is open.
 */
#include "menus/GrownUpsCorner.h"

#include "learning/AnswerRecords.h"
#include "learning/FactFluency.h"
#include "learning/HandIn.h"
#include "learning/ProfileReport.h"
#include "learning/Profiles.h"
#include "learning/RecordExport.h"
#include "menus/ButtonSound.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Language.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Translate.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "platform/store/SettingsStore.h"
#include "scores/ScoreReset.h"
#include "settings/GlobalVariables.h"
#include "settings/GrownUpSettings.h"

#include <optional>
#include <filesystem>
#include <utility>

namespace ss {

namespace {
// A setting whose values are names moves one at a time. For numbers the width of the range
// decides: 0 to 100 steps by 10, while 5 to 30, only 25 wide, steps by 5.
int StepOf(const GrownUpSetting& s) { return s.names ? 1 : s.max - s.min >= 50 ? 10 : 5; }

// The chosen button's face and icon at full light, the others' darker.
void Brighten(const std::vector<Ref<GameObject>>& buttons, int chosen) {
  constexpr Color kDimmed{0.6f, 0.6f, 0.6f, 1};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    GameObject* b = buttons[i].Get();
    if (!b) continue;
    const Color tint = static_cast<int>(i) == chosen ? Color::White() : kDimmed;
    if (auto* face = b->Get<SpriteDisplay>()) face->tint = tint;
    // Direct children only; a picture nested deeper keeps its tint.
    for (std::size_t c = 0; c < b->ChildCount(); ++c)
      if (auto* icon = b->Child(c).Get<SpriteDisplay>()) icon->tint = tint;
  }
}

// A value as the corner shows it: a switch's state in the player's words (the log keeps "on").
std::string ShownValue(const GrownUpSetting& s, int value) {
  if (s.onOff) return value ? Tr("on") : Tr("off");
  return Tr(GrownUpSettings::Show(s, value).c_str());  // a language's own name has no translation
}
}  // namespace

void GrownUpsCorner::OnStart() {
  // Taken and set back to 0 in one step, so a rebuild returns to its page while the next ordinary
  // visit opens on the first one.
  page_ = std::exchange(Globals::cornerPage, 0);
  if (TextLabel* t = childStatus.Get()) t->text = std::exchange(Globals::cornerMessage, "");
  ShowPage(page_);
  ShowGrid(0);
  ShowValues();
  // Where the browser may clear what is stored, the settings page says whether it agreed to
  // keep it, and how to keep a copy where it did not.
  if (const std::optional<bool> kept = GetEngine().storageKept ? GetEngine().storageKept() : std::nullopt)
    if (TextLabel* s = status.Get())
      s->text = *kept ? Tr("This browser keeps the scores for good.")
                      : Tr("This browser may clear the scores one day. Export the answers to keep a copy.");
}

// `page` indexes both the pages and the tabs. A number outside the list hides every page and dims
// every tab.
void GrownUpsCorner::ShowPage(int page) {
  page_ = page;
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (GameObject* p = pages[i].Get()) p->SetActive(static_cast<int>(i) == page);
  Brighten(tabs, page);
}

void GrownUpsCorner::ShowGrid(int op) {
  for (std::size_t i = 0; i < grids.size(); ++i)
    if (GameObject* g = grids[i].Get()) g->SetActive(static_cast<int>(i) == op);
  Brighten(gridButtons, op);
}

void GrownUpsCorner::ShowValues() {
  const SettingsStore& store = GetEngine().Store();
  for (const SettingRow& row : rows) {
    // Read from the store and not from a copy kept here, so the row shows what was really stored,
    // even after a change that was refused.
    const int value = GrownUpSettings::Get(store, row.setting->key, &Logger());
    if (TextLabel* l = row.value.Get()) l->text = ShownValue(*row.setting, value);
    if (SpriteDisplay* m = row.mark.Get()) m->sprite = {value ? "mark_right" : "mark_wrong", ""};
  }
}

void GrownUpsCorner::Change(const GrownUpSetting& s, int steps) {
  ButtonSound::Click(GetScene());
  SettingsStore& store = GetEngine().Store();
  const int now = GrownUpSettings::Get(store, s.key, &Logger());
  // A switch ignores `steps`: 1 - now turns 0 into 1 and 1 into 0. A number at 70 with a step size
  // of 10 and steps -1 becomes 60. No bound is applied here, so `next` can lie outside min to max
  // when it is handed to Set.
  const int next = s.onOff ? 1 - now : now + steps * StepOf(s);
  // The log line reads the value back, so it names what the store holds and not what was asked
  // for.
  if (GrownUpSettings::Set(store, s.key, next))
    Logger().Info(std::string("settings: ") + s.key + " set to " +
                  GrownUpSettings::Show(s, GrownUpSettings::Get(store, s.key)));
  // Both are read again after any change, whichever setting it was, so the engine follows the
  // store without a case for each key.
  GetEngine().soundVolume = GrownUpSettings::SoundVolume(store, &Logger());
  GetEngine().calmScreens = GrownUpSettings::On(store, setting::kCalmScreens);
  if (std::string_view(s.key) == setting::kLanguage) {
    // Every text of the corner again in the new language, on the page the grown-up was on.
    Engine& engine = GetEngine();
    // An empty code means no language was picked: the system's is then asked for, and "en" when
    // that is empty too. The voice's language has to be set before the scene loads, because the
    // new texts are made during that load.
    const std::string wanted = GrownUpSettings::LanguageCode(GrownUpSettings::Get(store, s.key));
    const std::string& system = engine.Config().systemLanguage;
    engine.Voice().language = Language::Choose(!wanted.empty() ? wanted : !system.empty() ? system : "en", "", Logger());
    Globals::cornerPage = page_;
    Globals::cornerChild = shown_;
    engine.LoadScene(GetScene().Name());
    return;
  }
  ShowValues();
}

// The component's own fields do not carry over to the rebuilt scene, so whatever must outlive the
// load goes through Globals first. An open question is not carried over.
void GrownUpsCorner::Rebuild(std::int64_t child, const std::string& message) {
  Globals::cornerPage = page_;
  Globals::cornerChild = child;
  Globals::cornerMessage = message;
  GetEngine().LoadScene(GetScene().Name());
}

void GrownUpsCorner::NextChild() {
  ButtonSound::Click(GetScene());
  const auto children = Profiles(GetEngine().Store(), Logger()).All();
  // Ends at children.size() when everyone is shown or the shown id is no longer listed. With
  // children 4 and 7 the button goes from 4 to 7, then to 0 for everyone, then to 4 again; with no
  // children it stays at 0.
  std::size_t at = 0;
  while (at < children.size() && children[at].id != shown_) ++at;
  // After the last child, everyone's; after everyone's, the first child again.
  const std::int64_t next = at + 1 < children.size() ? children[at + 1].id : at < children.size() ? 0
                            : children.empty()                                       ? 0
                                                                                     : children.front().id;
  Rebuild(next, "");
}

void GrownUpsCorner::ShowChild(std::int64_t id) {
  ButtonSound::Click(GetScene());
  Rebuild(id, "");
}

void GrownUpsCorner::NextPicture(std::int64_t id) {
  ButtonSound::Click(GetScene());
  Profiles profiles(GetEngine().Store(), Logger());
  // The remainder wraps the last picture, kPictures - 1, round to 0.
  if (const auto p = profiles.Find(id)) profiles.SetPicture(id, (p->picture + 1) % Profiles::kPictures);
  // Keeps the child being shown, who need not be the one whose picture changed.
  Rebuild(shown_, "");
}

void GrownUpsCorner::NextReadAloud(std::int64_t id) {
  ButtonSound::Click(GetScene());
  Profiles profiles(GetEngine().Store(), Logger());
  // -1 follows the grade's setting, 1 is on and 0 is off, so the presses run -1, 1, 0 and back to
  // -1.
  if (const auto p = profiles.Find(id)) profiles.SetReadAloud(id, p->readAloud == -1 ? 1 : p->readAloud == 1 ? 0 : -1);
  Rebuild(shown_, "");
}

void GrownUpsCorner::AddChild(const std::string& nickname) {
  ButtonSound::Click(GetScene());
  Profiles profiles(GetEngine().Store(), Logger());
  // Tested on the cut name, so input that Cut reduces to nothing gets its own message and never
  // reaches Add.
  if (Profiles::Cut(nickname).empty()) {
    if (TextLabel* t = childStatus.Get()) t->text = Tr("Type a name first.");
    return;
  }
  // The number of children so far picks the first picture: the first child gets 0, the next 1,
  // starting over at kPictures.
  const std::int64_t id = profiles.Add(nickname, static_cast<int>(profiles.All().size()) % Profiles::kPictures);
  if (id == 0) {
    if (TextLabel* t = childStatus.Get()) t->text = Tr("No child was added: there are eight already, or the store refused.");
    return;
  }
  Rebuild(id, Fill(Tr("{0} was added."), {Profiles::Cut(nickname)}));
}

void GrownUpsCorner::RenameShown(const std::string& nickname) {
  ButtonSound::Click(GetScene());
  // 0 stands for everyone, which has no name to change.
  if (shown_ == 0 || Profiles::Cut(nickname).empty()) {
    if (TextLabel* t = childStatus.Get()) t->text = Tr("Show a child, then type their new name.");
    return;
  }
  if (Profiles(GetEngine().Store(), Logger()).Rename(shown_, nickname))
    Rebuild(shown_, Fill(Tr("Renamed to {0}."), {Profiles::Cut(nickname)}));
}

void GrownUpsCorner::AskRemove(std::int64_t id) {
  ButtonSound::Click(GetScene());
  const auto p = Profiles(GetEngine().Store(), Logger()).Find(id);
  if (!p) return;
  // The state and the id belong together: AnswerYes looks at `removing_` only in states 3 and 4.
  // The child asked about can be another than the one shown.
  asked_ = 3;
  removing_ = id;
  if (TextLabel* t = questionText.Get()) t->text = Fill(Tr("Remove {0} and every answer kept for them?"), {p->nickname});
  if (GameObject* q = question.Get()) q->SetActive(true);
}

void GrownUpsCorner::AskReset() {
  ButtonSound::Click(GetScene());
  // Replaces whatever question was open, since both kinds use the same layer and text.
  asked_ = 1;
  if (TextLabel* t = questionText.Get()) t->text = Tr("Empty every high-score table?");
  if (GameObject* q = question.Get()) q->SetActive(true);
}

// Moves the open question one step on: 1 to 2 and then the reset, 3 to 4 and then the removal.
// With no question open, a yes only clicks. Nothing is deleted before the second yes.
void GrownUpsCorner::AnswerYes() {
  ButtonSound::Click(GetScene());
  if (asked_ == 3 || asked_ == 4) {
    Profiles profiles(GetEngine().Store(), Logger());
    // Looked up at both answers, as the nickname is needed for the texts; a child who is no longer
    // there closes the question.
    const auto p = profiles.Find(removing_);
    if (!p) return AnswerNo();
    if (asked_ == 3) {
      asked_ = 4;
      if (TextLabel* t = questionText.Get()) t->text = Fill(Tr("Are you sure? {0}'s answers go, for good."), {p->nickname});
      return;
    }
    // Cleared before the removal, so a further yes finds no open question, whether or not the
    // removal succeeds.
    asked_ = 0;
    if (GameObject* q = question.Get()) q->SetActive(false);
    if (!profiles.Remove(removing_)) {
      if (TextLabel* t = childStatus.Get()) t->text = Fill(Tr("{0} could not be removed; nothing was changed."), {p->nickname});
      return;
    }
    // The current player must not go on pointing at a child who no longer exists.
    if (Globals::profile == removing_) Globals::profile = 0;
    // Falls back to everyone when the removed child was the one shown; otherwise the view stays
    // where it was.
    Rebuild(shown_ == removing_ ? 0 : shown_, Fill(Tr("{0} was removed."), {p->nickname}));
    return;
  }
  if (asked_ == 1) {
    asked_ = 2;
    if (TextLabel* t = questionText.Get()) t->text = Tr("Are you sure? Every name and score goes, for good.");
    return;
  }
  if (asked_ != 2) return;
  asked_ = 0;
  if (GameObject* q = question.Get()) q->SetActive(false);
  const bool ok = ResetHighScores(GetEngine().Store(), Logger());
  if (TextLabel* s = status.Get())
    s->text = ok ? Tr("The high-score tables are empty.") : Tr("The high-score tables could not be reset; they are as they were.");
}

void GrownUpsCorner::AnswerNo() {
  ButtonSound::Click(GetScene());
  // `removing_` keeps its old id, which does no harm while the state is 0.
  asked_ = 0;
  if (GameObject* q = question.Get()) q->SetActive(false);
}

void GrownUpsCorner::Export() {
  ButtonSound::Click(GetScene());
  SettingsStore& store = GetEngine().Store();
  // The folder that holds the store's own file: "/data/game/settings.db" gives "/data/game". A
  // store without a path gives an empty folder, which ExportRecords refuses with a reason.
  const std::string folder = store.Path().empty() ? "" : std::filesystem::path(store.Path()).parent_path().string();
  // The child shown, or everyone's with a column naming each answer's child.
  const AnswerRecords records(store, Logger());
  const Profiles profiles(store, Logger());
  const auto nicknames = Nicknames(profiles);
  const ExportResult r = shown_ != 0 ? ExportRecords(records.Answers(shown_), folder, GetEngine().wallClock())
                                     : ExportRecords(records.Answers(), folder, GetEngine().wallClock(), &nicknames);
  std::string saved = r.path;
  if (r.ok) {
    Logger().Info("records: exported to '" + r.path + "'");
    // Handed on (downloaded), the file is known by its name alone.
    if (GetEngine().offerFile && GetEngine().offerFile(r.path)) {
      saved = std::filesystem::path(r.path).filename().string();
      Logger().Info("records: handed on as '" + saved + "'");
    }
  } else {
    Logger().Error("records: cannot export: " + r.error);
  }
  if (TextLabel* s = status.Get())
    s->text = r.ok ? Fill(Tr("Saved {0}"), {saved}) : Fill(Tr("Could not save the file: {0}."), {r.error});
}

void GrownUpsCorner::HandInForTeacher() {
  ButtonSound::Click(GetScene());
  SettingsStore& store = GetEngine().Store();
  const Profiles profiles(store, Logger());
  // Id 0, for everyone, is not a child, and a hand-in is about exactly one.
  const auto child = profiles.Find(shown_);
  TextLabel* s = teacherStatus.Get();
  if (!child) {
    if (s) s->text = Tr("Show one child first, with the button at the top.");
    return;
  }
  const std::string folder = store.Path().empty() ? "" : std::filesystem::path(store.Path()).parent_path().string();
  const std::int64_t now = GetEngine().wallClock();
  // From here on an empty `error` means all is well so far: it decides whether the file is made,
  // what is logged and which message is shown.
  std::string error = folder.empty() ? "the settings are kept in memory only, so there is no data folder to write to" : "";
  std::string path;
  if (error.empty()) {
    path = (std::filesystem::path(folder) / HandInFileName(child->nickname, now)).string();
    // Uses the same `now` as the file name, so the two cannot fall on different days around
    // midnight.
    const HandIn h = MakeHandIn(AnswerRecords(store, Logger()).Answers(child->id), child->nickname,
                                store.GetString(kClassCodeKey), FactFluency::FromSettings(store, &Logger()), now);
    error = SaveHandIn(h, path);
  }
  std::string saved = path;
  if (error.empty()) {
    Logger().Info("hand-in: wrote '" + path + "' for " + child->nickname);
    if (GetEngine().offerFile && GetEngine().offerFile(path)) {
      saved = std::filesystem::path(path).filename().string();
      Logger().Info("hand-in: handed on as '" + saved + "'");
    }
  } else {
    Logger().Error("hand-in: cannot write: " + error);
  }
  if (s) s->text = error.empty() ? Fill(Tr("Saved {0}"), {saved}) : Fill(Tr("Could not save the file: {0}."), {error});
}

void GrownUpsCorner::BackToMenu() {
  ButtonSound::Click(GetScene());
  GetEngine().LoadScene("Menu");
}

}  // namespace ss
