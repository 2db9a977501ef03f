/*
 * Watches the focused button each frame and has its name read aloud when it changes.
 */
#include "menus/FocusVoice.h"

#include "platform/core/GameObject.h"
#include "platform/media/KeyboardFocus.h"
#include "platform/media/TextLabel.h"
#include "settings/ReadAloud.h"

namespace ss {

namespace {

// Depth first: a label's text comes before those beneath it, joined by single spaces. An inactive
// child is skipped with everything under it.
void Collect(const GameObject& o, std::string& out) {
  for (std::size_t i = 0; i < o.ChildCount(); ++i) {
    const GameObject& child = o.Child(i);
    if (!child.ActiveSelf()) continue;
    if (const TextLabel* l = child.Get<TextLabel>(); l && !l->text.empty()) {
      if (!out.empty()) out += ' ';
      out += l->text;
    }
    Collect(child, out);
  }
}

}  // namespace

std::string FocusVoice::NameOf(const Button& b) {
  if (!b.spokenName.empty()) return b.spokenName;
  std::string name;
  Collect(b.Object(), name);
  return name;
}

void FocusVoice::OnFrame() {
  const KeyboardFocus* k = focus.Get();
  const Button* b = k ? k->Current() : nullptr;
  // Losing the focus stores null here, so coming back to the same button speaks its name again.
  if (b == said_) return;
  said_ = b;
  if (b) ReadAloud(GetEngine(), NameOf(*b));
}

}  // namespace ss
