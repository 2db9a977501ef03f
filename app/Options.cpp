/*
 * Turns the command line into an Options value and prints the help, both from one table of flags.
 * ParseOptions looks up each argument in that table, works out where its value comes from, and
 * hands the value to the entry's Apply function, which checks it and stores it in Options or
 * returns an error text. Rules that involve two flags are tested after the last argument, so the
 * order of flags does not matter to them. HelpText walks the same table, so a new entry is parsed
 * and listed without further work.
 */
#include "Options.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "platform/core/Printable.h"
#include "settings/GrownUpSettings.h"

namespace ss {

namespace {

// Sets the option from the flag's value (empty for switches); returns an error, or "".
using Apply = std::function<std::string(Options&, const std::string& value)>;

// One entry of the table. The name includes its dashes, because ParseOptions compares it whole;
// there are no abbreviations or short forms.
struct Flag {
  const char* name;
  const char* value;  ///< the value's name in the help; null for a switch
  const char* help;
  // Runs once per use of the flag, so a repeated flag overwrites the earlier value unless its
  // function appends, as --setting and --class-sheet do.
  Apply apply;
};

// Reads a decimal number that must fill the whole string. std::from_chars skips no spaces and
// takes no sign for an unsigned type, so " 5", "+5" and "-5" give nullopt.
std::optional<std::uint64_t> Unsigned(const std::string& v) {
  std::uint64_t n = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The error code covers text without a leading digit and numbers past 64 bits; the end check
  // covers leftovers, as in "12x", where reading stops at the x.
  if (ec != std::errc() || end != v.data() + v.size() || v.empty()) return std::nullopt;
  return n;
}

// Builds the Apply for a plain text option. Empty values are refused because an empty field stands
// for "not given" in the checks at the end of ParseOptions and in GameRunner.
Apply Text(std::string Options::*field) {
  return [field](Options& o, const std::string& v) -> std::string {
    if (v.empty()) return "needs a non-empty value";
    o.*field = v;
    return "";
  };
}

// `value` is what the switch stores: --window passes false to undo --fullscreen, so the later of
// the two wins.
Apply Switch(bool Options::*field, bool value = true) {
  return [field, value](Options& o, const std::string&) -> std::string {
    o.*field = value;
    return "";
  };
}

// Built on the first call and kept for the whole run, so the Flag pointer that ParseOptions holds
// stays valid.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--help", nullptr, "show this help and exit", Switch(&Options::help)},
      {"--version", nullptr, "show the version and exit", Switch(&Options::version)},
      {"--headless", nullptr, "run without a window (fixed 1/60 s frames, as fast as possible)", Switch(&Options::headless)},
      {"--seed", "N", "seed the game's random numbers (a whole number)",
       [](Options& o, const std::string& v) -> std::string {
         const auto n = Unsigned(v);
         if (!n) return "'" + Printable(v) + "' is not a whole number";
         o.seed = *n;
         return "";
       }},
      {"--data-dir", "DIR", "keep settings in DIR (default: $XDG_DATA_HOME/sumsplash)", Text(&Options::dataDir)},
      {"--frames", "N", "quit after N frames", [](Options& o, const std::string& v) -> std::string {
         const auto n = Unsigned(v);
         // Zero is refused since frames == 0 already means "run until the game quits".
         if (!n || *n == 0) return "'" + Printable(v) + "' is not a whole number of 1 or more";
         o.frames = *n;
         return "";
       }},
      {"--scene", "NAME", "start in the scene NAME", Text(&Options::scene)},
      {"--dump-settings", nullptr, "print every stored setting as key<TAB>type<TAB>value lines and exit; a backslash, tab, newline or carriage return in a key or value is written \\\\, \\t, \\n or \\r", Switch(&Options::dumpSettings)},
      {"--log", "FILE", "also write the log to FILE", Text(&Options::logFile)},
      {"--screenshot", "FILE", "with --frames: save the last frame to FILE (PNG)", Text(&Options::screenshot)},
      {"--fullscreen", nullptr, "start fullscreen (F11 or Alt+Enter toggles)", Switch(&Options::fullscreen)},
      {"--window", nullptr, "start in a window (the default)", Switch(&Options::fullscreen, false)},
      {"--size", "WxH", "window size in points (default 540x960)", [](Options& o, const std::string& v) -> std::string {
         // Splits at the first x: "540x960" gives 540 and 960. In "540x960x2" the second part is
         // "960x2", which Unsigned refuses.
         const auto x = v.find('x');
         const auto w = x == std::string::npos ? std::nullopt : Unsigned(v.substr(0, x));
         const auto h = x == std::string::npos ? std::nullopt : Unsigned(v.substr(x + 1));
         // The upper bounds also keep both numbers within int for the casts below.
         if (!w || !h || *w < 90 || *h < 160 || *w > 16384 || *h > 16384) return "'" + Printable(v) + "' is not a size like 540x960";
         o.windowWidth = static_cast<int>(*w);
         o.windowHeight = static_cast<int>(*h);
         return "";
       }},
      {"--renderer", "software|auto", "force the software renderer, or pick the best (default auto)",
       [](Options& o, const std::string& v) -> std::string {
         if (v != "software" && v != "auto") return "'" + Printable(v) + "' is not software or auto";
         o.softwareRenderer = v == "software";
         return "";
       }},
      {"--mute", nullptr, "no sound", Switch(&Options::mute)},
      {"--assets", "DIR", "read the sprites from DIR/sprites", Text(&Options::assetsDir)},
      {"--font", "FILE", "draw text with the TrueType font FILE (default SIL Andika)", Text(&Options::fontFile)},
      {"--lang", "CODE", "show and speak the texts in CODE (de, fr, es, pt_BR, it, nl, pl, uk, el, en; default: the system's)",
       Text(&Options::language)},
      {"--speak-log", nullptr, "write each spoken text to the log as \"say: LANG: text\"", Switch(&Options::speakLog)},
      {"--autoplay", nullptr, "a bot plays like a child, through the pointer only", Switch(&Options::autoplay)},
      {"--autoplay-round", nullptr, "the bot steers only inside rounds; menus and the name are yours",
       [](Options& o, const std::string&) -> std::string {
         // Sets autoplay too, so this flag starts the bot without --autoplay beside it.
         o.autoplay = o.autoplayRoundOnly = true;
         return "";
       }},
      {"--accuracy", "0..1", "how often the bot picks the right answer (default 0.8)",
       [](Options& o, const std::string& v) -> std::string {
         char* end = nullptr;
         const float a = std::strtof(v.c_str(), &end);
         // An empty string needs its own test: strtof would return 0 with `end` on the terminator,
         // which looks like a valid number. The range is written as a negated "inside" so that
         // NaN, which fails both comparisons, is refused as well.
         if (v.empty() || *end != '\0' || !(a >= 0 && a <= 1)) return "'" + Printable(v) + "' is not a number from 0 to 1";
         o.accuracy = a;
         return "";
       }},
      {"--grade", "1..4", "the grade the bot picks, or the grade of a round started with --scene SampleScene",
       [](Options& o, const std::string& v) -> std::string {
         const auto n = Unsigned(v);
         // Grade 0 is kept for "not given", so it cannot be asked for here.
         if (!n || *n < 1 || *n > 4) return "'" + Printable(v) + "' is not a grade from 1 to 4";
         o.grade = static_cast<int>(*n);
         return "";
       }},
      {"--op", "add|sub|mul|div", "the operation the bot picks, or the operation of a round started with --scene SampleScene",
       [](Options& o, const std::string& v) -> std::string {
         if (v != "add" && v != "sub" && v != "mul" && v != "div") return "'" + Printable(v) + "' is not add, sub, mul or div";
         o.op = v;
         return "";
       }},
      {"--rounds", "N", "the bot plays N rounds, back through the menus each time (default 1)",
       [](Options& o, const std::string& v) -> std::string {
         const auto n = Unsigned(v);
         // The cap keeps the number within int for the cast below.
         if (!n || *n == 0 || *n > 1000000) return "'" + Printable(v) + "' is not a whole number of 1 or more";
         o.rounds = static_cast<int>(*n);
         return "";
       }},
      {"--name", "TEXT", "the name the bot types for the high-score table (default Robo)", Text(&Options::name)},
      {"--print-scores", nullptr, "print every stored high-score table and exit", Switch(&Options::printScores)},
      {"--setting", "KEY=VALUE", "store a grown-ups' setting (listed by --dump-settings), then go on",
       [](Options& o, const std::string& v) -> std::string {
         // Parsed here only to report a bad assignment early. GameRunner parses the stored text
         // again and uses the result without looking at its error, so nothing unchecked may enter
         // `settings`.
         const auto a = GrownUpSettings::ParseAssignment(v);
         if (!a.error.empty()) return a.error;
         o.settings.push_back(v);
         return "";
       }},
      {"--print-records", nullptr, "print the record of every answer (tab-separated, with a header) and exit",
       Switch(&Options::printRecords)},
      {"--virtual-gamepad", "FILE", "for tests: a gamepad that plays the lines appended to FILE (press|release BUTTON, axis leftx|lefty VALUE)",
       Text(&Options::virtualGamepad)},
      {"--profile", "NICKNAME", "play as this child (made if new); with --print-records, print only theirs",
       Text(&Options::profile)},
      {"--print-profiles", nullptr, "print the children's profiles (tab-separated, with a header) and exit",
       Switch(&Options::printProfiles)},
      {"--class-code", "CODE", "store the class code the teacher gave (kept for every hand-in), then go on",
       Text(&Options::classCode)},
      {"--hand-in", "FILE", "with --profile: write that child's hand-in file for the teacher and exit",
       Text(&Options::handIn)},
      {"--class-sheet", "FILE...", "merge hand-in files (or folders of them) into a class sheet, printed; with --out, also a PDF",
       [](Options& o, const std::string& v) -> std::string {
         if (v.empty()) return "needs a file";
         o.classSheet.push_back(v);
         return "";
       }},
      {"--out", "SHEET.pdf", "where --class-sheet writes its PDF", Text(&Options::out)},
      {"--report", "FILE", "with --profile: write that child's one-page report (PDF) and exit", Text(&Options::report)},
      {"--paper", "a4|letter", "the paper of --report and --class-sheet's PDF (default a4)",
       [](Options& o, const std::string& v) -> std::string {
         if (v != "a4" && v != "letter") return "'" + Printable(v) + "' is not a4 or letter";
         o.letter = v == "letter";
         return "";
       }},
  };
  return flags;
}

}  // namespace

