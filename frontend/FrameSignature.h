#pragma once
// A fingerprint of everything a frame would put on the screen. Two frames with the same
// fingerprint draw the same picture, so an idle screen (a menu nobody touches) need not be drawn
// and presented again; that is what keeps an idle game near zero CPU.
#include <cstdint>

namespace ss {

class AdService;
class MobileServices;
class Scene;
struct Letterbox;

/// Covers every visible drawable of the scene (transform, sprite, tint, text, size, pressed
/// look, animation), the camera, the advert card and the banner, the letterbox, and the caret's
/// blink phase; a trail that still has points changes it every frame (it fades with age).
/// Whatever DrawList::Of reads must be hashed here: tests/frontend/FrameSignatureTest.cpp
/// changes each such field in turn and fails when the list changes and the signature does not.
std::uint64_t FrameSignature(const Scene& scene, const AdService& ads, const MobileServices& mobile,
                             const Letterbox& box, double wallSeconds);

}  // namespace ss
