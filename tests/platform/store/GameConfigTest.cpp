/*
 * Writes small config files into a temporary folder, loads them with GameConfig::Load and compares
 * the two ids that come back and the lines that were logged. The fixture's LoadText clears the
 * captured log just before it loads, so a count of lines belongs to that one load; a test that
 * calls Load more than once itself has to clear the log in between. A separate group sets HOME and
 * the XDG variables for a moment and checks the folders derived from them.
 */
#include "platform/store/GameConfig.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace ss {
namespace {

class store_GameConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = tmp_.Str();
    log_.SetEcho(false);
    log_.SetCapture(true);
  }

  GameConfig LoadText(const std::string& text) {
    const std::string path = dir_ + "/config.ini";
    // Binary mode lets CRLF and a byte order mark reach the parser unchanged. The temporary stream
    // is destroyed at the end of this statement, so the text is flushed and closed before Load
    // opens the file.
    std::ofstream(path, std::ios::binary) << text;
    log_.Clear();
    return GameConfig::Load(path, log_);
  }

  test::TempDir tmp_{"config"};
  std::string dir_;
  Log log_;
};

TEST_F(store_GameConfig, EachLineIsCheckedOnItsOwn) {
  // A default-constructed config is the yardstick, so the cases hold whatever the built-in ids
  // are.
  const GameConfig defaults;
  struct Case {
    const char* line;
    const char* adGameId;  // nullptr: the default stays
    const char* packageId;
    int logLines;
  };
  // An advert id is exactly seven digits, kept as text: 0000001 keeps its zeros, and +123456 fails
  // although it is seven characters long. A package id needs at least two parts joined by dots,
  // each starting with a letter, with letters, digits and underscores after it. Keys are
  // case-sensitive, and a rejected line costs one log line while comments and blanks cost none.
  const Case cases[] = {
      {"ad_game_id=1234567", "1234567", nullptr, 0},
      {"  ad_game_id \t=  0000001  ", "0000001", nullptr, 0},
      {"ad_game_id=7654321   # the house adverts", "7654321", nullptr, 0},
      {"ad_game_id=123456", nullptr, nullptr, 1},
      {"ad_game_id=12345678", nullptr, nullptr, 1},
      {"ad_game_id=12a4567", nullptr, nullptr, 1},
      {"ad_game_id=+123456", nullptr, nullptr, 1},
      {"ad_game_id=123 4567", nullptr, nullptr, 1},
      {"ad_game_id=", nullptr, nullptr, 1},
      {"premium_package_id=com.example.game", nullptr, "com.example.game", 0},
      {"premium_package_id=A_1.b2_", nullptr, "A_1.b2_", 0},
      {"premium_package_id=single", nullptr, nullptr, 1},
      {"premium_package_id=com..game", nullptr, nullptr, 1},
      {"premium_package_id=.com.game", nullptr, nullptr, 1},
      {"premium_package_id=com.game.", nullptr, nullptr, 1},
      {"premium_package_id=com.1game", nullptr, nullptr, 1},
      {"premium_package_id=com._game", nullptr, nullptr, 1},
      {"premium_package_id=com.ex-ample", nullptr, nullptr, 1},
      {"premium_package_id=com.game x", nullptr, nullptr, 1},
      {"AD_GAME_ID=1234567", nullptr, nullptr, 1},
      {"colour=blue", nullptr, nullptr, 1},
      {"=1234567", nullptr, nullptr, 1},
      {"ad_game_id 1234567", nullptr, nullptr, 1},
      {"# ad_game_id=1234567", nullptr, nullptr, 0},
      {"   ", nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const GameConfig config = LoadText(std::string(c.line) + "\n");
    // Both ids are compared in each case, so a line for one key that disturbed the other would
    // show.
    EXPECT_EQ(config.adGameId, c.adGameId ? c.adGameId : defaults.adGameId);
    EXPECT_EQ(config.premiumPackageId, c.packageId ? c.packageId : defaults.premiumPackageId);
    EXPECT_EQ(static_cast<int>(log_.Lines().size()), c.logLines);
  }
}

TEST_F(store_GameConfig, WholeFileWithCommentsCrlfAndABadLaterValue) {
  const GameConfig config = LoadText(
      "# Sum Splash settings\r\n"
      "\r\n"
      "ad_game_id = 2468024\r\n"
      "premium_package_id = org.example.full\r\n"
      "ad_game_id = 99\r\n"  // rejected: the earlier good value stays
      "premium_package_id = org.example.last");  // no final newline
  // The last good value wins and a bad one changes nothing: 99 leaves 2468024, while the second
  // package id replaces the first.
  EXPECT_EQ(config.adGameId, "2468024");
  EXPECT_EQ(config.premiumPackageId, "org.example.last");
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_NE(log_.Lines()[0].text.find("line 5"), std::string::npos) << log_.Lines()[0].text;
}

TEST_F(store_GameConfig, AByteOrderMarkIsAllowed) {
  // The literal is split because a hex escape takes as many hex digits as follow: joined up, \xbf
  // would swallow the "ad" of the key.
  const GameConfig config = LoadText("\xef\xbb\xbf" "ad_game_id = 1357913\n");
  EXPECT_EQ(config.adGameId, "1357913");
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(store_GameConfig, ManyBadLinesLogAFewShortLinesAndACount) {
  std::string text;
  // Each line is over 100 characters and carries an escape sequence that clears a terminal, so
  // both the length and the content of what is logged are put to the test.
  for (int i = 0; i < 200000; ++i) text += "junk " + std::to_string(i) + " \x1b[2J" + std::string(100, 'x') + "\n";
  const GameConfig config = LoadText("ad_game_id = 1111111\n" + text);
  EXPECT_EQ(config.adGameId, "1111111");
  ASSERT_LE(log_.Lines().size(), 8u);
  EXPECT_GE(log_.Lines().size(), 3u);
  for (const auto& l : log_.Lines()) {
    EXPECT_LT(l.text.size(), 200u) << l.text;
    EXPECT_EQ(l.text.find('\x1b'), std::string::npos) << "control characters reach the terminal";
  }
  EXPECT_NE(log_.Lines().back().text.find("more lines"), std::string::npos) << log_.Lines().back().text;
}

TEST_F(store_GameConfig, OnlyTheFirst64KiBOfARegularFileAreRead) {
  // A value past 64 KiB is never taken, and a line cut at the limit is not taken either.
  const std::string filler = "# " + std::string(100, '-') + "\n";
  std::string text;
  while (text.size() + filler.size() < 64 * 1024 - 10) text += filler;
  // The filler lines are 103 bytes, so 636 of them make 65508. This line adds 1 + 16 + 1 bytes to
  // reach 65526, ten short of the limit.
  text += "#" + std::string(64 * 1024 - 10 - text.size() - 2, '-') + "\n";
  ASSERT_EQ(text.size(), 64 * 1024 - 10u);
  // The ten bytes left hold just "ad_game_id", so the cut falls between the key and its value. The
  // single log line expected below means the stump is not reported as a bad line as well.
  text += "ad_game_id = 2222222\n";  // cut at the limit
  text += "premium_package_id = org.example.late\n";
  GameConfig config = LoadText(text);
  EXPECT_EQ(config.adGameId, GameConfig().adGameId);
  EXPECT_EQ(config.premiumPackageId, GameConfig().premiumPackageId);
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_NE(log_.Lines()[0].text.find("64 KiB"), std::string::npos) << log_.Lines()[0].text;

  // Things that are not regular files: each gives one line and the defaults, at once.
  const std::string fifo = dir_ + "/fifo.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A plain open of a FIFO for reading waits for a writer, and /dev/zero has no end, so a loader
  // that simply opened and read would hang on either.
  for (const std::string& path : {fifo, std::string("/dev/zero"), dir_}) {
    SCOPED_TRACE(path);
    log_.Clear();
    config = GameConfig::Load(path, log_);
    EXPECT_EQ(config.adGameId, GameConfig().adGameId);
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].text.find("not a regular file"), std::string::npos) << log_.Lines()[0].text;
  }
}

