#include "menus/ParentalGate.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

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

constexpr int kPercents[] = {20, 30, 40, 60, 70, 80, 90};
constexpr int kLowest = 10000, kHighest = 99999;  // the answers: every kDigits-digit number

// "41 270": the digits in groups of three, kept together on one line.
std::string Grouped(int n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += "\u00a0";
    out += digits[i];
  }
  return out;
}

}  // namespace

// The log's text keeps the digits plain, for a check from outside to read.
std::string ParentalGate::Question::Text() const { return Fill(kQuestion, {std::to_string(percent), std::to_string(of)}); }

std::string ParentalGate::Question::Shown() const { return Fill(Tr(kQuestion), {std::to_string(percent), Grouped(of)}); }

ParentalGate::Question ParentalGate::Draw(Random& random) {
  const int percent = kPercents[random.Range(0, static_cast<int>(std::size(kPercents)))];
  // The answer is tenths × tens, where `of` is ten times `tens`: every `tens` that keeps it
  // within kDigits digits is as likely.
  const int tenths = percent / 10;
  const int lo = (kLowest + tenths - 1) / tenths, hi = kHighest / tenths;
  return {percent, 10 * random.Range(lo, hi + 1)};
}

double ParentalGate::WaitAfter(int misses) {
  if (misses <= 0) return 0;
  return std::min(kLongestWait, std::ldexp(1.0, std::min(misses, 16) - 1));
}

void ParentalGate::Open(std::function<void()> then) {
  then_ = std::move(then);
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
  asked_ = Draw(GetEngine().CosmeticRandom());
  if (InputField* f = answer.Get()) f->SetText("");
  // The question, never its answer: a check from outside can read it here as a grown-up would.
  Logger().Info("ParentalGate: asks '" + asked_.Text() + "'");
  shown_ = false;
  showAt_ = std::max(showAt_, Time());
  if (TextLabel* q = question.Get()) q->text = "\u2026";  // the next one is on its way
  if (!Waiting()) ShowQuestion();
}

void ParentalGate::ShowQuestion() {
  shown_ = true;
  if (TextLabel* q = question.Get()) q->text = asked_.Shown();
}

bool ParentalGate::Waiting() const { return Time() < showAt_; }

std::string ParentalGate::Entered() const {
  const InputField* f = answer.Get();
  std::string digits;
  if (f)
    for (char c : f->text)
      if (c >= '0' && c <= '9' && digits.size() < kDigits) digits += c;
  return digits;
}

void ParentalGate::Key(int digit) {
  InputField* f = answer.Get();
  if (!IsOpen() || Waiting() || !f || digit < 0 || digit > 9) return;
  const std::string now = Entered();
  if (now.size() < kDigits) f->SetText(now + static_cast<char>('0' + digit));
}

void ParentalGate::Erase() {
  InputField* f = answer.Get();
  if (!IsOpen() || Waiting() || !f) return;
  std::string now = Entered();
  if (!now.empty()) now.pop_back();
  f->SetText(now);
}

void ParentalGate::Submit() {
  if (!IsOpen() || Waiting()) return;
  if (Entered() == std::to_string(asked_.Answer())) {
    std::function<void()> then = std::move(then_);
    Close();
    if (then) then();
    return;
  }
  ++misses_;
  if (TextLabel* h = hint.Get()) h->text = Tr(kNewQuestion);
  showAt_ = Time() + WaitAfter(misses_);
  Ask();
}

void ParentalGate::OnFrame() {
  if (IsOpen() && !shown_ && !Waiting()) ShowQuestion();
  // Typed keys reach the field as they are; only digits stay, and none while the question waits.
  InputField* f = answer.Get();
  if (!IsOpen() || !f) return;
  if (Waiting()) {
    if (!f->text.empty()) f->SetText("");
    return;
  }
  const std::string digits = Entered();
  if (digits != f->text) f->SetText(digits);
}

}  // namespace ss
