// The game in other languages, played headless: every text on every screen is translated, and a
// round is spoken in the player's language.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "autoplay/Autoplay.h"
#include "learning/Operation.h"
#include "learning/Profiles.h"
#include "menus/GrownUpsCorner.h"
#include "menus/ParentalGate.h"
#include "platform/core/Language.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Utf.h"
#include "platform/media/Button.h"
#include "platform/media/InputField.h"
#include "platform/media/TextLabel.h"
#include "platform/services/Speech.h"
#include "scenes/GameScenes.h"
#include "settings/GlobalVariables.h"
#include "settings/GradePresets.h"
#include "settings/GrownUpSettings.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

struct InLanguage {
  explicit InLanguage(const char* code) {
    log.SetEcho(false);
    EXPECT_EQ(Language::Choose(code, "", log), code);
  }
  ~InLanguage() { Language::Choose("en", "", log); }
  Log log;
};

// A line still in English: in the pseudo language every translated text is bracketed, so a line
// with letters outside brackets never went through Tr(). Names in the credits (the game's, the
// libraries' and their licences') stay as they are written.
bool Untranslated(const std::string& text) {
  static const std::regex letter("[A-Za-z]");
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    const bool name = line == "Sum Splash" || line.find(" - ") != std::string::npos;
    if (!name && line.rfind("[", 0) != 0 && std::regex_search(line, letter)) return true;
    start = end + 1;
  }
  return false;
}

// Every label and field placeholder of the scene, hidden ones too (the tutorial's later panels
// and the dialogs show later), is translated.
void ExpectTranslated(test::TestEngine& t, const std::string& where) {
  int texts = 0;
  for (const auto& o : t.scene().Objects()) {
    if (const auto* label = o->Get<TextLabel>(); label && !label->text.empty()) {
      ++texts;
      EXPECT_FALSE(Untranslated(label->text)) << where << ": " << o->name << " shows \"" << label->text << "\"";
    }
    if (const auto* field = o->Get<InputField>()) {
      EXPECT_FALSE(Untranslated(field->placeholder)) << where << ": " << o->name << " shows \"" << field->placeholder << "\"";
    }
  }
  EXPECT_GT(texts, 0) << where;
}

TEST(Languages, EveryTextOnEveryScreenIsMarkedForTranslation) {
  InLanguage pseudo("pseudo");
  // "SampleScene+relaxed": a round without its clock, the sums to go in its place.
  for (const std::string entry : {"Menu", "GradeChoose", "OperationChoose", "Credits", "Tutorial", "SampleScene",
                                  "SampleScene+relaxed", "EndScoreScreen", "GrownUps"}) {
    const std::string name = entry.substr(0, entry.find('+'));
    Globals::Reset();
    ASSERT_TRUE(ChooseGradeAndOperation(3, "mul"));
    test::TestEngine t;
    if (entry != name) {
      ASSERT_TRUE(GrownUpSettings::Set(t.engine->Store(), setting::kRelaxedRound, 1));
    }
    RegisterGameScenes(*t.engine);
    ASSERT_TRUE(t.engine->Start(name));
    t.Step(30);
    ExpectTranslated(t, entry);
    // The grown-ups' gate writes its question and hints when it opens, and again after a miss.
    for (const auto& o : t.scene().Objects()) {
      if (auto* gate = o->Get<ParentalGate>()) {
        gate->Open(nullptr);
        t.Step(1);
        ExpectTranslated(t, entry + ", the gate open");
        gate->Submit();
        t.Step(1);
        ExpectTranslated(t, entry + ", the gate after a miss");
      }
      // The corner writes its questions and what became of a reset or an export as they come.
      if (auto* corner = o->Get<GrownUpsCorner>()) {
        corner->AskReset();
        corner->AnswerYes();
        t.Step(1);
        ExpectTranslated(t, entry + ", asked twice");
        corner->AnswerYes();
        t.Step(1);
        ExpectTranslated(t, entry + ", reset");
        corner->Export();
        t.Step(1);
        ExpectTranslated(t, entry + ", exported");
      }
    }
  }
}

