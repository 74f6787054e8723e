// What the library's image loaders take on trust, checked on the bytes
// before a loader sees them. Each loader sizes its tables, its bitmap and
// its loops from the header and writes where its RLE stream says, with no
// bound of its own: a colour map of 600 entries overflows a 256-entry
// palette on the stack, a run past a row's end writes past the bitmap, a
// huge offset or length makes it read a byte at a time for seconds. Each
// check walks the file as its loader will and returns why the loader
// cannot take it, or "" when it can.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

std::string QVImageCheck_bmp(const std::string& bytes);
// Writers pad an RLE BMP's rows to the rows of its uncompressed form, and
// the library's decoder writes the padding into the bitmap: it is given the
// picture as this wide, and what it decodes is cut back to the width.
inline int64_t QVBmp_rleRowPixels(int64_t w, uint32_t bits) { return (w * bits + 31) / 32 * 32 / bits; }
std::string QVImageCheck_pcx(const std::string& bytes);
std::string QVImageCheck_tga(const std::string& bytes);
std::string QVImageCheck_lbm(const std::string& bytes);
std::string QVImageCheck_jpeg(const std::string& bytes);

// JPGalleg's bit reader runs on past the data it is given, and reads a
// byte or two past even where it stops. It is given a file's bytes and
// then a run of 0xFF bytes inside the size it is told, which no Huffman
// table QVImageCheck_jpeg accepts decodes, so it stops there; then a few
// bytes more for its reads past that.
inline constexpr size_t QV_JPEG_TAIL = 64;
inline constexpr size_t QV_JPEG_GUARD = 4;
std::string QVJpeg_padded(const std::string& bytes);
