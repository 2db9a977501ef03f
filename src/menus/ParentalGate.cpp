#include "menus/ParentalGate.h"

#include "platform/core/GameObject.h"

namespace ss {

void ParentalGate::Open() {
  held_ = 0;
  ShowProgress();
  if (GameObject* p = panel.Get()) p->SetActive(true);
}

void ParentalGate::Close() {
  held_ = 0;
  if (GameObject* p = panel.Get()) p->SetActive(false);
}

bool ParentalGate::IsOpen() const {
  const GameObject* p = panel.Get();
  return p && p->ActiveSelf();
}

void ParentalGate::OnFrame() {
  if (!IsOpen()) return;
  const Button* hold = holdButton.Get();
  if (!hold || !hold->Pressed()) {
    if (held_ > 0) {
      held_ = 0;
      ShowProgress();
    }
    return;
  }
  held_ += DeltaTime();
  ShowProgress();
  if (held_ + 1e-4f >= holdSeconds) {
    Close();
    if (onPassed) onPassed();
  }
}

void ParentalGate::ShowProgress() {
  const std::size_t n = progress.size();
  for (std::size_t i = 0; i < n; ++i) {
    SpriteDisplay* s = progress[i].Get();
    if (!s) continue;
    const float litAt = holdSeconds * static_cast<float>(i + 1) / static_cast<float>(n);
    s->tint = held_ + 1e-4f >= litAt ? progressOn : progressOff;
  }
}

}  // namespace ss