std::vector<std::string> Said(const Log& log) {
  std::vector<std::string> said;
  for (const auto& line : log.Lines())
    if (line.text.rfind("say: ", 0) == 0) said.push_back(line.text);
  return said;
}

// The bot plays a round; `setting` ("KEY=VALUE", a grown-ups' setting) is stored first.
std::vector<std::string> PlayRound(const char* language, int grade, const char* op, const char* setting = nullptr) {
  InLanguage chosen(language);
  Globals::Reset();
  EXPECT_TRUE(ChooseGradeAndOperation(grade, op));
  test::TestEngine t;
  if (setting) {
    const GrownUpSettings::Assignment a = GrownUpSettings::ParseAssignment(setting);
    EXPECT_TRUE(a.setting && GrownUpSettings::Set(t.engine->Store(), a.setting->key, a.value)) << a.error;
  }
  RegisterGameScenes(*t.engine);
  t.engine->Voice().language = language;
  t.engine->Voice().logUtterances = true;
  t.engine->Start("SampleScene");
  Autoplay bot(*t.engine, {0.6f, grade, op, 1, "Test"}, 5);
  for (int frame = 0; frame < 60 * 200 && t.scene().Name() == "SampleScene"; ++frame) {
    bot.Tick();
    t.engine->Step(Engine::kFixedFrameTime);
  }
  return Said(t.log);
}

TEST(Languages, AFrenchRoundSpeaksEachEquationAndVerdictInFrench) {
  const std::vector<std::string> said = PlayRound("fr", 1, "add");
  static const std::regex first("say: fr: (\\d+) plus");
  static const std::regex both("say: fr: (\\d+) plus (\\d+) égale");
  // A miss is said, then the true equation.
  static const std::regex corrected("say: fr: Pas tout à fait\\. (\\d+) plus (\\d+) égale (\\d+)");
  int right = 0, wrong = 0;
  // Each sum: its first number, then both, then the verdict; the round may end inside one.
  for (std::size_t i = 0; i + 2 < said.size(); i += 3) {
    std::smatch a, b, c;
    ASSERT_TRUE(std::regex_match(said[i], a, first)) << said[i];
    ASSERT_TRUE(std::regex_match(said[i + 1], b, both)) << said[i + 1];
    EXPECT_EQ(a[1], b[1]);
    if (said[i + 2] == "say: fr: Juste\u202f!") {
      ++right;
    } else if (std::regex_match(said[i + 2], c, corrected)) {
      ++wrong;
      EXPECT_EQ(c[1], b[1]);
      EXPECT_EQ(c[2], b[2]);
      EXPECT_EQ(std::stoi(c[3]), std::stoi(c[1]) + std::stoi(c[2]));
    } else {
      ADD_FAILURE() << said[i + 2];
    }
  }
  EXPECT_GE(right + wrong, 5) << "a whole round";
  EXPECT_GT(wrong, 0);
}

