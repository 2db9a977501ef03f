#pragma once
// The game's voice in a browser: the browser's own speech synthesis (web/pre.js), in the game's
// language, at the voice's volume, a new text cutting off the old. Where the browser has no
// speech synthesis, or no voice for the language, it stays silent and says nothing of it: a
// voice is a help, not something a child's page should complain about. Web build only.
#include "platform/services/Speech.h"

namespace ss {

class WebVoice : public SpeechOut {
 public:
  /// Returns at once: the browser speaks on its own time.
  void Say(const std::string& language, const std::string& text, float volume, bool after) override;
  /// Whether the browser is speaking (the effects give way meanwhile).
  static bool Speaking();
};

}  // namespace ss