TEST_F(store_GameConfig, MissingFileIsSilent) {
  const GameConfig config = GameConfig::Load(dir_ + "/absent.ini", log_);
  const GameConfig defaults;
  EXPECT_EQ(config.adGameId, defaults.adGameId);
  EXPECT_EQ(config.premiumPackageId, defaults.premiumPackageId);
  // Having no config file is normal, unlike a path that holds something else, which is logged.
  EXPECT_TRUE(log_.Lines().empty());
}

// Sets or unsets one environment variable for the life of the object.
class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    // The old value is copied, since the pointer from getenv may not survive the setenv below.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // A variable that was unset is unset again rather than left empty.
  ~EnvOverride() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Kept as a pointer, so the name must outlive the object; the string literals used here do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(store_GameConfigDirs, FollowXdgAndIgnoreEmptyOrRelativeValues) {
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* configDir;
    const char* dataDir;
  };
  const Case cases[] = {
      {"/xdg", "/xdg/sumsplash", "/xdg/sumsplash"},
      {"/xdg/", "/xdg/sumsplash", "/xdg/sumsplash"},
      {nullptr, "/home/kid/.config/sumsplash", "/home/kid/.local/share/sumsplash"},
      {"", "/home/kid/.config/sumsplash", "/home/kid/.local/share/sumsplash"},
      {"relative/dir", "/home/kid/.config/sumsplash", "/home/kid/.local/share/sumsplash"},
  };
  // Declared outside the loop so that the fallback paths are the same on any machine and in each
  // case.
  EnvOverride home("HOME", "/home/kid");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    EnvOverride config("XDG_CONFIG_HOME", c.xdg);
    EnvOverride data("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(GameConfig::ConfigDir(), c.configDir);
    EXPECT_EQ(GameConfig::DataDir(), c.dataDir);
  }
}

}  // namespace
}  // namespace ss
