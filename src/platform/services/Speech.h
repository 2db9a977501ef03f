#pragma once
// What the game reads aloud. The game asks for a text to be said; the front end's voice (if any)
// speaks it. A new text cuts off the one still being said, so the voice never lags behind the
// board; a text asked to wait (the end score after the last correction) is said after it. With logging on, each utterance is one log line "say: LANG: text", which lets headless
// runs and tests check what was spoken without a sound card. Who hears it is the game's choice.
#include <string>
#include <string_view>

namespace ss {

class Log;

/// The front end's side: speaks a text in a language at `volume` 0..1, cutting off whatever it
/// was saying, or, `after`, once that has been said. Must return at once (synthesis happens
/// elsewhere), so a frame is never delayed.
class SpeechOut {
 public:
  virtual ~SpeechOut() = default;
  virtual void Say(const std::string& language, const std::string& text, float volume, bool after) = 0;
};

class Speech {
 public:
  explicit Speech(Log& log) : log_(&log) {}

  /// Says `text` at `volume` 0..1 (the voice's own, apart from the sound effects). An empty text
  /// says nothing, and nothing is said in the pseudo language.
  void Say(std::string_view text, float volume, bool after = false);

  /// The language code the texts are in ("en", "de", "pt_BR", ...): picks the voice.
  std::string language = "en";
  /// Write each utterance to the log.
  bool logUtterances = false;
  /// Where texts go; null headless.
  SpeechOut* out = nullptr;

 private:
  Log* log_;
};

}  // namespace ss
