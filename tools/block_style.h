// A block style file: the look and the sixteen cell colours of one set of
// block images.
//
//   # comment
//   style bevel            (or: flat)
//   colour 1 #00d8e8       (cell colour 0..15 and its RGB; 0 is the empty cell)
//
// Colours not listed are grey.
#pragma once

#include <array>
#include <string>

#include "tools/tile.h"

inline constexpr int QV_CELL_COLOURS = 16;

struct QVBlockStyle {
  QVTileStyle look = QV_TILE_BEVEL;
  std::array<QVRgb, QV_CELL_COLOURS> colours{};
};

// Parses "#rrggbb"; false on any other form.
bool QVRgb_parse(const std::string& text, QVRgb* out);
// Reads a style file; false with a message on stderr naming the bad line.
bool QVBlockStyle_read(const char* path, QVBlockStyle* out);
