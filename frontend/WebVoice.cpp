/*
 * Turns the language into its tag and hands it, with the text and volume, to the page's own speech
 * code.
 */
#include "frontend/WebVoice.h"

#include <emscripten.h>

#include "platform/core/Language.h"

EM_JS(void, ss_web_say, (const char* tag, const char* text, float volume),
      { Module.sumsplash.say(UTF8ToString(tag), UTF8ToString(text), volume); });

namespace ss {

void WebVoice::Say(const std::string& language, const std::string& text, float volume) {
  ss_web_say(Language::Tag(language).c_str(), text.c_str(), volume);
}

}  // namespace ss
