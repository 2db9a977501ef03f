// The grown-ups' corner: behind the gate from the main menu, its fact grids, and its settings
// page (stored at once, reset asked twice, the record exported).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "learning/AnswerRecords.h"
#include "learning/Profiles.h"
#include "learning/RecordExport.h"
#include "menus/GrownUpsCorner.h"
#include "menus/MenuTestSupport.h"
#include "menus/ParentalGate.h"
#include "platform/core/Language.h"
#include "platform/media/Camera.h"
#include "platform/media/InputField.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "settings/GrownUpSettings.h"
#include "support/TempDir.h"
#include "support/TimeZone.h"

namespace ss {
namespace {

// Drives the grown-ups' corner by button presses and checks both what the screen shows and what
// the store, the answer records and the exported files then hold. Most tests build a CornerRun,
// which brings its own engine and store, put in the records or keys they need, and start directly
// in the corner's scene; the first test goes through the gate instead. ShowPage is a shortcut to a
// page by number: 2 is settings, 3 voice, 4 the teacher's and 5 the children's. Some changes need
// further steps after a press before the new state can be read.
struct CornerRun : test::MenuRun {
  // Starts past the gate and runs one frame before anything is looked up by name.
  void Open() {
    t.engine->Start("GrownUps");
    t.Step();
  }
  // Looked up anew on each call, so no reference outlives a scene change. The corner's scene must
  // be active, because FindNamed gives null for an object that is missing or inactive.
  GrownUpsCorner& Corner() { return *test::FindNamed(t.scene(), "GrownUps")->Get<GrownUpsCorner>(); }
  // Returns a copy, so texts from before and after a press can be compared. The named object must
  // be active and carry a TextLabel.
  std::string Text(const std::string& name) { return test::FindNamed(t.scene(), name)->Get<TextLabel>()->text; }
};

TEST(GrownUpsCorner, IsReachedFromTheMainMenuOnlyThroughTheGate) {
  CornerRun run;
  run.Boot();
  ASSERT_TRUE(test::Press(run.t, "Button.ForGrownUps"));
  ParentalGate& gate = test::GateOf(run.t.scene());
  ASSERT_TRUE(gate.IsOpen());
  // The wrong answer has as many digits as the right one, so it is refused for its value and not
  // for its length.
  test::AnswerOnKeypad(run, test::WrongAnswer(gate.Asked()));
  run.t.Step();
  EXPECT_EQ(run.SceneName(), "Menu") << "a wrong answer opens nothing";
  // Keys do nothing while the gate waits after a miss, so the right answer has to come after the
  // wait for one miss.
  run.t.StepFor(static_cast<float>(ParentalGate::WaitAfter(1)));
  // Asked() is read again because the miss brought a new question; the answer to the first one
  // would now be wrong.
  test::AnswerOnKeypad(run, gate.Asked().Answer());
  run.t.Step();
  EXPECT_EQ(run.SceneName(), "GrownUps");
  EXPECT_EQ(run.t.engine->Uri().count, 0) << "the corner opens no page by itself";
}

TEST(GrownUpsCorner, ThePremiumEditionsPageIsOnTheSettingsPageAndEscapeClosesItsCardFirst) {
  CornerRun run;
  run.Open();
  ASSERT_TRUE(test::Press(run.t, "Button.TabSettings"));
  // Counted after the tab press, so the premium button's click alone makes the difference.
  const int clicks = run.audio.Clicks("GrownUps");
  ASSERT_TRUE(test::Press(run.t, "Button.Premium"));
  EXPECT_EQ(run.audio.Clicks("GrownUps"), clicks + 1);
  EXPECT_TRUE(test::Visible(run.t.scene(), "PremiumCard")) << "headless has no store: the card shows";
  // The first Escape closes the card and stays in the corner; the second, with no card left, goes
  // back to the menu.
  for (const char* after : {"GrownUps", "Menu"}) {
    run.t.engine->GetInput().Key(InputEvent::Kind::Escape);
    run.t.Step();
    run.t.Step();
    EXPECT_EQ(run.SceneName(), after);
    if (run.SceneName() == "GrownUps") {
      EXPECT_FALSE(test::Visible(run.t.scene(), "PremiumCard"));
    }
  }
}

TEST(GrownUpsCorner, TheChosenPageAndGridShowBrightAndTheOthersDimmed) {
  CornerRun run;
  run.Open();
  const std::vector<std::string> tabs = {"Button.TabFacts", "Button.TabDays", "Button.TabSettings"};
  const std::vector<std::string> grids = {"Button.Op.add", "Button.Op.sub", "Button.Op.mul", "Button.Op.div"};
  // Joins the names of all white buttons in the group. Comparing the result with one name thus
  // proves that exactly this one is lit: two would give "Button.TabFactsButton.TabDays", and none
  // an empty string. A button that is not found adds nothing.
  auto bright = [&](const std::vector<std::string>& group) {
    std::string lit;
    for (const std::string& name : group)
      if (GameObject* b = test::FindNamed(run.t.scene(), name); b && b->Get<SpriteDisplay>()->tint == Color::White())
        lit += name;
    return lit;
  };
  EXPECT_EQ(bright(tabs), "Button.TabFacts");
  EXPECT_EQ(bright(grids), "Button.Op.add");
  for (const std::string& grid : {grids[2], grids[3]}) {
    ASSERT_TRUE(test::Press(run.t, grid));
    EXPECT_EQ(bright(grids), grid);
  }
  // Goes from the last tab to the first, because the facts tab is lit at the start and pressing it
  // first would change nothing.
  for (const std::string& tab : {tabs[2], tabs[1], tabs[0]}) {
    ASSERT_TRUE(test::Press(run.t, tab));
    EXPECT_EQ(bright(tabs), tab);
  }
}

TEST(GrownUpsCorner, EachFactShowsItsStateByShadeAndByMarkAndATouchShowsItsDetail) {
  CornerRun run;
  {
    // The answers are written to the run's own store before the corner opens, so its grid has them
    // from the start.
    AnswerRecords records(*run.t.store, run.t.log);
    const auto round = records.AddRound({0, 1'800'000'000, 3, Operation::Mul});
    // A wrong answer is entered as 1, which is not the product of 3 and 10. The whole time is two
    // seconds more than the thinking time, so a detail line built from the wrong one of the two
    // would show 7.0 where 5.0 is expected.
    const auto add = [&](int a, int b, bool right, float think) {
      records.Add({1'800'000'000, 3, Operation::Mul, a, b, right ? a * b : 1, right, think + 2, round, false, think, 0.2f});
    };
    for (int i = 0; i < 5; ++i) add(7, 2, true, 1.0f);  // fluent, five tries
    add(3, 10, false, 2.0f);                            // not yet, one try
    add(4, 2, true, 5.0f);                              // right but slow, two tries
    add(4, 2, true, 4.0f);
  }
  run.Open();
  ASSERT_TRUE(test::Press(run.t, "Button.Op.mul"));
  GameObject* grid = test::FindNamed(run.t.scene(), "Grid.mul");
  ASSERT_TRUE(grid);
  std::map<std::string, std::vector<std::pair<Color, float>>> marks;  // mark -> (cell shade, mark size)
  std::map<std::string, GameObject*> cells;
  int untried = 0;
  for (std::size_t i = 0; i < grid->ChildCount(); ++i) {
    GameObject& cell = grid->Child(i);
    // The grid has other children besides its squares; counting them would spoil the number of
    // untried facts.
    if (cell.name != "Cell") continue;
    const Color shade = cell.Get<SpriteDisplay>()->tint;
    // A square without a child has no mark, which is how an untried fact is told from a tried one.
    if (cell.ChildCount() == 0) {
      EXPECT_EQ(shade, Color::White());
      ++untried;
      continue;
    }
    const auto* mark = cell.Child(0).Get<SpriteDisplay>();
    marks[mark->sprite.asset].push_back({shade, mark->size.x});
    cells[mark->sprite.asset] = &cell;
  }
  // Eleven rows by eleven columns make 121 squares; less the three facts tried, 118 stay white.
  EXPECT_EQ(untried, 11 * 11 - 3) << "the table from 0 to 10 both ways, as far as the facts tried call for";
  // Checked before the lookups below, since marks[m] would itself insert an empty entry for a mark
  // that is missing.
  ASSERT_EQ(marks.size(), 3u) << "three states, three different marks";
  // Exactly one square for each mark also shows that a fact and its mirror are kept apart:
  // answering 7 × 2 does not mark 2 × 7. It must hold before element 0 is read.
  for (const char* m : {"fact_right", "fact_mixed", "fact_wrong"}) ASSERT_EQ(marks[m].size(), 1u) << m;
  // Three different shades, so the mark is never the only sign either; more tries, bigger mark.
  EXPECT_NE(marks["fact_right"][0].first, marks["fact_mixed"][0].first);
  EXPECT_NE(marks["fact_mixed"][0].first, marks["fact_wrong"][0].first);
  // The facts had five, two and one tries, so the mark sizes must fall in that order.
  EXPECT_GT(marks["fact_right"][0].second, marks["fact_mixed"][0].second);
  EXPECT_GT(marks["fact_mixed"][0].second, marks["fact_wrong"][0].second);

  // A finger on a square: that fact's state, last tries and median thinking time under the grid
  // (a number of seconds and its unit kept on one line).
  const Camera& cam = *Camera::Main(run.t.scene());
  // Turns the square's position into a screen point and presses there as a finger would, with a
  // frame between down and up, then reads the line under the grid.
  const auto touch = [&](GameObject& cell) {
    run.t.engine->GetInput().PointerDown(cam.ViewToScreen(cell.Position().XY()));
    run.t.Step();
    run.t.engine->GetInput().PointerUp(cam.ViewToScreen(cell.Position().XY()));
    run.t.Step();
    return run.Text("FactDetail");
  };
  // The tries are listed in the order they were added. With an even number of them the median is
  // the mean of the middle two: (5.0 + 4.0) / 2 = 4.5.
  EXPECT_EQ(touch(*cells["fact_mixed"]),
            "4 \u00d7 2: right but slow. Last tries: right in 5.0\u00a0s, right in 4.0\u00a0s. Median thinking time: 4.5\u00a0s.");
  EXPECT_EQ(touch(*cells["fact_wrong"]), "3 \u00d7 10: not yet. Last tries: missed. Median thinking time: 2.0\u00a0s.");
  // Only the start of the text is compared, as five tries make a long list.
  EXPECT_NE(touch(*cells["fact_right"]).find("7 \u00d7 2: fluent. Last tries: right in 1.0\u00a0s,"), std::string::npos);
}

TEST(GrownUpsCorner, ASettingIsStoredAndShownTheMomentItChanges) {
  CornerRun run;
  run.Open();
  run.Corner().ShowPage(2);
  run.t.Step();
  EXPECT_EQ(run.Text("Value.volume"), "100");
  // One press takes ten off: 100 becomes 90, and the engine, whose scale runs from 0 to 1, gets
  // 0.9 at once.
  ASSERT_TRUE(test::Press(run.t, "Button.Less.volume"));
  EXPECT_EQ(run.t.store->GetInt("volume"), 90);
  EXPECT_EQ(run.Text("Value.volume"), "90");
  EXPECT_FLOAT_EQ(run.t.engine->soundVolume, 0.9f);
  // From 90 the first press reaches 100 and the second has to leave it there.
  ASSERT_TRUE(test::Press(run.t, "Button.More.volume"));
  ASSERT_TRUE(test::Press(run.t, "Button.More.volume"));
  EXPECT_EQ(run.t.store->GetInt("volume"), 100) << "never past the range";
  ASSERT_TRUE(test::Press(run.t, "Button.Switch.sound"));
  EXPECT_EQ(run.t.store->GetInt("sound"), 0);
  EXPECT_EQ(run.t.engine->soundVolume, 0.0f);
  ASSERT_TRUE(test::Press(run.t, "Button.Switch.relaxed_round"));
  EXPECT_EQ(run.t.store->GetInt("relaxed_round"), 1);
  // The switch says its state in a word and by a mark's shape: a tick when on, a cross when off.
  GameObject* relaxed = test::FindNamed(run.t.scene(), "Button.Switch.relaxed_round");
  EXPECT_EQ(relaxed->GetInChildren<TextLabel>()->text, "on");
  // Gives an empty string when the button has no child called "Icon", so a missing mark fails the
  // comparison instead of crashing the test.
  const auto markOf = [](GameObject* button) {
    for (std::size_t c = 0; c < button->ChildCount(); ++c)
      if (button->Child(c).name == "Icon") return button->Child(c).Get<SpriteDisplay>()->sprite.asset;
    return std::string();
  };
  EXPECT_EQ(markOf(relaxed), "mark_right");
  EXPECT_EQ(markOf(test::FindNamed(run.t.scene(), "Button.Switch.sound")), "mark_wrong");
  for (int i = 0; i < 10; ++i) test::Press(run.t, "Button.Less.relaxed_equations");
  EXPECT_EQ(run.t.store->GetInt("relaxed_equations"), 10);
}

TEST(GrownUpsCorner, TheVoicePageSaysWhichGradesHearTheVoiceAndHowLoud) {
  CornerRun run;
  run.Open();
  run.Corner().ShowPage(3);
  run.t.Step();
  // Press returns false when no active object has the name, which here proves that the switch is
  // not on this page.
  EXPECT_FALSE(test::Press(run.t, "Button.Switch.sound")) << "the sound effects stay on the settings page";
  // One press flips a switch, so the stored values also show the defaults: the voice is off for
  // grades 3 and 4 and on for grades 1 and 2.
  ASSERT_TRUE(test::Press(run.t, "Button.Switch.read_aloud_grades_3_4"));
  EXPECT_EQ(run.t.store->GetInt("read_aloud_grades_3_4"), 1);
  ASSERT_TRUE(test::Press(run.t, "Button.Switch.read_aloud_grades_1_2"));
  EXPECT_EQ(run.t.store->GetInt("read_aloud_grades_1_2"), 0);
  ASSERT_TRUE(test::Press(run.t, "Button.Less.voice_volume"));
  EXPECT_EQ(run.Text("Value.voice_volume"), "90");
  EXPECT_FLOAT_EQ(run.t.engine->soundVolume, 1.0f) << "the voice's volume is its own";
}

TEST(GrownUpsCorner, ALanguageChosenThereShowsAndSpeaksAtOnceAndTheSystemsComesBack) {
  CornerRun run;
  // The test engine's system language is none the game has: English.
  run.Open();
  run.Corner().ShowPage(3);
  run.t.Step();
  // Walks the setting from 0 up to 2 and back. 0 means the system's language, so the last two rows
  // show the same English tab but differ in the value shown.
  const struct {
    const char* press;
    int stored;
    const char* shown;  ///< the language's value on the page
    const char* tab;    ///< the settings tab, in that language
  } steps[] = {{"Button.More.language", 1, "English", "Settings"},
               {"Button.More.language", 2, "Deutsch", "Einstellungen"},
               {"Button.Less.language", 1, "English", "Settings"},
               {"Button.Less.language", 0, "the system's", "Settings"}};
  for (const auto& step : steps) {
    ASSERT_TRUE(test::Press(run.t, step.press)) << step.press;
    run.t.Step(2);
    EXPECT_EQ(run.t.store->GetInt("language"), step.stored);
    EXPECT_EQ(run.Text("Value.language"), step.shown);
    // The tab is looked up again on every pass, so the label read belongs to the page as it stands
    // after the change.
    EXPECT_EQ(test::FindNamed(run.t.scene(), "Button.TabSettings")->Child(0).Get<TextLabel>()->text, step.tab);
    EXPECT_EQ(run.Corner().Page(), 3) << "the grown-up stays on the voice page";
  }
  EXPECT_EQ(run.t.engine->Voice().language, "en");
  // Choose is called on no object, so the language is shared by the whole process; it is put back
  // to English for the tests that follow.
  Language::Choose("en", "", run.t.log);
}

TEST(GrownUpsCorner, ResettingTheHighScoresAsksTwice) {
  CornerRun run;
  // The three keys differ in kind, grade and operation, so a reset that covers just one of these
  // tables would leave a key behind.
  run.t.store->SetString("Scores3Mult", "stored");
  run.t.store->SetString("Names1Add", "stored");
  run.t.store->SetString("RelaxedScores4Div", "stored");
  run.Open();
  run.Corner().ShowPage(2);
  run.t.Step();
  // No at either question keeps everything.
  for (const int yesFirst : {0, 1}) {
    ASSERT_TRUE(test::Press(run.t, "Button.ResetScores"));
    if (yesFirst) {
      ASSERT_TRUE(test::Press(run.t, "Button.Yes"));
    }
    ASSERT_TRUE(test::Press(run.t, "Button.No"));
    EXPECT_FALSE(test::Visible(run.t.scene(), "ResetQuestion"));
    EXPECT_TRUE(run.t.store->HasKey("Scores3Mult"));
  }
  // The loop ended with a Yes followed by a No. That Yes must not count here, so two new ones are
  // needed.
  ASSERT_TRUE(test::Press(run.t, "Button.ResetScores"));
  ASSERT_TRUE(test::Press(run.t, "Button.Yes"));
  EXPECT_TRUE(run.t.store->HasKey("Scores3Mult")) << "one yes is not enough";
  EXPECT_NE(run.Text("Question").find("sure"), std::string::npos);
  ASSERT_TRUE(test::Press(run.t, "Button.Yes"));
  EXPECT_FALSE(run.t.store->HasKey("Scores3Mult"));
  EXPECT_FALSE(run.t.store->HasKey("Names1Add"));
  EXPECT_FALSE(run.t.store->HasKey("RelaxedScores4Div")) << "the relaxed rounds' tables go too";
  EXPECT_FALSE(test::Visible(run.t.scene(), "ResetQuestion"));
  EXPECT_EQ(run.Text("Status"), "The high-score tables are empty.");
}

TEST(GrownUpsCorner, TheRecordIsExportedAsACsvFileNamedWithTheDate) {
  const std::vector<AnswerRecord> records = {{1'800'000'000, 2, Operation::Sub, 9, 4, 5, true, 3.5f, 1},
                                             {1'800'000'060, 2, Operation::Sub, 9, 5, 3, false, 6.0f, 1}};
  const test::TempDir tmp("export");
  const std::filesystem::path& dir = tmp.Path();
  const ExportResult r = ExportRecords(records, dir.string(), 1'800'000'000);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(std::filesystem::path(r.path).filename().string(), ExportFileName(1'800'000'000));
  {
    // 2027-01-15 08:00 UTC is the 15th in UTC, still the 14th eleven hours west, and 20:00 UTC
    // already the 16th ten hours east: the local date names the file.
    const struct {
      // A POSIX zone string counts hours west of UTC as positive, so XST11 is eleven hours behind
      // and YST-10 ten hours ahead. In the last row 20:00 UTC becomes 06:00 on the 16th.
      const char* zone;
      std::int64_t time;
      const char* name;
    } dates[] = {{"UTC0", 1'800'000'000, "sumsplash-answers-2027-01-15.csv"},
                 {"XST11", 1'800'000'000, "sumsplash-answers-2027-01-14.csv"},
                 {"YST-10", 1'800'000'000 + 12 * 3600, "sumsplash-answers-2027-01-16.csv"}};
    for (const auto& d : dates) {
      test::TimeZone zone(d.zone);
      EXPECT_EQ(ExportFileName(d.time), d.name) << d.zone;
    }
  }
  std::ifstream in(r.path);
  std::string header, first, second, none;
  std::getline(in, header);
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(header, "time,grade,operation,first,second,answer,right,seconds,think_seconds,travel_seconds,outcome");
  // The expected time comes from LocalTime, so the line matches in whatever zone the test runs.
  // The two empty fields are the thinking and travel times, which these records do not give.
  EXPECT_EQ(first, AnswerRecords::LocalTime(1'800'000'000) + ",2,sub,9,4,5,1,3.50,,,right");
  EXPECT_EQ(second, AnswerRecords::LocalTime(1'800'000'060) + ",2,sub,9,5,3,0,6.00,,,wrong");
  // A fourth read must fail: the file holds the header and one line for each record, nothing more.
  EXPECT_FALSE(std::getline(in, none));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file left";
  std::filesystem::remove_all(dir);

  // A store kept in memory has no folder: the corner says so, and nothing is written.
  CornerRun run;
  run.Open();
  run.Corner().ShowPage(2);
  run.t.Step();
  ASSERT_TRUE(test::Press(run.t, "Button.Export"));
  EXPECT_NE(run.Text("Status").find("Could not save the file"), std::string::npos);
}


// An export never replaces a file nor writes through a link, and is for its user alone.
TEST(GrownUpsCorner, AnExportNeverReplacesAFileNorFollowsALink) {
  const std::vector<AnswerRecord> records = {{1'800'000'000, 2, Operation::Sub, 9, 4, 5, true, 3.5f, 1}};
  // mkdtemp replaces the six X's in place, so it needs a writable string, which afterwards holds
  // the folder's real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "sumsplash-export-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  const std::string name = ExportFileName(1'800'000'000);
  // Cuts the four characters of ".csv", so that "-2" and "-3" can be put before the ending.
  const std::string stem = name.substr(0, name.size() - 4);
  const auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::ofstream(dir / name) << "a grown-up's own\n";
  std::ofstream(dir / "elsewhere") << "kept\n";
  // A link waits at the export's name with ".part" added. Anything written through it would
  // replace the "kept" in the file it points to.
  std::filesystem::create_symlink(dir / "elsewhere", dir / (name + ".part"));
  // Under this mask a file created in the ordinary way would be readable by everyone. Finding only
  // owner read and write below therefore shows that the export sets this itself.
  const mode_t before = ::umask(022);
  const ExportResult second = ExportRecords(records, dir.string(), 1'800'000'000);
  const ExportResult third = ExportRecords(records, dir.string(), 1'800'000'000);
  ::umask(before);
  ASSERT_TRUE(second.ok) << second.error;
  ASSERT_TRUE(third.ok) << third.error;
  // The plain name is taken, so the first export gets "-2"; that one then exists, and the next
  // gets "-3".
  EXPECT_EQ(second.path, (dir / (stem + "-2.csv")).string());
  EXPECT_EQ(third.path, (dir / (stem + "-3.csv")).string());
  EXPECT_EQ(read(dir / name), "a grown-up's own\n");
  EXPECT_EQ(read(dir / "elsewhere"), "kept\n");
  EXPECT_NE(read(second.path).find(",2,sub,9,4,5,1,3.50"), std::string::npos);
  for (const auto& p : {second.path, third.path})
    EXPECT_EQ(std::filesystem::status(p).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write) << p;
  // The five are the grown-up's file, "elsewhere", the link to it and the two exports.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 5) << "no temporary file left";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ss

namespace ss {
namespace {

// The corner shows one child at a time: the picker at the top goes child by child, then
// everyone; the figures and the export follow it.
TEST(GrownUpsCorner, ThePickerShowsOneChildAtATimeThenEveryone) {
  CornerRun run;  // "Player 1"
  Profiles profiles(*run.t.store, run.t.log);
  const std::int64_t first = profiles.First(), bo = profiles.Add("Bo", 4);
  {
    AnswerRecords records(*run.t.store, run.t.log);
    // The child is given with the round, and the answer is tied to it by the id that AddRound
    // returns.
    records.Add({1'800'000'000, 3, Operation::Mul, 7, 2, 14, true, 4, records.AddRound({0, 1'800'000'000, 3, Operation::Mul, bo})});
  }
  run.Open();
  EXPECT_EQ(run.Corner().Shown(), first) << "the child playing, at first";
  // Starting from the first child, the presses go to Bo, then to 0, which stands for everyone, and
  // then round to the first child again.
  const std::int64_t order[] = {bo, 0, first};
  for (const std::int64_t next : order) {
    ASSERT_TRUE(test::Press(run.t, "Button.ChildPicker"));
    run.t.Step(2);
    EXPECT_EQ(run.Corner().Shown(), next);
    EXPECT_EQ(test::FindNamed(run.t.scene(), "Shown")->Get<TextLabel>()->text,
              next == bo ? "Bo" : next == 0 ? "Everyone" : "Player 1");
  }
}

// Removing a child asks twice, then deletes that child and their records, and nobody else's.
TEST(GrownUpsCorner, RemovingAChildAsksTwiceAndTakesOnlyTheirRecords) {
  CornerRun run;
  Profiles profiles(*run.t.store, run.t.log);
  const std::int64_t first = profiles.First(), bo = profiles.Add("Bo", 4);
  AnswerRecords records(*run.t.store, run.t.log);
  // Both children get the same answer, so the child on the round is all that tells the two records
  // apart.
  for (const std::int64_t child : {first, bo})
    records.Add({1'800'000'000, 3, Operation::Mul, 7, 2, 14, true, 4, records.AddRound({0, 1'800'000'000, 3, Operation::Mul, child})});
  // The high-score tables belong to no single child, so this key must still be there after the
  // removal.
  run.t.store->SetString("Scores3Mult", "stored");
  run.Open();
  run.Corner().ShowPage(5);
  run.t.Step();
  // No at either question keeps Bo.
  for (const int yesFirst : {0, 1}) {
    // The rows are numbered from 0, so 1 is Bo, the second child; the question's text confirms it.
    ASSERT_TRUE(test::Press(run.t, "Button.Remove.1"));
    EXPECT_NE(run.Text("Question").find("Bo"), std::string::npos);
    if (yesFirst) {
      ASSERT_TRUE(test::Press(run.t, "Button.Yes"));
    }
    ASSERT_TRUE(test::Press(run.t, "Button.No"));
    EXPECT_TRUE(profiles.Find(bo));
  }
  ASSERT_TRUE(test::Press(run.t, "Button.Remove.1"));
  ASSERT_TRUE(test::Press(run.t, "Button.Yes"));
  EXPECT_TRUE(profiles.Find(bo)) << "one yes is not enough";
  ASSERT_TRUE(test::Press(run.t, "Button.Yes"));
  run.t.Step(2);
  // These two objects were made before the corner changed the store, so the checks count on them
  // seeing its present content.
  EXPECT_FALSE(profiles.Find(bo));
  EXPECT_TRUE(records.Answers(bo).empty());
  EXPECT_EQ(records.Answers(first).size(), 1u);
  EXPECT_EQ(run.t.store->GetString("Scores3Mult"), "stored");
  EXPECT_EQ(run.Corner().Page(), 5) << "the grown-up stays on the children's page";
  EXPECT_EQ(run.Text("ChildStatus"), "Bo was removed.");
}

// A child is added, re-pictured and renamed from the children's page.
TEST(GrownUpsCorner, AChildIsAddedRepicturedAndRenamedThere) {
  CornerRun run;
  run.Open();
  run.Corner().ShowPage(5);
  run.t.Step();
  // The text is set on the field directly; the button then takes the name from there.
  test::FindNamed(run.t.scene(), "ChildName")->Get<InputField>()->SetText("Cy");
  ASSERT_TRUE(test::Press(run.t, "Button.AddChild"));
  run.t.Step(2);
  Profiles profiles(*run.t.store, run.t.log);
  ASSERT_TRUE(profiles.Named("Cy"));
  const std::int64_t cy = profiles.Named("Cy")->id;
  EXPECT_EQ(run.Corner().Shown(), cy) << "the new child is shown";
  const int picture = profiles.Find(cy)->picture;
  // Row 0 is "Player 1", so the new child is in row 1.
  ASSERT_TRUE(test::Press(run.t, "Button.Picture.1"));
  run.t.Step(2);
  // The picture moves on by one and goes from the last, kPictures - 1, back to 0.
  EXPECT_EQ(profiles.Find(cy)->picture, (picture + 1) % Profiles::kPictures);
  test::FindNamed(run.t.scene(), "ChildName")->Get<InputField>()->SetText("Cyra");
  // This button has no row number: it renames the child shown, which is Cy since the adding. The
  // id stays the same, so Find(cy) still works afterwards.
  ASSERT_TRUE(test::Press(run.t, "Button.RenameChild"));
  run.t.Step(2);
  EXPECT_EQ(profiles.Find(cy)->nickname, "Cyra");
}

}  // namespace
}  // namespace ss

namespace ss {
namespace {

// "For the teacher" makes the shown child's hand-in; with everyone shown it asks for one child,
// and a store with no folder says it could not save, as the export does.
TEST(GrownUpsCorner, ForTheTeacherNeedsOneChildShown) {
  CornerRun run;
  run.Open();
  // 0 shows everyone, and a hand-in needs one child, so the press ends in a request and not in a
  // file.
  run.Corner().SetShown(0);
  run.Corner().ShowPage(4);
  run.t.Step();
  ASSERT_TRUE(test::Press(run.t, "Button.ForTheTeacher"));
  EXPECT_EQ(run.Text("TeacherStatus"), "Show one child first, with the button at the top.");
  // With one child shown the press gets past that request and as far as saving, which fails
  // because this store has no folder.
  run.Corner().SetShown(Profiles(*run.t.store, run.t.log).FindOrAdd("Ann"));
  ASSERT_TRUE(test::Press(run.t, "Button.ForTheTeacher"));
  EXPECT_NE(run.Text("TeacherStatus").find("Could not save the file"), std::string::npos) << run.Text("TeacherStatus");
}

}  // namespace
}  // namespace ss
