/*
 * Builds a block style from a text file, one line at a time. QVBlockStyle_read greys the sixteen
 * colours, then passes each line to QVBlockStyle_readLine, which leaves colour values to
 * QVRgb_parse. The first refused line ends the reading, and whatever earlier lines set stays in
 * the caller's record.
 */
#include "tools/block_style.h"

#include <cstdio>
#include <fstream>
#include <sstream>

bool QVRgb_parse(const std::string& text, QVRgb* out) {
  if (text.size() != 7 || text[0] != '#') return false;
  unsigned value = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    const int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
    if (digit < 0) return false;
    // Each digit shifts the earlier ones up four bits, so "#0a0B0c" gives 0x0a0B0c and splits
    // below into 10, 11 and 12.
    value = value * 16 + static_cast<unsigned>(digit);
  }
  *out = {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
  return true;
}

namespace {

bool QVBlockStyle_readLine(const std::string& line, QVBlockStyle* style) {
  std::istringstream words(line);
  std::string key;
  if (!(words >> key) || key[0] == '#') return true;
  if (key == "style") {
    std::string look;
    words >> look;
    if (look == "bevel") style->look = QV_TILE_BEVEL;
    else if (look == "flat") style->look = QV_TILE_FLAT;
    else return false;
    return true;
  }
  int index = -1;
  std::string rgb;
  // The range is tested before the cast to size_t, where -1 would become a huge index.
  if (key != "colour" || !(words >> index >> rgb) || index < 0 || index >= QV_CELL_COLOURS) return false;
  return QVRgb_parse(rgb, &style->colours[static_cast<size_t>(index)]);
}

}  // namespace

bool QVBlockStyle_read(const char* path, QVBlockStyle* out) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", path);
    return false;
  }
  out->colours.fill({128, 128, 128});
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!QVBlockStyle_readLine(line, out)) {
      std::fprintf(stderr, "%s:%d: not a style line: %s\n", path, number, line.c_str());
      return false;
    }
  }
  return true;
}
