#pragma once
// The grown-ups' corner (scene "GrownUps", reached from the main menu through the parental
// gate): pages of how each fact goes, how the last weeks went, and the grown-ups' settings.
// A setting is stored the moment it changes and shown at once; resetting the high scores asks
// twice; the answer record can be exported as a CSV file into the data folder.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class SpriteDisplay;
class TextLabel;
struct GrownUpSetting;

class GrownUpsCorner : public Component {
 public:
  struct SettingRow {
    const GrownUpSetting* setting = nullptr;
    Ref<TextLabel> value;
    /// A switch's mark beside its word: a tick when on, a cross when off, so the state reads by
    /// shape and word and not by position or colour.
    Ref<SpriteDisplay> mark;
  };

  std::vector<Ref<GameObject>> pages;  ///< facts, days, settings, voice: one active at a time
  std::vector<Ref<GameObject>> grids;  ///< the facts page's grid per operation: add, sub, mul, div
  /// The buttons that choose a page and a grid, in the same order: the chosen one is bright, the
  /// others dimmed, so which is showing reads without its colour.
  std::vector<Ref<GameObject>> tabs;
  std::vector<Ref<GameObject>> gridButtons;
  std::vector<SettingRow> rows;        ///< the settings page's values
  Ref<TextLabel> status;               ///< the settings page's last message (export, reset)
  Ref<TextLabel> teacherStatus;        ///< the practice page's last message (the hand-in)
  Ref<GameObject> question;            ///< the reset question's layer
  Ref<TextLabel> questionText;

  void ShowPage(int page);
  void ShowGrid(int op);
  /// A switch flips; a number steps by `steps` of its step size, within its range.
  void Change(const GrownUpSetting& s, int steps);
  /// The first and the second question before the tables are emptied; No closes it.
  void AskReset();
  void AnswerYes();
  void AnswerNo();
  void Export();
  /// The shown child's hand-in file for the teacher, into the data folder (in the browser, a
  /// download); asks for a child to be shown when the corner shows everyone.
  void HandInForTeacher();
  void BackToMenu();
  int Page() const { return page_; }
  int Asked() const { return asked_; }

  /// The child whose figures the pages show and whose answers Export writes; 0: everyone's.
  std::int64_t Shown() const { return shown_; }
  void SetShown(std::int64_t id) { shown_ = id; }
  /// The picker at the top: the next child, then everyone, then the first child again.
  void NextChild();
  void ShowChild(std::int64_t id);
  /// The children's page: the next picture, a new child or the shown one renamed with the name
  /// typed there, and removing a child (asked twice, like the reset).
  void NextPicture(std::int64_t id);
  /// The child's voice: as set for the grade, then on, then off.
  void NextReadAloud(std::int64_t id);
  void AddChild(const std::string& nickname);
  void RenameShown(const std::string& nickname);
  void AskRemove(std::int64_t id);
  Ref<TextLabel> childStatus;  ///< the children's page's last message

 protected:
  void OnStart() override;

 private:
  void ShowValues();
  /// Builds the corner again on the same page, for `child`, with `message` on the children's page.
  void Rebuild(std::int64_t child, const std::string& message);
  int page_ = 0;
  int asked_ = 0;  ///< 1, 2: the reset's questions; 3, 4: removing removing_
  std::int64_t shown_ = 0;
  std::int64_t removing_ = 0;
};

}  // namespace ss
