/*
 * Removes comment segments by walking a JPEG's header from segment to segment, copying the others.
 * QVJpeg_stripComments applies this to a file in place, using QVJpeg_withoutComments on the bytes
 * in memory.
 */
#include "tools/jpeg_comments.h"

#include <cstddef>
#include <fstream>
#include <iterator>

namespace {

constexpr uint8_t QV_JPEG_MARK = 0xFF;
constexpr uint8_t QV_JPEG_SOI = 0xD8;
constexpr uint8_t QV_JPEG_SOS = 0xDA;  // start of scan: entropy-coded data follows
constexpr uint8_t QV_JPEG_COM = 0xFE;

}  // namespace

std::vector<uint8_t> QVJpeg_withoutComments(const std::vector<uint8_t>& jpeg) {
  if (jpeg.size() < 4 || jpeg[0] != QV_JPEG_MARK || jpeg[1] != QV_JPEG_SOI) return jpeg;
  std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
  size_t at = 2;
  // Header segments are a mark, a type and a big-endian length that counts itself.
  while (at + 4 <= jpeg.size() && jpeg[at] == QV_JPEG_MARK && jpeg[at + 1] != QV_JPEG_SOS) {
    const size_t length = static_cast<size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3];
    // The length includes its own two bytes, so less than 2 is malformed. A comment holding "abc"
    // has length 5 and takes 7 bytes with its mark and type.
    if (length < 2 || at + 2 + length > jpeg.size()) return jpeg;
    if (jpeg[at + 1] != QV_JPEG_COM) out.insert(out.end(), jpeg.begin() + static_cast<ptrdiff_t>(at), jpeg.begin() + static_cast<ptrdiff_t>(at + 2 + length));
    at += 2 + length;
  }
  if (at + 2 > jpeg.size() || jpeg[at] != QV_JPEG_MARK) return jpeg;
  // From the scan start on, bytes are copied unexamined, since FF FE there need not begin a
  // comment.
  out.insert(out.end(), jpeg.begin() + static_cast<ptrdiff_t>(at), jpeg.end());
  return out;
}

bool QVJpeg_stripComments(const char* path) {
  std::vector<uint8_t> jpeg;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    jpeg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The input stream is closed by now, and its bytes are in memory before the same path is
  // truncated.
  const std::vector<uint8_t> stripped = QVJpeg_withoutComments(jpeg);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(stripped.data()), static_cast<std::streamsize>(stripped.size()));
  return static_cast<bool>(out);
}
