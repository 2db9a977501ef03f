#pragma once
// A sprite's pixels turned, mirrored and tinted once on the CPU, so the software renderer can
// then draw them every frame with its fast unscaled copy instead of rotating and modulating
// per frame. Bilinear sampling on premultiplied colour keeps the edges clean.
#include "platform/core/Vec.h"

struct SDL_Surface;

namespace ss {

/// `source` (ARGB8888) mirrored (flipX/flipY, before turning, as SDL does), turned by
/// `clockwiseDegrees` about its centre (screen y down), and multiplied by `tint`. The result is
/// the bounding box of the turned image, centred on the same point. Null on failure.
SDL_Surface* TransformSurface(const SDL_Surface* source, float clockwiseDegrees, bool flipX, bool flipY, Color tint);

}  // namespace ss
