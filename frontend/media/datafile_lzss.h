// Allegro's LZSS packing, unpacked within bounds: a flag byte for each
// eight items, a set bit a literal byte, a clear one a 12-bit position and a
// 4-bit length (3 to 18 bytes) into a window of the last 4096 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class QVLzssEnd : uint8_t {
  COMPLETE,  // the wanted bytes are out
  INPUT,     // the input ended first
  UNSET,     // a copy read window bytes the library never set
};

struct QVLzssResult {
  QVLzssEnd end;
  size_t consumed;  // input bytes read
};

// Unpacks `input` onto *out until `want` bytes are out or the input ends,
// reading no input past what those bytes need, as the library's reader of a
// packed chunk does. The library sets only the window's first 4078 bytes;
// a copy from the other 18 before they are written would read memory it
// never set, so it is refused.
QVLzssResult QVLzss_unpack(std::string_view input, size_t want, std::string* out);
