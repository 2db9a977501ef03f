#pragma once
// The page's canvas as the software renderer's window. A browser's window surface (SDL's) is
// sized in CSS pixels while the canvas holds CSS pixels times the device pixel ratio, so a
// picture drawn into it filled only the canvas's top-left corner at any ratio but 1; the game
// draws into a surface of the canvas's own size instead and puts it on the canvas itself.
// Web build only.
namespace ss::WebCanvas {

/// Shows `w` x `h` pixels (4 bytes each, red first, rows `pitch` bytes apart) on the canvas,
/// opaque whatever their fourth byte holds.
void Show(void* pixels, int w, int h, int pitch);

}  // namespace ss::WebCanvas
