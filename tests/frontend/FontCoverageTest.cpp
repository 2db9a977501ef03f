// Every letter of every catalogue is drawn from a font that has it: the fonts the game opens (the
// main face and its fallbacks) cover each translated text, in the family that text is drawn in.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/FontLibrary.h"
#include "frontend/TextureDrawer.h"
#include "platform/core/Log.h"
#include "platform/store/AssetLocator.h"

namespace ss {
namespace {

// The translated texts of a catalogue (msgstr and its continued lines, escapes left as written:
// they are ASCII).
std::vector<std::string> Translations(const std::filesystem::path& po) {
  std::vector<std::string> out;
  std::ifstream in(po);
  std::string line;
  bool inMsgstr = false;
  auto quoted = [](const std::string& l) {
    const auto a = l.find('"'), b = l.rfind('"');
    return a == std::string::npos || b <= a ? std::string() : l.substr(a + 1, b - a - 1);
  };
  while (std::getline(in, line)) {
    if (line.rfind("msgstr", 0) == 0) {
      out.push_back(quoted(line));
      inMsgstr = true;
    } else if (inMsgstr && line.rfind("\"", 0) == 0) {
      out.back() += quoted(line);
    } else {
      inMsgstr = false;
    }
  }
  return out;
}

std::string Hex(char32_t c) {
  char b[16];
  std::snprintf(b, sizeof b, "U+%04X", static_cast<unsigned>(c));
  return b;
}

TEST(FontCoverage, EveryCatalogueLetterIsInTheFontItsTextIsDrawnIn) {
  Log log;
  log.SetEcho(false);
  FontLibrary fonts(AssetLocator::Fonts("", log), log);
  ASSERT_TRUE(fonts.Usable());
  int catalogues = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SUMSPLASH_PO_DIR)) {
    if (entry.path().extension() != ".po") continue;
    ++catalogues;
    for (const std::string& text : Translations(entry.path()))
      for (bool bold : {false, true})
        for (char32_t c : fonts.Missing(text, bold))
          ADD_FAILURE() << entry.path().filename() << ": " << Hex(c) << (bold ? " (bold)" : "") << " in \"" << text
                        << "\" is in no font it could be drawn in";
  }
  EXPECT_GE(catalogues, 9);
}

TEST(FontCoverage, AWordIsDrawnInOneFamilyAndALetterNoFontHasIsLoggedOnce) {
  Log log;
  log.SetEcho(false);
  FontLibrary fonts(AssetLocator::Fonts("", log), log);
  ASSERT_TRUE(fonts.Usable());
  // Andika has β and ε but not Μ: the Greek word is drawn whole in the fallback; Latin in Andika.
  EXPECT_EQ(fonts.FamilyFor("Play"), 0);
  EXPECT_GT(fonts.FamilyFor("\u03b2\u03b5"), 0);
  EXPECT_EQ(fonts.FamilyFor("\u039c\u03c0\u03c1\u03ac\u03b2\u03bf!"), fonts.FamilyFor("\u03b2\u03b5"));
  EXPECT_TRUE(fonts.TakeNotes().empty());
  // A private-use letter is in no font: one line, however often it is drawn.
  fonts.Pick("a\U000F0001b", false);
  fonts.Pick("\U000F0001", true);
  const auto notes = fonts.TakeNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("U+F0001"), std::string::npos) << notes[0];
}

// A label is shrunk to fit its box, but never below 60 % of its size (it runs over the edge then).
TEST(LabelFit, ALabelShrinksToItsBoxButNotBelowSixtyPercent) {
  const struct {
    float box, width, scale;
  } cases[] = {{0, 500, 1}, {200, 100, 1}, {100, 125, 0.8f}, {100, 160, 0.625f}, {100, 400, 0.6f}, {10, 1000, 0.6f}};
  for (const auto& c : cases) {
    DrawItem item;
    item.fit = {c.box, 0};
    EXPECT_FLOAT_EQ(TextureDrawer::FitOf(item, c.width, 20), c.scale) << c.box << " " << c.width;
  }
}

}  // namespace
}  // namespace ss
