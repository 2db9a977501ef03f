/*
 * Passes each non-empty text to the log, if enabled, and to the voice, if one is set.
 */
#include "platform/services/Speech.h"

#include "platform/core/Log.h"

namespace ss {

void Speech::Say(std::string_view text, float volume) {
  if (text.empty()) return;
  if (logUtterances) log_->Info("say: " + language + ": " + std::string(text));
  if (out) out->Say(language, std::string(text), volume);
}

}  // namespace ss
