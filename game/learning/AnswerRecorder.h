#pragma once
// Writes each answer the round's board judges into the answer record, and the round itself when
// it starts, with the grade and operation of the round, the child playing (whose last choice it
// becomes) and the date from the engine's wall clock.
#include <cstdint>
#include <memory>

#include "equations/Judgement.h"
#include "platform/core/Component.h"

namespace ss {

class AnswerRecords;

class AnswerRecorder : public Component {
 public:
  AnswerRecorder();
  ~AnswerRecorder() override;

  /// One row for `j`; nothing when no operation is chosen or the record cannot be written.
  /// `passed`: the answers went by untouched (a "passed" row, neither right nor wrong).
  void Record(const Judgement& j, bool passed = false);

 protected:
  void OnStart() override;

 private:
  AnswerRecords& Records();
  std::unique_ptr<AnswerRecords> records_;
  std::int64_t round_ = 0;
};

}  // namespace ss
