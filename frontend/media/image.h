// The one way the front end loads an image a skin names: read whole
// through the safe reader (a FIFO, a device, a folder or an oversized file
// is refused at once, with a message), checked for what the library's
// loader trusts, then decoded from that memory, so the bytes decoded are
// the ones that were checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "frontend/media/bitmap_size.h"

struct BITMAP;

// A 24-bit BMP of 3840 x 2160 is about 25 MB; a skin's images are far
// smaller (the default background is an 800 x 600 JPEG), so twice that is
// room for any real image while a stray huge file is refused before it is
// read.
inline constexpr size_t QV_IMAGE_SIZE_MAX = 48u * 1024 * 1024;


// As the library's load_bitmap by the path's extension, in any case:
// BMP, PCX, TGA and JPEG (JPGalleg) from memory, LBM from a private copy
// of the bytes read, each after the checks of frontend/media/image_check.h.
// NULL, without a message of its own, when there is no file or the safe
// reader refused it; NULL and a reason naming the file on standard error
// (QVMessage_reportf) when the file is of no kind the game reads, a check
// refuses it or it does not decode.
BITMAP* QVImage_load(const char* path);

// JPGalleg's decode of JPEG bytes that passed QVImageCheck_jpeg, from the
// padded copy its bit reader needs to stop at the end; NULL when it fails.
BITMAP* QVImage_decodeJpeg(const std::string& bytes);
