/*
 * Forwards each call to the page's nameField object through a small JavaScript function. Text
 * going out is decoded during the call, so the c_str() pointers need not outlive it; text coming
 * back is a heap copy that Take owns.
 */
#include "frontend/WebTextField.h"

#include <emscripten.h>

#include <cstdlib>

EM_JS(void, ss_web_field_place, (float x, float y, float w, float h, const char* label),
      { Module.sumsplash.nameField.place(x, y, w, h, UTF8ToString(label)); });
EM_JS(void, ss_web_field_hide, (), { Module.sumsplash.nameField.hide(); });
// Null when unchanged; else the text, in memory the caller frees.
EM_JS(char*, ss_web_field_take, (), {
  var text = Module.sumsplash.nameField.take();
  return text === null ? 0 : stringToNewUTF8(text);
});
EM_JS(void, ss_web_field_put, (const char* text), { Module.sumsplash.nameField.put(UTF8ToString(text)); });

namespace ss::WebTextField {

void Place(float x, float y, float w, float h, const std::string& label) { ss_web_field_place(x, y, w, h, label.c_str()); }
void Hide() { ss_web_field_hide(); }

bool Take(std::string& text) {
  char* taken = ss_web_field_take();
  if (!taken) return false;
  // Copied before the free. An emptied input still arrives as a non-null "", so it counts as a
  // change.
  text = taken;
  std::free(taken);
  return true;
}

void Put(const std::string& text) { ss_web_field_put(text.c_str()); }

}  // namespace ss::WebTextField
