/*
 * Gates an action behind a percentage question. Open stores the callback and asks a first
 * question, Key and Erase edit the text of the answer field, and Submit either closes the gate and
 * runs the callback or counts a miss and asks again. The field's text is the only store of what
 * was entered, and Entered reads it down to at most three digits. The panel's own active flag is
 * the open state, so without a panel the keypad does nothing.
 */
#include "menus/ParentalGate.h"

#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/media/InputField.h"
#include "platform/core/Translate.h"
#include "platform/media/TextLabel.h"

namespace ss {

namespace {

constexpr const char* kWhoAnswers = Mark("Ask a grown-up to answer this.");
constexpr const char* kNewQuestion = Mark("Not quite. Here is a new one.");
// xgettext:no-c-format
constexpr const char* kQuestion = Mark("What is {0}% of {1}?");

std::vector<ParentalGate::Question> AllQuestions() {
  std::vector<ParentalGate::Question> all;
  for (int percent : {20, 30, 40, 60, 70, 80, 90})
    for (int of = 200; of <= 900; of += 100) {
      const ParentalGate::Question q{percent, of};
      // 20% of 400 is 80 and is left out, while 20% of 500 is 100 and stays. Since `of` is a
      // multiple of 100, the integer division in Answer loses nothing.
      if (q.Answer() >= 100 && q.Answer() <= 999) all.push_back(q);
    }
  return all;
}

}  // namespace

std::string ParentalGate::Question::Text() const { return Fill(kQuestion, {std::to_string(percent), std::to_string(of)}); }

std::string ParentalGate::Question::Shown() const {
  return Fill(Tr(kQuestion), {std::to_string(percent), std::to_string(of)});
}

ParentalGate::Question ParentalGate::Draw(Random& random) {
  static const std::vector<Question> all = AllQuestions();
  return all[static_cast<std::size_t>(random.Range(0, static_cast<int>(all.size())))];
}

void ParentalGate::Open(std::function<void()> then) {
  then_ = std::move(then);
  misses_ = 0;
  Ask();
  if (TextLabel* h = hint.Get()) h->text = Tr(kWhoAnswers);
  if (GameObject* p = panel.Get()) p->SetActive(true);
  if (InputField* f = answer.Get()) f->focused = true;
}

void ParentalGate::Close() {
  then_ = nullptr;
  if (InputField* f = answer.Get()) f->focused = false;
  if (GameObject* p = panel.Get()) p->SetActive(false);
}

bool ParentalGate::IsOpen() const {
  const GameObject* p = panel.Get();
  return p && p->ActiveSelf();
}

void ParentalGate::Ask() {
  // Uses the cosmetic generator so that opening the gate or missing does not shift the draws that
  // decide play.
  asked_ = Draw(GetEngine().CosmeticRandom());
  if (TextLabel* q = question.Get()) q->text = asked_.Shown();
  if (InputField* f = answer.Get()) f->SetText("");
  // The question, never its answer: a check from outside can read it here as a grown-up would.
  Logger().Info("ParentalGate: asks '" + asked_.Text() + "'");
}

std::string ParentalGate::Entered() const {
  const InputField* f = answer.Get();
  std::string digits;
  // Skips anything that is not a digit and stops at three: "7a215" gives "721".
  if (f)
    for (char c : f->text)
      if (c >= '0' && c <= '9' && digits.size() < kDigits) digits += c;
  return digits;
}

void ParentalGate::Key(int digit) {
  InputField* f = answer.Get();
  if (!IsOpen() || !f || digit < 0 || digit > 9) return;
  const std::string now = Entered();
  if (now.size() < kDigits) f->SetText(now + static_cast<char>('0' + digit));
}

void ParentalGate::Erase() {
  InputField* f = answer.Get();
  if (!IsOpen() || !f) return;
  std::string now = Entered();
  if (!now.empty()) now.pop_back();
  f->SetText(now);
}

void ParentalGate::Submit() {
  if (!IsOpen()) return;
  // Compared as text, which works because no answer starts with a zero. An empty field counts as a
  // miss.
  if (Entered() == std::to_string(asked_.Answer())) {
    // Taken out first because Close clears then_. Running it last, from a local, lets the callback
    // open the gate again without destroying the function being run.
    std::function<void()> then = std::move(then_);
    Close();
    if (then) then();
    return;
  }
  ++misses_;
  if (TextLabel* h = hint.Get()) h->text = Tr(kNewQuestion);
  Ask();
}

void ParentalGate::OnFrame() {
  // Typed keys reach the field as they are; only digits stay.
  InputField* f = answer.Get();
  if (!IsOpen() || !f) return;
  const std::string digits = Entered();
  if (digits != f->text) f->SetText(digits);
}

}  // namespace ss
