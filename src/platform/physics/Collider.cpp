#include "platform/physics/Collider.h"

#include "platform/core/Scene.h"

namespace ss {

// The world holds the collider from attachment to destruction; a removed object keeps its
// collider (and its events) until the end of the frame, when it is destroyed.
void Collider::OnAttach() { GetScene().Physics().Add(*this); }
void Collider::OnDetach() { GetScene().Physics().Remove(*this); }

}  // namespace ss
