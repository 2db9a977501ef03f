/*
 * Keeps the body registered with its scene's physics world while attached.
 */
#include "platform/physics/Body.h"

#include "platform/core/Scene.h"

namespace ss {

void Body::OnAttach() { GetScene().Physics().Add(*this); }
void Body::OnDetach() { GetScene().Physics().Remove(*this); }

}  // namespace ss