// Stops at the first error. Options set before it stay in the result, so callers test Ok() before
// using them.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    // Only the first = separates, and only behind a leading "--": "--setting=a=b" becomes the name
    // "--setting" and the value "a=b".
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      // Copied out before `name` is shortened, since the value is still part of that string.
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    const Flag* flag = nullptr;
    for (const Flag& f : Flags())
      if (name == f.name) flag = &f;
    if (!flag) {
      result.error = "unknown option '" + Printable(name) + "' (see --help)";
      return result;
    }
    if (flag->value && !inlineValue) {
      if (i + 1 >= args.size()) {
        result.error = name + " needs a value (" + flag->value + ")";
        return result;
      }
      // Takes the next argument as it stands, even one that begins with "--", and moves `i` past
      // it so that the loop does not read it as a flag.
      value = args[++i];
    } else if (!flag->value && inlineValue) {
      result.error = name + " takes no value";
      return result;
    }
    if (std::string err = flag->apply(result.options, value); !err.empty()) {
      result.error = name + ": " + err;
      return result;
    }
    // --class-sheet takes every file named after it, up to the next flag.
    if (name == "--class-sheet" && !inlineValue)
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) result.options.classSheet.push_back(args[++i]);
  }
  // The chain reports just the first broken rule.
  const Options& o = result.options;
  if (!o.screenshot.empty() && o.frames == 0) result.error = "--screenshot needs --frames N";
  else if (!o.screenshot.empty() && o.headless) result.error = "--screenshot needs a window; it cannot go with --headless";
  else if (!o.handIn.empty() && o.profile.empty()) result.error = "--hand-in needs --profile NICKNAME";
  else if (!o.report.empty() && o.profile.empty()) result.error = "--report needs --profile NICKNAME";
  else if (!o.out.empty() && o.classSheet.empty()) result.error = "--out goes with --class-sheet";
  else if ((o.op == "mul" || o.op == "div") && o.grade != 0 && o.grade < 3)
    result.error = "--op " + o.op + ": multiplication and division come from grade 3 (--grade 3 or 4)";
  return result;
}

std::string HelpText() {
  std::string text =
      "Usage: sumsplash [options]\n"
      "Sum Splash: an arithmetic game for children.\n\n"
      "Options:\n";
  for (const Flag& f : Flags()) {
    std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
    // Help texts start at column 26. A left part of 26 characters or more, such as "  --renderer
    // software|auto" with exactly 26, gets two spaces instead, so it never runs into its help.
    if (left.size() < 26) left.resize(26, ' ');
    else left += "  ";
    text += left + f.help + "\n";
  }
  return text;
}

}  // namespace ss
