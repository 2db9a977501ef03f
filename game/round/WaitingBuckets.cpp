/*
 * Each frame the frame hook holds arriving groups at the line, adopts one as the waiting group and
 * redraws its highlight. Key presses arrive separately through the scene's key hook and either
 * move the highlight or choose a bucket, which is handed to its own BubbleController. Both paths
 * get the group through Waiting(), so one that was removed or hidden counts as none.
 */
#include "round/WaitingBuckets.h"

#include <algorithm>

#include "equations/NumberChooser.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/Camera.h"
#include "round/BubbleController.h"
#include "settings/GrownUpSettings.h"

namespace ss {

void WaitingBuckets::OnStart() {
  on = GrownUpSettings::Get(GetEngine().Store(), setting::kWaitingBuckets, &Logger()) != 0;
  if (on) GetScene().keyAction = [this](InputEvent::Kind kind) { return Key(kind); };
}

GameObject* WaitingBuckets::Waiting() const {
  GameObject* g = waiting_.Get();
  return g && !g->Removed() && g->ActiveInHierarchy() ? g : nullptr;
}

void WaitingBuckets::OnFrame() {
  if (!on) return;
  const float line = Object().Position().y + lineY;
  for (const auto& o : GetScene().Objects()) {
    if (o->tag != "BubblePar" || !o->ActiveInHierarchy() || o->Removed()) continue;
    Vec3 p = o->Position();
    if (p.y > line) continue;
    p.y = line;  // held at the line: the camera rises on, so it is put back there each frame
    o->SetPosition(p);
    if (auto* chooser = o->Get<NumberChooser>()) chooser->held = true;
    // A second group reaching the line is held too, but does not replace the one already waiting.
    if (!Waiting()) {
      waiting_ = o->Handle();
      // Starts on the first bucket shown: with the left one hidden, the highlight becomes 1.
      highlight_ = 0;
      while (highlight_ < 2 && !Shown(highlight_)) ++highlight_;
    }
  }
  ShowHighlight();
}

void WaitingBuckets::ShowHighlight() {
  GameObject* g = Waiting();
  if (GameObject* r = ring.Get()) {
    r->SetActive(g && Shown(highlight_));
    if (g && Shown(highlight_)) r->SetPosition(g->Child(static_cast<std::size_t>(highlight_)).Position());
  }
  if (!g) return;
  for (std::size_t i = 0; i < g->ChildCount(); ++i) {
    GameObject& bubble = g->Child(i);
    if (bubble.ChildCount() == 0) continue;
    // The others are set back to 1, so the bucket highlighted before shrinks again.
    const float s = static_cast<int>(i) == highlight_ ? highlightScale : 1.0f;
    bubble.Child(0).localScale = {s, s, 1};
  }
}

bool WaitingBuckets::Shown(int which) const {
  GameObject* g = Waiting();
  // The range is checked before Child() is called, so an index beyond the group's children is
  // simply not shown.
  return g && which >= 0 && static_cast<std::size_t>(which) < g->ChildCount() &&
         g->Child(static_cast<std::size_t>(which)).ActiveInHierarchy();
}

bool WaitingBuckets::Key(InputEvent::Kind kind) {
  using K = InputEvent::Kind;
  if (GetEngine().timeScale == 0) return false;  // paused: the pause menu's keys
  // Between groups a switch press is early, not a press of the pause button.
  if (!Waiting()) return kind == K::Activate || kind == K::Enter || kind == K::ChooseLeft ||
                         kind == K::ChooseMiddle || kind == K::ChooseRight;
  switch (kind) {
    case K::ChooseLeft:
    case K::FocusLeft: Choose(0); return true;
    case K::ChooseMiddle:
    case K::FocusDown: Choose(1); return true;
    case K::ChooseRight:
    case K::FocusRight: Choose(2); return true;
    case K::Activate:
      // The next bucket shown (a pending sum may leave one blank and hidden).
      for (int step = 1; step <= 3; ++step) {
        // Wraps round: from 2 the first step gives 0. Step 3 returns to the current bucket, so a
        // lone one stays highlighted.
        const int next = (highlight_ + step) % 3;
        if (Shown(next)) {
          highlight_ = next;
          break;
        }
      }
      ShowHighlight();
      return true;
    case K::Enter: Choose(highlight_); return true;
    default: return false;
  }
}

void WaitingBuckets::Choose(int which) {
  GameObject* g = Waiting();
  GameObject* brush = character.Get();
  if (!g || !brush || !Shown(which)) return;
  GameObject& bubble = g->Child(static_cast<std::size_t>(which));
  auto* bc = bubble.Get<BubbleController>();
  if (!bc) return;
  // Let go only after every check has passed, so a failed choice keeps the group waiting; another
  // press before the next frame hook finds none.
  waiting_ = {};
  // Under the chosen bucket, in its own lane, as if it had steered there.
  Vec3 p = brush->Position();
  p.x = bubble.Position().x;
  brush->SetPosition(p);
  bc->Choose(*brush);
}

}  // namespace ss
