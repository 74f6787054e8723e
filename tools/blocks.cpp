// Draws the two images of one block style: the blocks image (8 x 6 tiles:
// well cells, pieces in play, shadows; each band two rows of eight colours)
// and the connected-blocks image (4 x 4 groups of 2 x 2 cells, each group
// one big block whose middle cross is the seam between joined blocks).
//
//   qv_blocks STYLE.txt CELL_PIXELS BLOCKS.bmp CONNECTED.bmp
#include <cstdio>
#include <cstdlib>

#include "tools/block_style.h"
#include "tools/tool_allegro.h"

namespace {

constexpr int QV_DEPTH = 24;
constexpr int QV_LOCKED_PERCENT = 85;  // blocks in the well sit a little darker than the piece in play
constexpr int QV_SHADOW_FACE_PERCENT = 30;

enum QVBand : uint8_t { QV_BAND_WELL, QV_BAND_PIECE, QV_BAND_SHADOW };

int QVPixel(QVRgb colour) { return makecol_depth(QV_DEPTH, colour.r, colour.g, colour.b); }

// The empty cell: the well's floor with a faint grid line on its right and lower edges.
void QVEmpty_draw(BITMAP* dest, int x, int y, int w, int h, QVRgb floor) {
  rectfill(dest, x, y, x + w - 1, y + h - 1, QVPixel(floor));
  const int grid = QVPixel(QVRgb_scale(floor, 125));
  hline(dest, x, y + h - 1, x + w - 1, grid);
  vline(dest, x + w - 1, y, y + h - 1, grid);
}

void QVBlocks_drawTile(BITMAP* dest, const QVBlockStyle& style, QVBand band, int c, int w, int h) {
  const int x = w * (c % 8);
  const int y = h * (c / 8 + 2 * band);
  const QVRgb colour = style.colours[static_cast<size_t>(c)];
  const int edge = QVTile_edgeWidth(w, h);
  if (band == QV_BAND_SHADOW) {
    // Colour 0 of the shadow band is the monochrome shadow: grey.
    const QVRgb rim = c == 0 ? QVRgb{150, 150, 150} : colour;
    QVTile_drawHollow(dest, x, y, w, h, QVShade_make(QV_DEPTH, rim), QVPixel(QVRgb_scale(rim, QV_SHADOW_FACE_PERCENT)), edge);
  } else if (c == 0) {
    QVEmpty_draw(dest, x, y, w, h, colour);
  } else {
    const QVRgb face = band == QV_BAND_WELL ? QVRgb_scale(colour, QV_LOCKED_PERCENT) : colour;
    QVTile_drawBlock(dest, x, y, w, h, QVShade_make(QV_DEPTH, face), style.look, edge);
  }
}

void QVConnected_drawGroup(BITMAP* dest, const QVBlockStyle& style, int c, int w, int h) {
  const int x = 2 * w * (c % 4);
  const int y = 2 * h * (c / 4);
  const QVRgb colour = style.colours[static_cast<size_t>(c)];
  if (c == 0) {
    // Only the outer corners of the empty group are ever used: an empty cell.
    QVEmpty_draw(dest, x, y, 2 * w, 2 * h, colour);
    return;
  }
  const QVShade shade = QVShade_make(QV_DEPTH, QVRgb_scale(colour, QV_LOCKED_PERCENT));
  const int edge = QVTile_edgeWidth(w, h);
  QVTile_drawBlock(dest, x, y, 2 * w, 2 * h, shade, style.look, edge);
  // The seam: a shaded line left of and above the middle, a lit one right of and below it.
  vline(dest, x + w - 1, y + edge, y + 2 * h - 1 - edge, shade.dark);
  vline(dest, x + w, y + edge, y + 2 * h - 1 - edge, shade.light);
  hline(dest, x + edge, y + h - 1, x + 2 * w - 1 - edge, shade.dark);
  hline(dest, x + edge, y + h, x + 2 * w - 1 - edge, shade.light);
}

int QVBlocks_run(const QVBlockStyle& style, int cell, const char* blocksPath, const char* connectedPath) {
  QVToolAllegro allegro;
  if (!allegro.ready) return 1;
  QVBitmapOwner blocks = QVBitmap_create(QV_DEPTH, 8 * cell, 6 * cell);
  QVBitmapOwner connected = QVBitmap_create(QV_DEPTH, 8 * cell, 8 * cell);
  if (!blocks || !connected) return 1;
  for (QVBand band : {QV_BAND_WELL, QV_BAND_PIECE, QV_BAND_SHADOW}) {
    for (int c = 0; c < QV_CELL_COLOURS; ++c) QVBlocks_drawTile(blocks.get(), style, band, c, cell, cell);
  }
  for (int c = 0; c < QV_CELL_COLOURS; ++c) QVConnected_drawGroup(connected.get(), style, c, cell, cell);
  if (save_bitmap(blocksPath, blocks.get(), nullptr) != 0 || save_bitmap(connectedPath, connected.get(), nullptr) != 0) {
    std::fprintf(stderr, "qv_blocks: could not write %s or %s\n", blocksPath, connectedPath);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: qv_blocks STYLE.txt CELL_PIXELS BLOCKS.bmp CONNECTED.bmp\n");
    return 2;
  }
  const int cell = std::atoi(argv[2]);
  if (cell < 8 || cell > 64) {
    std::fprintf(stderr, "qv_blocks: cell size %s out of range 8..64\n", argv[2]);
    return 2;
  }
  QVBlockStyle style;
  if (!QVBlockStyle_read(argv[1], &style)) return 1;
  return QVBlocks_run(style, cell, argv[3], argv[4]);
}
