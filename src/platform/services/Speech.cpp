#include "platform/services/Speech.h"

#include "platform/core/Log.h"

namespace ss {

void Speech::Say(std::string_view text, float volume, bool after) {
  // The pseudo language is English bracketed and accented for checking the screens: no voice
  // reads it well, and nobody plays in it.
  if (text.empty() || language == "pseudo") return;
  if (logUtterances) log_->Info("say: " + language + ": " + std::string(text));
  if (out) out->Say(language, std::string(text), volume, after);
}

}  // namespace ss
