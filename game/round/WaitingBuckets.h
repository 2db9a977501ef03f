#pragma once
// Buckets that wait, a grown-ups' setting for a child who cannot steer: each group of buckets
// stops at a line above the brush and waits there until one of its buckets is chosen, by name
// (Left, Down or Right; 1, 2 or 3; a gamepad's left shoulder, Y or right shoulder) or by two
// switches, one stepping a highlight along the three (Space, a gamepad's X) and one choosing the
// highlighted bucket (Enter, a gamepad's A). The brush then goes under the chosen bucket and
// takes it as a touch would, so the round goes on as it always does; it may still be steered up
// to a waiting group. A group takes exactly one choice; a switch pressed between groups does
// nothing (Tab still reaches the pause button, Escape still pauses). Off, it does nothing at all.
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Ref.h"

namespace ss {

class WaitingBuckets : public Component {
 public:
  /// Read from the settings at the round's start.
  bool on = false;
  /// The line's height in the view, from its centre: where a group's centre stops.
  float lineY = -0.35f;
  /// The brush, which takes the chosen bucket.
  Ref<GameObject> character;
  /// How much bigger the highlighted bucket is drawn.
  float highlightScale = 1.2f;
  /// A ring drawn round the highlighted bucket while a group waits (the keyboard focus's look).
  Ref<GameObject> ring;

  /// The group waiting at the line, if any.
  GameObject* Waiting() const;
  /// Which of the waiting group's buckets is highlighted: 0 left, 1 middle, 2 right.
  int Highlighted() const { return highlight_; }

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  bool Key(InputEvent::Kind kind);
  bool Shown(int which) const;
  void Choose(int which);
  void ShowHighlight();

  Ref<GameObject> waiting_;
  int highlight_ = 0;
};

}  // namespace ss
