#include "frontend/WebCanvas.h"

#include <emscripten.h>

#include <cstddef>
#include <cstdint>

// The pixels are handed over in place (an image over the game's memory, made afresh each time:
// the memory can grow and move), so a frame costs one copy, the browser's own.
EM_JS(void, ss_web_canvas_show, (void* pixels, int w, int h), {
  var canvas = Module['canvas'];
  var page = Module['sumsplashCanvas'];
  if (!page || page.canvas !== canvas) {
    page = Module['sumsplashCanvas'] = { canvas: canvas, ctx: canvas.getContext('2d', { alpha: false }) };
  }
  if (!page.ctx) return;
  page.ctx.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h), 0, 0);
});

namespace ss::WebCanvas {

void Show(void* pixels, int w, int h, int pitch) {
  if (!pixels || w <= 0 || h <= 0 || pitch != w * 4) return;
  // The renderer leaves the fourth byte as it likes; the image data reads it as opacity.
  auto* p = static_cast<std::uint32_t*>(pixels);
  for (std::uint32_t *i = p, *end = p + static_cast<std::size_t>(w) * h; i != end; ++i) *i |= 0xff000000u;
  ss_web_canvas_show(pixels, w, h);
}

}  // namespace ss::WebCanvas