// The numbers and signs each catalogue writes: its decimal separator, the signs its schools use
// for times and divided by, and a true minus sign everywhere.
TEST(Languages, EachCatalogueWritesNumbersAndSignsAsItsSchoolsDo) {
  const struct {
    const char* code;
    const char* decimal;  // 7.1
    const char* times;
    const char* divided;
  } cases[] = {
      {"en", "7.1", "\u00d7", "\u00f7"},    {"pseudo", "7.1", "\u00d7", "\u00f7"}, {"de", "7,1", "\u00b7", ":"},
      {"fr", "7,1", "\u00d7", "\u00f7"},    {"es", "7,1", "\u00d7", "\u00f7"},     {"pt_BR", "7,1", "\u00d7", "\u00f7"},
      {"it", "7,1", "\u00d7", ":"},          {"nl", "7,1", "\u00d7", ":"},           {"pl", "7,1", "\u00b7", ":"},
      {"uk", "7,1", "\u00b7", ":"},          {"el", "7,1", "\u00b7", ":"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    InLanguage chosen(c.code);
    EXPECT_EQ(ShownDecimal(7.06, 1), c.decimal);
    EXPECT_EQ(OperationSymbol(Operation::Mul), std::string(c.times));
    EXPECT_EQ(OperationSymbol(Operation::Div), std::string(c.divided));
    EXPECT_EQ(OperationSymbol(Operation::Sub), std::string("\u2212"));
    EXPECT_EQ(ShownNumber(-3), "\u22123");
    EXPECT_EQ(ShownDecimal(-0.04, 1), std::string("0") + DecimalSeparator() + "0") << "no sign on a zero";
    EXPECT_EQ(ReadShownNumber(ShownNumber(-12)), -12);
    // The board in a round shows the catalogue's sign.
    Globals::Reset();
    ASSERT_TRUE(ChooseGradeAndOperation(4, "div"));
    test::TestEngine t;
    RegisterGameScenes(*t.engine);
    ASSERT_TRUE(t.engine->Start("SampleScene"));
    t.Step(5);
    bool shown = false;
    for (const auto& o : t.scene().Objects())
      if (const auto* label = o->Get<TextLabel>(); label && label->text == c.divided) shown = true;
    EXPECT_TRUE(shown) << "no label shows " << c.divided;
  }
}

// A grade button is named as the language says the grade, not as "grade" and a digit read out.
TEST(Languages, EachGradeIsSpokenAsTheLanguageSaysIt) {
  const struct {
    const char* code;
    int grade;
    const char* said;
  } cases[] = {{"uk", 1, "перший клас"}, {"uk", 4, "четвертий клас"}, {"de", 2, "zweite Klasse"},
               {"el", 3, "τρίτη τάξη"},   {"en", 1, "first grade"}};
  for (const auto& c : cases) {
    InLanguage chosen(c.code);
    Globals::Reset();
    test::TestEngine t;
    RegisterGameScenes(*t.engine);
    ASSERT_TRUE(t.engine->Start("GradeChoose"));
    t.Step(2);
    const Button* button = nullptr;
    for (const auto& o : t.scene().Objects())
      if (o->name == "Button.Grade" + std::to_string(c.grade)) button = o->Get<Button>();
    ASSERT_NE(button, nullptr) << c.code << " " << c.grade;
    EXPECT_EQ(button->spokenName, c.said) << c.code;
  }
}

// The corner's tabs give a long word room: in every language each tab's box holds its text at 60 %
// of the label's size or more (a letter of these fonts is about half its line height wide on
// average), so none is drawn smaller than that.
TEST(Languages, ALongTabWordGetsRoomRatherThanShrinking) {
  constexpr float kLetterWidth = 0.5f;  // of the line height
  for (const std::string& code : Language::Known()) {
    if (code == "pseudo") continue;
    InLanguage chosen(code.c_str());
    Globals::Reset();
    test::TestEngine t;
    RegisterGameScenes(*t.engine);
    ASSERT_TRUE(t.engine->Start("GrownUps"));
    t.Step(2);
    int tabs = 0;
    for (const auto& o : t.scene().Objects()) {
      if (o->name.rfind("Button.Tab", 0) != 0) continue;
      for (std::size_t i = 0; i < o->ChildCount(); ++i) {
        const auto* label = o->Child(i).Get<TextLabel>();
        if (!label || label->fit.x <= 0) continue;
        ++tabs;
        const float wanted = kLetterWidth * label->size * static_cast<float>(CodePoints(label->text).size());
        EXPECT_GE(label->fit.x, 0.6f * wanted) << code << ": \"" << label->text << "\"";
      }
    }
    EXPECT_EQ(tabs, 6) << code;
  }
}

// The score at the round's end waits for what is being said (the last verdict or correction,
// which it cut off before its answer); everything else cuts off what came before it.
TEST(Languages, TheEndScoreWaitsForTheLastCorrection) {
  struct Heard : SpeechOut {
    void Say(const std::string&, const std::string& text, float, bool after) override { said.push_back({text, after}); }
    std::vector<std::pair<std::string, bool>> said;
  } heard;
  Globals::Reset();
  ASSERT_TRUE(ChooseGradeAndOperation(1, "add"));
  test::TestEngine t;
  RegisterGameScenes(*t.engine);
  t.engine->Voice().out = &heard;
  t.engine->Start("SampleScene");
  Autoplay bot(*t.engine, {0.6f, 1, "add", 1, "Test"}, 5);
  for (int frame = 0; frame < 60 * 200 && t.scene().Name() == "SampleScene"; ++frame) {
    bot.Tick();
    t.engine->Step(Engine::kFixedFrameTime);
  }
  t.Step(120);
  ASSERT_GE(heard.said.size(), 3u);
  int waited = 0;
  for (const auto& [text, after] : heard.said) {
    waited += after;
    EXPECT_EQ(after, text.rfind("Great job! Your score is ", 0) == 0) << text;
  }
  EXPECT_EQ(waited, 1);
}

TEST(Languages, ThePseudoLanguageIsNeverReadAloud) {
  struct Heard : SpeechOut {
    void Say(const std::string&, const std::string& text, float, bool) override { said.push_back(text); }
    std::vector<std::string> said;
  } heard;
  Log log;
  log.SetEcho(false);
  Speech speech(log);
  speech.out = &heard;
  speech.language = "pseudo";
  speech.Say("[Ŕíĝĥţ!]", 1);
  EXPECT_TRUE(heard.said.empty());
  speech.language = "de";
  speech.Say("Richtig!", 1);
  EXPECT_EQ(heard.said, std::vector<std::string>{"Richtig!"});
}

TEST(Languages, TheButtonTheKeyboardLandsOnIsNamedAloud) {
  InLanguage german("de");
  Globals::Reset();
  test::TestEngine t;
  Profiles(*t.store, t.log).Add("Mia", 0);  // one child: Play leads to the grade
  RegisterGameScenes(*t.engine);
  t.engine->Voice().language = "de";
  t.engine->Voice().logUtterances = true;
  ASSERT_TRUE(t.engine->Start("Menu"));
  t.Step(30);
  using K = InputEvent::Kind;
  // Each key, then what it should say: a label's text, a round button's own name, an icon's name.
  const struct {
    K key;
    const char* said;
  } steps[] = {{K::Enter, "say: de: Spielen"},   {K::FocusNext, "say: de: So geht's"}, {K::FocusPrevious, "say: de: Spielen"},
               {K::Enter, nullptr},              {K::FocusNext, "say: de: erste Klasse"},  {K::FocusPrevious, "say: de: Zurück"}};
  for (const auto& step : steps) {
    const std::size_t before = Said(t.log).size();
    t.engine->GetInput().Key(step.key);
    t.Step(2);
    const std::vector<std::string> said = Said(t.log);
    if (!step.said) continue;
    ASSERT_EQ(said.size(), before + 1) << step.said;
    EXPECT_EQ(said.back(), step.said);
  }
  t.Step(30);
  EXPECT_EQ(Said(t.log).back(), "say: de: Zurück") << "a focus that stays is said once";
}

TEST(Languages, OlderGradesPlayInSilenceUnlessTheGrownUpsSayOtherwise) {
  EXPECT_TRUE(PlayRound("de", 3, "mul").empty());
  EXPECT_TRUE(PlayRound("de", 1, "add", "read_aloud_grades_1_2=off").empty());
  const std::vector<std::string> said = PlayRound("de", 3, "mul", "read_aloud_grades_3_4=on");
  ASSERT_FALSE(said.empty());
  EXPECT_TRUE(std::regex_match(said.front(), std::regex("say: de: \\d+ mal"))) << said.front();
}

}  // namespace
}  // namespace ss
