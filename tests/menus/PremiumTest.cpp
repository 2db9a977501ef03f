// The premium edition's store page: behind the grown-ups' gate, never with an unchecked id, and
// a card that says where to find it where no store can open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "menus/MainMenu.h"
#include "menus/MenuTestSupport.h"
#include "menus/ParentalGate.h"
#include "platform/core/Random.h"
#include "platform/media/InputField.h"
#include "platform/media/TextLabel.h"
#include "platform/media/UiInput.h"

namespace ss {
namespace {

using test::AnswerOnKeypad;
using test::GateOf;
using test::MenuRun;
using test::Press;
using test::Visible;

// Looks up the MainMenu component by the object name "GrownUps" and dereferences both results
// unchecked, so the corner must be the current scene. The tests then call PremiumVersion on it
// directly instead of pressing a button.
MainMenu& MainMenuOf(Scene& scene) { return *test::FindNamed(scene, "GrownUps")->Get<MainMenu>(); }

// The premium edition's page is reached from the grown-ups' corner, past the gate.
void OpenCorner(MenuRun& run) {
  // Starting the scene by name skips the gate, so the store tests need no question answered.
  run.t.engine->Start("GrownUps");
  run.t.Step();
}
// The other settings keep their defaults; a MenuRun built without this config uses the default id,
// org.sumsplash.premium.
GameConfig WithPackage(std::string id) {
  GameConfig c;
  c.premiumPackageId = std::move(id);
  return c;
}

TEST(PremiumVersion, OpensTheStoreUriWithoutAClickWhereAStoreAppIs) {
  MenuRun run;
  OpenCorner(run);
  bool opened = false;
  run.t.engine->Uri().storeApp = true;
  // The assignment yields true, so one expression both records the call and reports to the caller
  // that the store opened.
  run.t.engine->Uri().open = [&](const std::string&) { return opened = true; };
  MainMenuOf(run.t.scene()).PremiumVersion();
  run.t.Step();
  EXPECT_TRUE(opened);
  EXPECT_EQ(run.t.engine->Uri().lastUri, "market://details?id=org.sumsplash.premium");
  EXPECT_FALSE(Visible(run.t.scene(), "PremiumCard"));
  EXPECT_EQ(run.audio.Clicks("GrownUps"), 0);
  // A successful opening must leave no log line that names PremiumVersion; the fallback card is
  // what gets logged.
  for (const auto& l : run.t.log.Lines()) EXPECT_EQ(l.text.find("PremiumVersion"), std::string::npos) << l.text;
}

TEST(PremiumVersion, WithoutAStoreOrWhenItFailsACardSaysWhereToFindIt) {
  // Two ways to reach the card: no store app at all, and a store app whose opener answers false.
  for (const bool storeFails : {false, true}) {
    SCOPED_TRACE(storeFails ? "the store app fails" : "no store app (a desktop, whose opener would say yes)");
    MenuRun run;
    OpenCorner(run);
    int opened = 0;
    run.t.engine->Uri().storeApp = storeFails;
    // The comma operator counts the call, then returns the answer. Without a store app that answer
    // would be true, so only a count of 0 shows the opener was not asked and its yes not believed.
    run.t.engine->Uri().open = [&](const std::string&) { return ++opened, !storeFails; };
    MainMenuOf(run.t.scene()).PremiumVersion();
    run.t.Step();
    EXPECT_EQ(opened, storeFails ? 1 : 0);
    EXPECT_EQ(run.t.log.Count("PremiumVersion: this platform cannot open market://details?id=org.sumsplash.premium; "
                              "showing where to find it"),
              1);
    ASSERT_TRUE(Visible(run.t.scene(), "PremiumCard"));
    // The text is found by position, as the second child of the card's second child, so reordering
    // the card's children breaks this lookup.
    const std::string& text = test::FindNamed(run.t.scene(), "PremiumCard")->Child(1).Child(1).Get<TextLabel>()->text;
    EXPECT_NE(text.find("Sum Splash Premium"), std::string::npos) << text;
    EXPECT_NE(text.find("org.sumsplash.premium"), std::string::npos) << text;
    // The corner under the card takes no presses; OK puts it away.
    ASSERT_TRUE(Press(run.t, "Button.Back"));
    // Press has returned true although the scene stayed, so its result alone does not prove that a
    // button acted; the scene name does.
    EXPECT_EQ(run.SceneName(), "GrownUps");
    ASSERT_TRUE(Press(run.t, "Button.CardOK"));
    EXPECT_FALSE(Visible(run.t.scene(), "PremiumCard"));
    ASSERT_TRUE(Press(run.t, "Button.Back"));
    run.t.Step();
    EXPECT_EQ(run.SceneName(), "Menu");
  }
}

TEST(PremiumVersion, AnIdThatIsNotAPackageNameNeverReachesTheOpener) {
  // These ids break the rules in different ways: no dot, an empty part between or beside dots, a
  // part that starts with a digit or underscore, or a character outside letters, digits and
  // underscores. "org.x&id=evil.y" would put a second id parameter into the store URI.
  for (const char* id : {"", "premium", "org.", ".org.x", "org..x", "1org.x", "org.1x", "org.x-y", "org.x&id=evil.y",
                         "org.x?y", "org.x/../y", "org.x#y", "org.x y", "org.x\n", "org.x%20y", "org._x"}) {
    SCOPED_TRACE(std::string("'") + id + "'");
    MenuRun run(WithPackage(id));
    OpenCorner(run);
    // A store app is present, so a count of 0 below comes from the id check and not from a missing
    // store.
    run.t.engine->Uri().storeApp = true;
    MainMenuOf(run.t.scene()).PremiumVersion();
    run.t.Step();
    EXPECT_EQ(run.t.engine->Uri().count, 0);
    EXPECT_EQ(run.t.log.Count("PremiumVersion: the premium package id is not a package name; the store page is not opened"), 1);
    ASSERT_TRUE(Visible(run.t.scene(), "PremiumCard"));
    const std::string& text = test::FindNamed(run.t.scene(), "PremiumCard")->Child(1).Child(1).Get<TextLabel>()->text;
    // The test looks for a '(' and not for the id itself, so one check serves the whole list. Card
    // text that used a bracket for anything else would fail here too.
    EXPECT_EQ(text.find('('), std::string::npos) << "an id that is not a package name is not shown: " << text;
  }
  // Capitals, digits and underscores are fine after the first letter of a part, and two parts of
  // one letter each are enough.
  for (const char* id : {"org.sumsplash.premium", "com.Example_1.App2", "a.b"}) {
    SCOPED_TRACE(id);
    MenuRun run(WithPackage(id));
    OpenCorner(run);
    run.t.engine->Uri().storeApp = true;
    MainMenuOf(run.t.scene()).PremiumVersion();
    // Read without a Step in between: the URI has been handed over by the time PremiumVersion
    // returns.
    EXPECT_EQ(run.t.engine->Uri().lastUri, std::string("market://details?id=") + id);
  }
}

// Typing one number again and again passes as often as the commonest answer comes up: the
// answers spread over the five-digit numbers, most of them not multiples of ten.
TEST(ParentalGate, QuestionsAreGrownUpPercentagesWithFiveDigitAnswersSpreadWide) {
  Random random(5);
  std::set<int> percents;
  std::vector<int> seen(100000);
  constexpr int kDraws = 2'000'000;
  int endingInZero = 0;
  for (int i = 0; i < kDraws; ++i) {
    const ParentalGate::Question q = ParentalGate::Draw(random);
    if (q.percent * q.of % 100 != 0 || q.Answer() < 10000 || q.Answer() > 99999) {
      ADD_FAILURE() << q.Text() << " has no five-digit answer";
      break;
    }
    ++seen[static_cast<std::size_t>(q.Answer())];
    endingInZero += q.Answer() % 10 == 0;
    percents.insert(q.percent);
  }
  const ParentalGate::Question q = ParentalGate::Draw(random);
  EXPECT_EQ(q.Text(), "What is " + std::to_string(q.percent) + "% of " + std::to_string(q.of) + "?");
  for (int easy : {10, 25, 50, 100}) EXPECT_EQ(percents.count(easy), 0u) << easy << "% is a child's fraction";
  EXPECT_GE(percents.size(), 5u);
  const int commonest = *std::max_element(seen.begin(), seen.end());
  const auto answers = std::count_if(seen.begin(), seen.end(), [](int n) { return n > 0; });
  std::printf("gate answers: %ld different in %d draws, the commonest %d times (1 in %.0f), %.1f %% ending in 0\n",
              static_cast<long>(answers), kDraws, commonest, static_cast<double>(kDraws) / commonest,
              100.0 * endingInZero / kDraws);
  EXPECT_LT(static_cast<double>(commonest) / kDraws, 1.0 / 10000) << "one number typed again and again";
  EXPECT_GT(answers, 60000);
  EXPECT_LT(endingInZero, kDraws / 4);
}

TEST(ParentalGate, OnlyTheRightAnswerOpensWhatItGuards) {
  MenuRun run;
  run.Boot();
  ASSERT_FALSE(Visible(run.t.scene(), "Button.Key1"));
  ASSERT_TRUE(Press(run.t, "Button.ForGrownUps"));
  ParentalGate& gate = GateOf(run.t.scene());
  EXPECT_TRUE(gate.IsOpen());
  EXPECT_EQ(run.t.log.Count("ParentalGate: asks '" + gate.Asked().Text() + "'"), 1);

  // The menu under the gate takes no presses.
  ASSERT_TRUE(Press(run.t, "Button.Play"));
  EXPECT_EQ(run.SceneName(), "Menu");

  // A wrong answer opens nothing and asks something new, after a wait in which keys do nothing.
  const ParentalGate::Question first = gate.Asked();
  AnswerOnKeypad(run, test::WrongAnswer(first));
  EXPECT_TRUE(gate.IsOpen());
  EXPECT_EQ(gate.Misses(), 1);
  run.t.Step();
  EXPECT_EQ(run.SceneName(), "Menu");
  EXPECT_EQ(test::FindNamed(run.t.scene(), "Hint")->Get<TextLabel>()->text, "Not quite. Here is a new one.");
  EXPECT_TRUE(gate.Waiting());
  EXPECT_EQ(test::FindNamed(run.t.scene(), "Question")->Get<TextLabel>()->text, "\u2026");
  AnswerOnKeypad(run, gate.Asked().Answer());
  run.t.Step();
  EXPECT_TRUE(gate.IsOpen()) << "the right answer, typed while the question waits, is not taken";
  EXPECT_EQ(test::FindNamed(run.t.scene(), "Answer")->Get<InputField>()->text, "");
  gate.Key(5);
  EXPECT_EQ(test::FindNamed(run.t.scene(), "Answer")->Get<InputField>()->text, "") << "not even for a frame";
  run.t.StepFor(static_cast<float>(ParentalGate::WaitAfter(1)));
  EXPECT_FALSE(gate.Waiting());
  EXPECT_EQ(test::FindNamed(run.t.scene(), "Question")->Get<TextLabel>()->text, gate.Asked().Shown());

  // A slip is mended with the erase key; a sixth digit is ignored.
  const int answer = gate.Asked().Answer();
  const std::string digits = std::to_string(answer);
  Press(run.t, "Button.Key" + std::string(1, digits[0] == '9' ? '8' : '9'));
  Press(run.t, "Button.Erase");
  for (char c : digits) Press(run.t, std::string("Button.Key") + c);
  Press(run.t, "Button.Key5");
  const int clicksBefore = run.audio.Clicks("Menu");
  ASSERT_TRUE(Press(run.t, "Button.Enter"));
  EXPECT_EQ(run.audio.Clicks("Menu"), clicksBefore + 1) << "the OK key clicks";
  run.t.Step();
  EXPECT_EQ(run.SceneName(), "GrownUps") << "the gate closed on what it guards";
}

TEST(ParentalGate, TypedDigitsBackspaceAndEnterPassItAndLettersAreDropped) {
  MenuRun run;
  run.Boot();
  Press(run.t, "Button.ForGrownUps");
  ParentalGate& gate = GateOf(run.t.scene());
  Input& in = run.t.engine->GetInput();
  const std::string digits = std::to_string(gate.Asked().Answer());
  in.Text("7a");
  run.t.Step();
  EXPECT_EQ(test::FindNamed(run.t.scene(), "Answer")->Get<InputField>()->text, "7");
  // Backspace and the next text are queued for the same frame and must act in order: the 7 goes,
  // the x is dropped and the first digit stays.
  in.Key(InputEvent::Kind::Backspace);
  in.Text(std::string("x") + digits[0]);
  run.t.Step();
  EXPECT_EQ(test::FindNamed(run.t.scene(), "Answer")->Get<InputField>()->text, std::string(1, digits[0]));
  // Enter is queued behind the remaining digits in one frame, so it has to see the complete
  // answer.
  in.Text(digits.substr(1));
  in.Key(InputEvent::Kind::Enter);
  run.t.Step();
  run.t.Step();
  EXPECT_EQ(run.SceneName(), "GrownUps");
}

TEST(ParentalGate, CloseAndEscapeShutTheGateAndDropWhatItGuarded) {
  for (const bool byEscape : {false, true}) {
    MenuRun run;
    run.Boot();
    Press(run.t, "Button.ForGrownUps");
    // The reference is used after the gate shuts, so closing must leave the ParentalGate component
    // alive.
    ParentalGate& gate = GateOf(run.t.scene());
    if (byEscape) {
      run.t.engine->GetInput().Key(InputEvent::Kind::Escape);
      run.t.Step();
    } else {
      ASSERT_TRUE(Press(run.t, "Button.Close"));
    }
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_FALSE(Visible(run.t.scene(), "Button.Quit")) << "Escape closed the gate, it did not ask about quitting";
    gate.Submit();  // nothing is open: nothing may run
    run.t.Step();
    EXPECT_EQ(run.SceneName(), "Menu");
    ASSERT_TRUE(Press(run.t, "Button.Play"));
    EXPECT_EQ(run.SceneName(), "GradeChoose");
  }
}

// Each miss makes the next question wait longer, and closing the gate does not start afresh.
TEST(ParentalGate, EachMissMakesTheNextQuestionWaitLonger) {
  const double waits[] = {0, 1, 2, 4, 8, 16, 30, 30};
  for (int m = 0; m < 8; ++m) EXPECT_DOUBLE_EQ(ParentalGate::WaitAfter(m), waits[m]) << m << " misses";
  MenuRun run;
  run.Boot();
  Press(run.t, "Button.ForGrownUps");
  ParentalGate& gate = GateOf(run.t.scene());
  for (int miss = 1; miss <= 3; ++miss) {
    SCOPED_TRACE(miss);
    AnswerOnKeypad(run, test::WrongAnswer(gate.Asked()));
    ASSERT_EQ(gate.Misses(), miss);
    const double wait = ParentalGate::WaitAfter(miss);
    run.t.StepFor(static_cast<float>(wait - 0.1));
    EXPECT_TRUE(gate.Waiting());
    if (miss == 2) {  // shut and opened again, it still waits
      ASSERT_TRUE(Press(run.t, "Button.Close"));
      ASSERT_TRUE(Press(run.t, "Button.ForGrownUps"));
      EXPECT_TRUE(gate.Waiting());
      EXPECT_EQ(gate.Misses(), 2);
    }
    run.t.StepFor(0.2f);
    EXPECT_FALSE(gate.Waiting());
  }
}

// Random taps on the keypad's 13 keys, worked out exactly: a state is how many digits the field
// holds and how many of the first are right; a try ends at OK (a pass only on all kDigits right)
// or at the close key. Three digits, as the gate had them, gave once in 3 874.
double KeypadPassOdds(int digits) {
  constexpr double kKey = 1.0 / 13;
  // odds[k][j]: the chance to pass from k digits held, the first j of them right.
  std::vector<std::vector<double>> odds(static_cast<std::size_t>(digits) + 1,
                                        std::vector<double>(static_cast<std::size_t>(digits) + 1, 0.0));
  for (int sweep = 0; sweep < 20000; ++sweep)
    for (int k = 0; k <= digits; ++k)
      for (int j = 0; j <= k; ++j) {
        const auto at = [&](int kk, int jj) { return odds[static_cast<std::size_t>(kk)][static_cast<std::size_t>(jj)]; };
        double p = 0;
        if (k < digits)
          p += j == k ? kKey * at(k + 1, k + 1) + 9 * kKey * at(k + 1, k) : 10 * kKey * at(k + 1, j);
        else
          p += 10 * kKey * at(k, j);  // a digit beyond the last is ignored
        p += kKey * (k > 0 ? at(k - 1, std::min(j, k - 1)) : at(0, 0));  // erase
        p += kKey * (k == digits && j == digits ? 1 : 0);                // OK
        odds[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)] = p;  // close: 0
      }
  return odds[0][0];
}

TEST(ParentalGate, TapsOnTheKeypadPassFarLessThanOnceInTenThousandTries) {
  EXPECT_NEAR(1 / KeypadPassOdds(3), 3874, 1) << "the model the three-digit gate's figure came from";
  const double odds = KeypadPassOdds(ParentalGate::kDigits);
  std::printf("keypad taps: a try passes once in %.0f\n", 1 / odds);
  EXPECT_LT(odds, 1.0 / 10000);
}

// Random taps anywhere on the view, as a child mashing the screen: one try is one question, over
// when it is answered (right or wrong) or the gate is closed; after a miss the wait is let pass.
// Presses go straight to the input step, which is where taps act.
TEST(ParentalGate, RandomTapsPassFarLessThanOnceInTenThousandTries) {
  MenuRun run;
  run.Boot();
  Press(run.t, "Button.ForGrownUps");
  Scene& scene = run.t.scene();
  ParentalGate& gate = GateOf(scene);
  int passes = 0, full = 0;
  gate.Open([&] { ++passes; });
  Random taps(2024);
  constexpr int kTries = 20000;
  long tapsMade = 0;
  const InputField& field = *test::FindNamed(scene, "Answer")->Get<InputField>();
  for (int tried = 0; tried < kTries; ++tried) {
    const int misses = gate.Misses();
    bool filled = false;
    for (int tap = 0; tap < 200 && gate.IsOpen() && gate.Misses() == misses; ++tap, ++tapsMade) {
      const Vec2 at{taps.Range(0.0f, 540.0f), taps.Range(0.0f, 960.0f)};
      ApplyInput(scene, {{InputEvent::Kind::PointerDown, at, {}}, {InputEvent::Kind::PointerUp, at, {}}});
      filled = filled || field.text.size() == ParentalGate::kDigits;
    }
    full += filled;
    if (gate.Misses() != misses) run.t.Step(1, static_cast<float>(ParentalGate::kLongestWait + 1));
    if (!gate.IsOpen()) gate.Open([&] { ++passes; });  // passed or closed: a new try
  }
  const double rate = static_cast<double>(passes) / kTries;
  std::printf("random taps: %d passes in %d tries (%.5f), %.1f taps a try, %d tries filled the field\n", passes,
              kTries, rate, static_cast<double>(tapsMade) / kTries, full);
  EXPECT_LT(rate, 1.0 / 10000);
  EXPECT_GT(full, 0) << "the keypad is reachable by taps at all";
}

}  // namespace
}  // namespace ss
