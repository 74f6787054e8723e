// The bytes of an image file as its loader reads them, for the checks of
// frontend/media/image_check.h.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

struct QVBytes {
  const std::string& bytes;

  size_t size() const { return bytes.size(); }
  // Whether n bytes from at lie inside the file.
  bool has(uint64_t at, uint64_t n) const { return at <= bytes.size() && n <= bytes.size() - at; }
  uint32_t u8(size_t at) const { return static_cast<unsigned char>(bytes[at]); }
  uint32_t le16(size_t at) const { return u8(at) | u8(at + 1) << 8; }
  uint32_t le32(size_t at) const { return le16(at) | le16(at + 2) << 16; }
  uint32_t be16(size_t at) const { return u8(at) << 8 | u8(at + 1); }
  uint32_t be32(size_t at) const { return be16(at) << 16 | be16(at + 2); }
  std::string text(size_t at, size_t n) const { return has(at, n) ? bytes.substr(at, n) : std::string(); }
};

// A loader's reads one after another; a read past the end gives 0xFF (the
// library's EOF as a byte) and marks the stream.
struct QVByteStream {
  const QVBytes& in;
  size_t at;
  bool past;

  uint32_t next() {
    if (at < in.size()) return in.u8(at++);
    past = true;
    return 0xFF;
  }
  void skip(uint64_t n) {
    if (in.has(at, n)) {
      at += static_cast<size_t>(n);
    } else {
      at = in.size();
      past = true;
    }
  }
};

// Why a header's size cannot be a bitmap, or "".
std::string QVImageReason_size(int64_t w, int64_t h);

__attribute__((format(printf, 1, 2))) inline std::string QVImageReason_format(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}
