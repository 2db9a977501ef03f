#pragma once
// A template is a builder: spawning it makes a fresh scene object and lets the builder fill it
// (children, components, field values) before any creation hook runs.
#include <functional>

namespace ss {

class GameObject;
using Template = std::function<void(GameObject& root)>;

}  // namespace ss
