// Draws the title art: a picture made of blocks from a grid text, as an
// 8-bit image whose colour 0 is see-through (the title draws it as a masked
// sprite over its own background) and whose palette gives each cell colour
// of a block style its four tones.
//
// The grid has one character per block: '.' or a blank is empty, 1-9 and
// a-f a cell colour; lines starting with ';' are comments.
//
//   qv_titleart STYLE.txt GRID.txt CELL_PIXELS OUT.bmp
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tools/block_style.h"
#include "tools/tool_allegro.h"

namespace {

constexpr int QV_OUTLINE = 255;  // palette index of the outline around each block

int QVGrid_colour(char c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

bool QVGrid_read(const char* path, std::vector<std::string>* rows) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == ';') continue;
    rows->push_back(line);
  }
  return !rows->empty();
}

// Palette index of tone k (0..3) of cell colour c.
int QVPalette_index(int c, int k) { return 1 + 4 * c + k; }

void QVPalette_fill(const QVBlockStyle& style, PALETTE palette) {
  for (int i = 0; i < PAL_SIZE; ++i) palette[i] = {0, 0, 0, 0};
  for (int c = 0; c < QV_CELL_COLOURS; ++c) {
    QVRgb tones[4];
    QVRgb_shades(style.colours[static_cast<size_t>(c)], tones);
    for (int k = 0; k < 4; ++k) {
      palette[QVPalette_index(c, k)] = {static_cast<unsigned char>(tones[k].r / 4), static_cast<unsigned char>(tones[k].g / 4),
                                        static_cast<unsigned char>(tones[k].b / 4), 0};
    }
  }
  palette[QV_OUTLINE] = {1, 1, 2, 0};
}

void QVTitle_draw(BITMAP* art, const QVBlockStyle& style, const std::vector<std::string>& rows, int cell) {
  clear_to_color(art, 0);
  const int edge = QVTile_edgeWidth(cell, cell);
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const int c = QVGrid_colour(rows[y][x]);
      if (c == 0) continue;
      const QVShade shade = {QVPalette_index(c, 0), QVPalette_index(c, 1), QVPalette_index(c, 2), QVPalette_index(c, 3)};
      const int px = 1 + static_cast<int>(x) * cell;
      const int py = 1 + static_cast<int>(y) * cell;
      rect(art, px - 1, py - 1, px + cell, py + cell, QV_OUTLINE);
      QVTile_drawBlock(art, px, py, cell, cell, shade, style.look, edge);
    }
  }
}

int QVTitle_run(const char* stylePath, const char* gridPath, int cell, const char* outPath) {
  QVBlockStyle style;
  std::vector<std::string> rows;
  if (!QVBlockStyle_read(stylePath, &style)) return 1;
  if (!QVGrid_read(gridPath, &rows)) {
    std::fprintf(stderr, "qv_titleart: no grid in %s\n", gridPath);
    return 1;
  }
  size_t columns = 0;
  for (const std::string& row : rows) columns = std::max(columns, row.size());
  QVToolAllegro allegro;
  QVBitmapOwner art = allegro.ready ? QVBitmap_create(8, static_cast<int>(columns) * cell + 2, static_cast<int>(rows.size()) * cell + 2) : nullptr;
  if (!art) return 1;
  PALETTE palette;
  QVPalette_fill(style, palette);
  QVTitle_draw(art.get(), style, rows, cell);
  if (save_bitmap(outPath, art.get(), palette) != 0) {
    std::fprintf(stderr, "qv_titleart: could not write %s\n", outPath);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: qv_titleart STYLE.txt GRID.txt CELL_PIXELS OUT.bmp\n");
    return 2;
  }
  const int cell = std::atoi(argv[3]);
  if (cell < 4 || cell > 64) {
    std::fprintf(stderr, "qv_titleart: cell size %s out of range 4..64\n", argv[3]);
    return 2;
  }
  return QVTitle_run(argv[1], argv[2], cell, argv[4]);
}
