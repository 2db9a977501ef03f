// The end-score screen as it ships, driven through its input like a child would.
#include "scenes/EndScoreScene.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/InputField.h"
#include "platform/media/TextLabel.h"
#include "scores/Scoring.h"
#include "scores/StoredArrays.h"
#include "settings/GlobalVariables.h"
#include "support/ChildProcess.h"
#include "support/Contrast.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

// Drives the screen for grade 2 subtraction, which is why the tests read and write ScoresSub2 and
// NamesSub2. Globals are static and outlive a test, so they are reset before and after each one.
struct EndScoreScreen : ::testing::Test {
  EndScoreScreen() {
    Globals::Reset();
    Globals::grade = 2;
    Globals::opSub = true;
    Fresh();
  }
  // A new engine and an empty store, with the advert game identifier the game's settings give.
  void Fresh() {
    // The config goes in through the Engine constructor, so the engine that TestEngine made is
    // replaced, and the new one needs its own InstallUiInput. Globals are left alone here: a
    // counter or endScore set earlier stays, and so do the grade and operation.
    t = std::make_unique<test::TestEngine>();
    GameConfig config;
    config.adGameId = "1234567";
    t->engine = std::make_unique<Engine>(t->log, *t->store, 1, config);
    InstallUiInput(*t->engine);
  }
  ~EndScoreScreen() override { Globals::Reset(); }

  // Builds the screen and runs one frame, so the tests look at it after its first update. Globals
  // and stored tables that the screen is to pick up must be set before this call.
  void Open() {
    t->Run(BuildEndScoreScene);
    t->Step();
  }
  GameObject& Named(const std::string& name) {
    for (const auto& o : t->scene().Objects())
      if (o->name == name) return *o;
    // A reference has to be returned even when the name is unknown, so the failure is recorded and
    // the first object handed back. Later failures in the same test may then just follow from this
    // one.
    ADD_FAILURE() << "no object " << name;
    return *t->scene().Objects().front();
  }
  bool Shown(const std::string& name) { return Named(name).ActiveInHierarchy(); }
  InputField& Field() { return *Named("NameField").Get<InputField>(); }
  void Click(const std::string& name) {
    // The press goes to the object's place on the screen, through the camera, as a finger would.
    // Named finds hidden objects too, so a test can also press where a button used to be.
    const Vec2 at = Camera::Main(t->scene())->ViewToScreen(Named(name).Position().XY());
    t->engine->GetInput().PointerDown(at);
    t->engine->GetInput().PointerUp(at);
    t->Step();
  }
  void TypeAndEnter(const std::string& text) {
    // Text and Enter go to the engine's input, not to the field, and are handled in the same
    // frame. Nothing clicks the field first, so the tests rely on it taking text as soon as the
    // screen is open.
    t->engine->GetInput().Text(text);
    t->engine->GetInput().Key(InputEvent::Kind::Enter);
    t->Step();
  }
  std::vector<std::string> Rows(const std::string& column) {
    std::vector<std::string> out;
    GameObject& c = Named(column);
    // Children without a label are left out, but blank labels count as rows, so the result has the
    // column's full length however few entries the table has.
    for (std::size_t i = 0; i < c.ChildCount(); ++i)
      if (auto* l = c.Child(i).Get<TextLabel>()) out.push_back(l->text);
    return out;
  }

  // Lines of the log that contain `text`.
  int Mentions(const std::string& text) const {
    int n = 0;
    for (const auto& l : t->log.Lines()) n += l.text.find(text) != std::string::npos;
    return n;
  }

  // Fresh replaces this, so a reference got from Named, Field or Ads must not be used after the
  // next Fresh.
  std::unique_ptr<test::TestEngine> t;
};

