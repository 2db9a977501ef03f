#pragma once
// The grown-ups' gate as scene content, for any screen that puts something behind it: a dimmed
// layer with the question card, a keypad and a close button, drawn and pressed above the
// screen. Open it with `gate.Open(then)`, where `then` opens what it guards.
namespace ss {

class ParentalGate;
class Scene;

/// Builds the gate's layer (closed) on an object "ParentalGate" and returns its logic. The
/// scene's keyboard focus lands on the keypad while the gate is open.
ParentalGate& MakeParentalGate(Scene& scene);

}  // namespace ss
