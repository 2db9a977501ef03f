/*
 * Turns the state of play into rows for AnswerRecords: the start of a round adds a round row and
 * keeps its id, and later judgements are stored under that id. OnStart therefore has to run before
 * Record, or the answers carry round 0.
 */
#include "learning/AnswerRecorder.h"

#include "learning/AnswerRecords.h"
#include "learning/Profiles.h"
#include "platform/core/Engine.h"
#include "settings/GlobalVariables.h"

namespace ss {

AnswerRecorder::AnswerRecorder() = default;
AnswerRecorder::~AnswerRecorder() = default;

AnswerRecords& AnswerRecorder::Records() {
  // Built on first use, so while no operation is chosen the table setup in AnswerRecords does not
  // run.
  if (!records_) records_ = std::make_unique<AnswerRecords>(GetEngine().Store(), Logger());
  return *records_;
}

void AnswerRecorder::OnStart() {
  const auto op = ChosenOperation();
  if (!op) return;
  Profiles profiles(GetEngine().Store(), Logger());
  const std::int64_t child = profiles.Playing();
  round_ = Records().AddRound({0, GetEngine().wallClock(), Globals::grade, *op, child});
  // Offered first next time this child plays.
  if (child != 0) profiles.SetLastChoice(child, Globals::grade, OperationName(*op));
}

void AnswerRecorder::Record(const Judgement& j, bool passed) {
  const auto op = ChosenOperation();
  if (!op) return;
  AnswerRecord r;
  r.time = GetEngine().wallClock();
  r.grade = Globals::grade;
  r.op = *op;
  r.first = j.first;
  r.second = j.second;
  r.answer = j.given;
  r.right = j.correct;
  r.seconds = j.seconds;
  r.round = round_;
  r.passed = passed;
  // -1 marks a time as unknown.
  r.thinkSeconds = passed ? -1 : j.thinkSeconds;
  r.travelSeconds = passed ? -1 : j.travelSeconds;
  Records().Add(r);
}

}  // namespace ss
