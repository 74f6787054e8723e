// The bound on every bitmap whose size comes from outside input, apart
// from the image loader so that the checks before each loader can share it.
#pragma once

#include <cstdint>

// The most pixels of a bitmap whose size comes from outside input. The
// library sizes a bitmap in int arithmetic, so an image header claiming
// 40000 x 40000 in a file of a few bytes, or a skin's huge cell size,
// overflows it and the decoding or drawing writes outside the memory it
// got. 8192 x 8192 is far past any skin's image or buffer.
inline constexpr int64_t QV_BITMAP_PIXELS_MAX = int64_t{8192} * 8192;
constexpr bool QVBitmap_sizeFits(int64_t w, int64_t h) {
  return w >= 0 && h >= 0 && (w == 0 || h <= QV_BITMAP_PIXELS_MAX / w);
}