TEST_F(EndScoreScreen, AdvertComesWhenTenRoundsHaveStarted) {
  const struct {
    int counter;
    bool advert;
    int counterAfter;
  } cases[] = {{0, false, 0}, {9, false, 9}, {10, true, 0}, {11, true, 0}};
  // The limit is "ten or more": 9 stays 9 with no advert, while 10 and 11 both show one and set
  // the counter back to 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    // A new engine for each case starts ShowCount at 0 again, so the expected 1 belongs to this
    // case alone.
    Fresh();
    Globals::counter = c.counter;
    Open();
    AdService& ads = t->engine->Ads();
    EXPECT_EQ(Globals::counter, c.counterAfter);
    EXPECT_EQ(ads.ShowCount(), c.advert ? 1 : 0);
    EXPECT_EQ(ads.CardVisible(), c.advert);  // initialised first, so even the first request shows
    EXPECT_EQ(ads.LastPlacement(), c.advert ? "PerTen" : "");
  }
}

TEST_F(EndScoreScreen, ShowsTheScoreThenTheTableWithTheTypedName) {
  // 37 falls between the stored 50 and 20, so the new row must come second and push Bo to third.
  Globals::endScore = 37;
  ASSERT_TRUE(StoredArrays::WriteIntArray(*t->store, t->log, "ScoresSub2", std::vector<std::int32_t>{50, 20}));
  ASSERT_TRUE(StoredArrays::WriteTextArray(*t->store, t->log, "NamesSub2", std::vector<std::string>{"Ann", "Bo"}));
  Open();
  EXPECT_EQ(Named("Score").Get<TextLabel>()->text, "37");
  for (const char* shown : {"ScoreCard", "Congratulation", "EnterName", "NameField", "Button.OK"})
    EXPECT_TRUE(Shown(shown)) << shown;
  for (const char* hidden : {"HighScores", "NameColumn", "ScoreColumn", "Button.Menu", "Button.PlayAgain"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  // The table is chosen while the screen opens, before a name is typed: this line is logged by
  // then.
  EXPECT_TRUE(t->log.Contains("2sub"));

  TypeAndEnter("Mia");
  for (const char* hidden : {"ScoreCard", "Congratulation", "EnterName", "NameField", "Button.OK"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  for (const char* shown : {"HighScores", "NameColumn", "ScoreColumn", "Button.Menu", "Button.PlayAgain"})
    EXPECT_TRUE(Shown(shown)) << shown;
  const std::vector<std::string> names = Rows("NameColumn");
  const std::vector<std::string> scores = Rows("ScoreColumn");
  // Ten rows are there although the table has three entries; the fourth is expected blank, without
  // a rank number.
  ASSERT_EQ(names.size(), 10u);
  ASSERT_EQ(scores.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
            (std::vector<std::string>{"1. Ann", "2. Mia", "3. Bo", ""}));
  EXPECT_EQ(std::vector<std::string>(scores.begin(), scores.begin() + 4),
            (std::vector<std::string>{"50", "37", "20", ""}));
  GameObject& column = Named("NameColumn");
  for (std::size_t i = 0; i < column.ChildCount(); ++i) {  // the new row stands out
    if (const auto* l = column.Child(i).Get<TextLabel>()) {
      EXPECT_EQ(l->bold, l->text == "2. Mia") << l->text;
    }
  }
  // The rank in "2. Mia" belongs to the display; the stored names carry no number.
  EXPECT_EQ(StoredArrays::ReadTextArray(*t->store, t->log, "NamesSub2"), (std::vector<std::string>{"Ann", "Mia", "Bo"}));
  EXPECT_EQ(StoredArrays::ReadIntArray(*t->store, t->log, "ScoresSub2"), (std::vector<std::int32_t>{50, 37, 20}));
}

TEST_F(EndScoreScreen, EveryRowReadsAtMoreThanFourAndAHalfToOneOnTheCard) {
  Globals::endScore = 30;
  ASSERT_TRUE(StoredArrays::WriteIntArray(*t->store, t->log, "ScoresSub2", std::vector<std::int32_t>{50, 20}));
  ASSERT_TRUE(StoredArrays::WriteTextArray(*t->store, t->log, "NamesSub2", std::vector<std::string>{"Ann", "Bo"}));
  Open();
  TypeAndEnter("Mia");
  const Color card = Color::Hex(0xfffaf0);  // the card's inside (card_tall.svg)
  int rows = 0, marked = 0;
  for (const char* column : {"NameColumn", "ScoreColumn"}) {
    GameObject& c = Named(column);
    for (std::size_t i = 0; i < c.ChildCount(); ++i) {
      const TextLabel* l = c.Child(i).Get<TextLabel>();
      // Blank rows have no text to read, so they are neither measured nor counted.
      if (!l || l->text.empty()) continue;
      ++rows;
      if (l->bold) ++marked;  // the new entry stands out
      // 4.5 to 1 is the WCAG AA minimum for text of normal size.
      EXPECT_GE(test::ContrastRatio(l->color, card), 4.5) << column << " row " << i << ": " << l->text;
    }
  }
  // Three entries in two columns make six filled labels, and the new entry is bold in both
  // columns, which makes two. The counts also keep the loop from passing on an empty table.
  EXPECT_EQ(rows, 6);
  EXPECT_EQ(marked, 2);
}

TEST_F(EndScoreScreen, ConfirmButtonEntersAnEmptyNameOnce) {
  // Zero is a valid score and enters an empty table at rank 1.
  Globals::endScore = 0;
  Open();
  Click("Button.OK");
  EXPECT_EQ(Named("ButtonSound").Get<AudioSource>()->PlayCount(), 1);
  EXPECT_EQ(Rows("NameColumn")[0], "1. ");
  EXPECT_EQ(Rows("ScoreColumn")[0], "0");
  TypeAndEnter("again");  // the field is gone: nothing is entered twice
  Click("Button.OK");
  // One score and one empty name: leaving the name blank still makes an entry, and the second
  // Enter and click added none.
  EXPECT_EQ(StoredArrays::ReadIntArray(*t->store, t->log, "ScoresSub2"), std::vector<std::int32_t>{0});
  EXPECT_EQ(StoredArrays::ReadTextArray(*t->store, t->log, "NamesSub2"), std::vector<std::string>{""});
}

TEST_F(EndScoreScreen, ALongNameIsCutTo255CodeUnitsWithoutSplittingACharacter) {
  // One character of four UTF-8 bytes but two UTF-16 code units, and the limit counts units. After
  // 254 letters it would end at unit 256, so it is dropped whole; after 253 it ends at exactly 255
  // and just the "b" goes.
  const std::string grin = "\xF0\x9F\x98\x80";
  const struct {
    std::string typed;
    std::string kept;
  } cases[] = {
      {std::string(300, 'a'), std::string(255, 'a')},
      {std::string(254, 'a') + grin, std::string(254, 'a')},  // the grin needs two units, one is left
      {std::string(253, 'a') + grin + "b", std::string(253, 'a') + grin},
  };
  for (const auto& c : cases) {
    Fresh();
    Open();
    TypeAndEnter(c.typed);
    const auto names = StoredArrays::ReadTextArray(*t->store, t->log, "NamesSub2");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], c.kept);
    // The cut must not cost the child the entry: the score is stored beside the shortened name, so
    // both arrays have one element.
    EXPECT_EQ(StoredArrays::ReadIntArray(*t->store, t->log, "ScoresSub2").size(), 1u);
    // Shown cut to fit its row; stored whole.
    EXPECT_EQ(Rows("NameColumn")[0], "1. " + (c.kept.size() > 10 ? c.kept.substr(0, 9) + "\xe2\x80\xa6" : c.kept));
    // All three names are over the limit, and Fresh starts a new log, so each case gives the line
    // exactly once.
    EXPECT_EQ(Mentions("the name was cut to 255 UTF-16 code units"), 1);
  }
}

// The name can come from elsewhere than the field (the bot, a caller of CheckScores): one that
// a stored array cannot hold is made to fit with one line, and the table is still stored.
TEST_F(EndScoreScreen, ANameThatCannotBeStoredAsItIsIsMadeToFitWithOneLine) {
  // The literal is split after \xff because a hex escape would take the following "a" as one more
  // digit. A null line marks the name that goes in unchanged and must log no error.
  const struct {
    std::string name, kept;
    const char* line;
  } cases[] = {
      {"Mi\xff" "a", "Mia", "bytes that are not UTF-8"},
      {std::string(256, 'b'), std::string(255, 'b'), "cut to 255"},
      {"Al", "Al", nullptr},
  };
  for (const auto& c : cases) {
    Fresh();
    Open();
    // Drops what opening the screen logged, so the counts below belong to CheckScores.
    t->log.Clear();
    Scoring& scoring = *Named("Scores").Get<Scoring>();
    // The direct call goes round the input field and its own cut, so the fitting has to happen on
    // the way into the table.
    scoring.CheckScores(12, c.name);
    EXPECT_TRUE(scoring.Stored());
    EXPECT_EQ(StoredArrays::ReadTextArray(*t->store, t->log, "NamesSub2"), std::vector<std::string>{c.kept});
    int errors = 0;
    for (const auto& l : t->log.Lines()) errors += l.level == Log::Level::Error;
    EXPECT_EQ(errors, c.line ? 1 : 0);
    if (c.line) {
      EXPECT_EQ(Mentions(c.line), 1);
    }
  }
}

// The table is full with ten sixes. A 5 is below them and stays out; a 6 ties and goes in above
// the older equal scores, so it takes rank 1 just as 100 does.
TEST_F(EndScoreScreen, SaysSoWhenTheScoreDidNotGetIn) {
  const struct {
    int score;
    bool in;
  } cases[] = {{5, false}, {6, true}, {100, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    Fresh();
    std::vector<std::int32_t> full(10, 6);
    ASSERT_TRUE(StoredArrays::WriteIntArray(*t->store, t->log, "ScoresSub2", full));
    ASSERT_TRUE(StoredArrays::WriteTextArray(*t->store, t->log, "NamesSub2", std::vector<std::string>(10, "Al")));
    Globals::endScore = c.score;
    Open();
    // Before a name is entered the outcome is open, so the message must not be up yet.
    EXPECT_FALSE(Shown("NotInTable"));
    TypeAndEnter("Mia");
    EXPECT_EQ(Shown("NotInTable"), !c.in);
    const auto rows = Rows("NameColumn");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "1. Mia"), c.in ? 1 : 0);
  }
}

// A store the game may only read (its file's mode refuses writing; run as nobody, since root's
// rights would write it anyway): the table is shown as stored, and the child is told kindly that
// the score could not be saved, with the score still on screen, not that it was too low.
TEST_F(EndScoreScreen, AScoreThatCannotBeSavedIsShownAndSaidSoKindly) {
  const test::TempDir tmp("endscore");
  const std::string dir = tmp.Str();
  {
    auto store = SettingsStore::Open(dir, t->log);
    ASSERT_TRUE(StoredArrays::WriteIntArray(*store, t->log, "ScoresSub2", std::vector<std::int32_t>{50, 20}));
    ASSERT_TRUE(StoredArrays::WriteTextArray(*store, t->log, "NamesSub2", std::vector<std::string>{"Ann", "Bo"}));
  }
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(::chmod((dir + "/settings.db").c_str(), 0444), 0);
  const test::ChildResult child = test::RunChild([&](int out) {
    std::string report;
    if (!test::DropPrivileges()) {
      report = "skip";
    } else {
      t->engine.reset();
      t->store = SettingsStore::Open(dir, t->log);
      t->engine = std::make_unique<Engine>(t->log, *t->store, 1);
      InstallUiInput(*t->engine);
      Globals::endScore = 37;
      Open();
      TypeAndEnter("Mia");
      if (!t->store->ReadOnly()) report += "the store was not read-only; ";
      if (!Shown("NotSaved")) report += "not said that it was not saved; ";
      if (Shown("NotInTable")) report += "told the child the score was too low; ";
      const std::string scoreText = Named("NotSaved").Child(0).Get<TextLabel>()->text;
      if (scoreText.find("37") == std::string::npos) report += "the score is not on screen: '" + scoreText + "'; ";
      const auto rows = Rows("NameColumn");
      if (rows[0] != "1. Ann" || rows[1] != "2. Bo" || !rows[2].empty()) report += "the stored table is not shown; ";
      if (Mentions("read-only") == 0) report += "no line says why; ";
    }
    (void)!::write(out, report.data(), report.size());
  });
  ASSERT_TRUE(child.ExitedWith(0)) << child.status;
  if (child.output == "skip") GTEST_SKIP() << "cannot run as an unprivileged user here";
  EXPECT_EQ(child.output, "");
}

// Something at the store's name that is no file (here a FIFO, which once hung the game for
// ever): the game plays on in memory, and the end screen says the score could not be saved.
TEST_F(EndScoreScreen, AStoreThatFellBackToMemorySaysTheScoreIsNotSaved) {
  const test::TempDir tmp("endscore-fifo");
  const std::string dir = tmp.Str();
  ASSERT_EQ(::mkfifo((dir + "/settings.db").c_str(), 0600), 0);
  t->engine.reset();
  t->store = SettingsStore::Open(dir, t->log);
  t->engine = std::make_unique<Engine>(t->log, *t->store, 1);
  InstallUiInput(*t->engine);
  Globals::endScore = 37;
  Open();
  TypeAndEnter("Mia");
  EXPECT_TRUE(t->store->FellBack());
  EXPECT_TRUE(Shown("NotSaved"));
  EXPECT_FALSE(Shown("NotInTable"));
  EXPECT_NE(Named("NotSaved").Child(0).Get<TextLabel>()->text.find("37"), std::string::npos);
}

TEST_F(EndScoreScreen, ButtonsClickAndLeaveThroughTheMenus) {
  const struct {
    const char* button;  // empty: the back key
    const char* next;
  } cases[] = {{"Button.Menu", "Menu"}, {"Button.PlayAgain", "GradeChoose"}, {"", "Menu"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.next);
    Fresh();
    // Empty scenes are enough, as only the name of the scene reached is checked. They must be
    // registered before the button is pressed.
    t->engine->RegisterScene("Menu", 1, [](Scene&) {});
    t->engine->RegisterScene("GradeChoose", 2, [](Scene&) {});
    Open();
    TypeAndEnter("Mia");
    if (*c.button) {
      Click(c.button);
    } else {
      t->engine->GetInput().Key(InputEvent::Kind::Escape);
      t->Step();
    }
    // The click or key has already used one frame; the scene is looked at after one more.
    t->Step();
    EXPECT_EQ(t->scene().Name(), c.next);
  }
}

// The advert layer's whole interface is a game id, a test flag and a placement; pin that those
// are all it got, whatever the child typed and scored.
TEST_F(EndScoreScreen, NothingAboutThePlayerReachesTheAdvertLayer) {
  // Ten started rounds bring up the advert, so there is a real request to look at; with a lower
  // counter the placement would be empty.
  Globals::counter = 10;
  Globals::endScore = 4242;
  Open();
  TypeAndEnter("Zed");
  const AdService& ads = t->engine->Ads();
  // The identifier is the one Fresh put into the config, not the name or score entered above.
  EXPECT_EQ(ads.GameId(), "1234567");
  EXPECT_TRUE(ads.TestMode());
  EXPECT_EQ(ads.LastPlacement(), "PerTen");
  EXPECT_EQ(ads.InitializeCount(), 1);
  EXPECT_EQ(ads.ShowCount(), 1);
}

}  // namespace
}  // namespace ss
