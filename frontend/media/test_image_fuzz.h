// The form of the image fuzz target's inputs, shared with its seed maker:
// a byte that picks the kind of image, then the file.
#pragma once

inline constexpr int QV_FUZZ_IMAGE_KINDS = 5;
inline constexpr const char* QV_FUZZ_IMAGE_EXTENSIONS[QV_FUZZ_IMAGE_KINDS] = {"bmp", "pcx", "tga", "lbm", "jpg"};
