#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "menus/Credits.h"
#include "menus/PauseMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Translate.h"
#include "platform/media/TextLabel.h"
#include "scenes/MenuLayout.h"
#include "scenes/MenuScenes.h"
#include "scenes/Ui.h"

namespace ss {

namespace {

// Shown when credits.txt cannot be read, so the licences are always credited: what the game runs
// with, not what only builds or tests it.
constexpr const char* kBuiltInCredits =
    "Sum Splash\n"
    "A splashy sums game for children.\n"
    "Made by the Sum Splash team.\n"
    "\n"
    "Made with\n"
    "SDL2, SDL2_image with nanosvg, SDL2_ttf - zlib License\n"
    "FreeType - FreeType License (FTL) or GPLv2\n"
    "HarfBuzz, Box2D, libebur128 - MIT License\n"
    "SQLite - public domain\n"
    "eSpeak NG (the voice) - GPL 3 or later\n"
    "libsamplerate - BSD 2-Clause License\n"
    "\n"
    "Font\n"
    "SIL Andika, Noto Sans - SIL Open Font License 1.1\n"
    "\n"
    "Translations\n"
    "Deutsch, Ελληνικά, Español, Français, Italiano, Nederlands, Polski, Português (Brasil), Українська - "
    "the Sum Splash team\n"
    "\n"
    "Thank you for playing!";

// The lines of the credits that are words, not names: shown in the player's language.
constexpr const char* kCreditWords[] = {Mark("A splashy sums game for children."), Mark("Made by the Sum Splash team."),
                                        Mark("Made with"), Mark("Font"), Mark("Translations"),
                                        Mark("Thank you for playing!")};

// Each line of the credits that is one of their words, translated; names and licences as written.
std::string Translated(const std::string& credits) {
  std::string out;
  std::size_t start = 0;
  while (start <= credits.size()) {
    const std::size_t end = std::min(credits.find('\n', start), credits.size());
    const std::string line = credits.substr(start, end - start);
    bool word = false;
    for (const char* w : kCreditWords) word = word || line == w;
    out += word ? Tr(line.c_str()) : line;
    if (end < credits.size()) out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace

std::string LoadCreditsText(const std::string& assetsDir, Log& log) {
  const std::string path = assetsDir.empty() ? std::string("credits.txt") : assetsDir + "/credits.txt";
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  std::string s = text.str();
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  if (!in || s.empty()) {
    log.Error("Credits: cannot read '" + path + "'; showing the built-in credits");
    return kBuiltInCredits;
  }
  return s;
}

void BuildCreditsScene(Scene& scene) {
  ui::MakeCamera(scene);
  ui::MakeBackdrop(scene, "menu_background");
  menu::MakeButtonSound(scene);
  menu::MakeKeyboardFocus(scene);

  GameObject& logic = scene.CreateObject("Credits");
  auto& credits = logic.Add<Credits>();
  logic.Add<PauseMenu>();  // saves the counter if the program quits here

  menu::MakeBackButton(scene, [&credits] { credits.BackToMenu(); });
  menu::MakeTitle(scene, nullptr, "Credits", {0.35f, 4.3f}, 0.66f);
  GameObject& card = menu::MakeCard(scene, nullptr, "Card", {0, -0.15f}, 5.3f);
  GameObject& text = ui::MakeLabel(scene, &card, "Text", Translated(LoadCreditsText(scene.GetEngine().Config().assetsDir, scene.GetEngine().GetLog())),
                                   {0, 0}, 0.3f);
  text.Get<TextLabel>()->wrapWidth = 4.6f;

  scene.backAction = [&credits] { credits.BackToMenu(); };
}

}  // namespace ss
