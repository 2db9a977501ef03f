/*
 * Passes speech requests to the page and asks it whether it is speaking; no state is kept here.
 */
#include "frontend/WebVoice.h"

#include <emscripten.h>

#include "platform/core/Language.h"

EM_JS(void, ss_web_say, (const char* tag, const char* text, float volume, int after),
      { Module.sumsplash.say(UTF8ToString(tag), UTF8ToString(text), volume, after); });
EM_JS(int, ss_web_speaking, (), { return Module.sumsplash.speaking() ? 1 : 0; });

namespace ss {

void WebVoice::Say(const std::string& language, const std::string& text, float volume, bool after) {
  // The tag's pointer need only last for this call, as the page decodes both strings within it.
  ss_web_say(Language::Tag(language).c_str(), text.c_str(), volume, after ? 1 : 0);
}

bool WebVoice::Speaking() { return ss_web_speaking() != 0; }

}  // namespace ss
