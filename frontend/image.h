// The one way the front end loads an image a skin names: read whole
// through the safe reader (a FIFO, a device, a folder or an oversized file
// is refused at once, with a message), then decoded from that memory, so
// the bytes decoded are the ones that were checked.
#pragma once

#include <cstddef>

struct BITMAP;

// A 24-bit BMP of 3840 x 2160 is about 25 MB; a skin's images are far
// smaller (the default background is an 800 x 600 JPEG), so twice that is
// room for any real image while a stray huge file is refused before it is
// read.
inline constexpr size_t QV_IMAGE_SIZE_MAX = 48u * 1024 * 1024;

// As the library's load_bitmap by the path's extension, in any case:
// BMP, PCX, TGA and JPEG (JPGalleg) from memory; another kind the library
// knows only by name (LBM) goes to load_bitmap once the safe reader has
// passed the file. NULL, without a message of its own, when there is no
// file, the file is refused or it does not decode.
BITMAP* QVImage_load(const char* path);
