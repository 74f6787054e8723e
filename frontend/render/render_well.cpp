// The well's cells into the back buffer, and the dirty rows of the back
// buffer onto the screen.
#include <allegro.h>

#include "core/game.h"
#include "core/score.h"
#include "frontend/media/skin.h"
#include "frontend/render/render.h"
#include "frontend/render/render_parts.h"
#include "runner/view.h"

namespace {

// The sheet has a tile for each byte value, 16 by 16: the low four bits select the column, the
// high four the row. The blocks image has 8 colours to a row.
constexpr int SHEET_COLUMNS = 16;
constexpr int BLOCKS_COLUMNS = 8;

// Empty cells of Hotline's scoring rows, and of the rows being cleared
// while the clear delay runs, are striped.
bool rowIsStriped(const QVGame* game, int row) {
  if (QV_HOTLINE_ROWS[row] != 0 && game->lineScoring == QV_LSCO_HOTLINE) return true;
  // Needs the timer too: once it reaches 0 the stripes go, even if the state is still clearing.
  return game->state == QV_STATE_CLEARING && game->timer > 0 && (game->checkRows & QVRender_bit(row)) != 0;
}

void drawWellRow(const QVPlayerView* view, BITMAP* back, int row) {
  const QVGame* game = view->game;
  const int empty = rowIsStriped(game, row) ? QV_CELL_STRIPED : 0;
  const QVRenderColumns columns = QVRenderColumns_of(game);
  const bool transparent = QVRender_skin(view)->transparentPF != 0;
  for (int c = columns.left; c < columns.right; ++c) {
    // Hidden blocks become 0 before the empty value is put in, so in a striped row they look like
    // its empty cells. Only such cells may show the background; real blocks stay opaque.
    int v = view->hideBlocks ? 0 : game->cells[row][c];
    if (v == 0) v = empty;
    QVRender_drawCell(view, back, c, row, v, transparent && (v == 0 || v == QV_CELL_STRIPED));
  }
}

}  // namespace

void QVRender_drawCell(const QVPlayerView* view, BITMAP* back, int column, int row, int v, bool showBackground) {
  const QVSkin* skin = QVRender_skin(view);
  const QVRenderLayout l = QVRenderLayout_of(view);
  const int dx = column * l.W;
  // Row 0 is at the bottom of the well but bitmaps count downward: with 20 rows of 8 pixels, row 0
  // starts at y 152.
  const int dy = (QV_RENDER_ROWS - 1 - row) * l.H;
  if (showBackground) {
    // The cell's own place on the screen.
    blit(skin->background, back, l.X + dx, l.B - (row + 1) * l.H, dx, dy, l.W, l.H);
  } else if (v != 0 && skin->connectedSheet) {
    // QV_CELL_STRIPED is a marker, not a tile number, so tile 0 is drawn and the stripes go over
    // it below. A plain 0 never gets here and takes the blocks image's first tile.
    const int tile = v == QV_CELL_STRIPED ? 0 : v;
    blit(skin->connectedSheet, back, l.W * (tile % SHEET_COLUMNS), l.H * (tile / SHEET_COLUMNS % SHEET_COLUMNS), dx,
         dy, l.W, l.H);
  } else {
    const int color = v == QV_CELL_STRIPED ? 0 : v >> 4;
    blit(skin->blocks, back, l.W * (color % BLOCKS_COLUMNS), l.H * (color / BLOCKS_COLUMNS % 2), dx, dy, l.W, l.H);
  }
  if (v == QV_CELL_STRIPED) {
    const int middle = dy + l.H / 2;
    hline(back, dx, middle - 1, dx + l.W - 1, pfColor);
    hline(back, dx, middle, dx + l.W - 1, pfColor);
    hline(back, dx, middle + 1, dx + l.W - 1, pfBgColor);
  }
}

void QVRender_drawWellRowsBy(QVPlayerView* view, uint32_t rows, QVWellRowDrawer drawRow) {
  BITMAP* back = view->display->backBuffer;
  acquire_bitmap(back);
  // Stops as soon as no bits are left, and ignores bits from QV_RENDER_ROWS up.
  for (int r = 0; r < QV_RENDER_ROWS && rows != 0; ++r, rows >>= 1) {
    if (rows & 1) drawRow(view, back, r);
  }
  release_bitmap(back);
}

void QVRender_drawWellRows(QVPlayerView* view, uint32_t rows) { QVRender_drawWellRowsBy(view, rows, drawWellRow); }

void QVRender_copyDirtyRows(QVPlayerView* view) {
  const QVRenderLayout l = QVRenderLayout_of(view);
  const QVRenderColumns columns = QVRenderColumns_of(view->game);
  const uint32_t dirty = view->copyRows;
  const int x = columns.left * l.W;
  const int width = (columns.right - columns.left) * l.W;
  int sy = l.B - l.h * l.H;  // screen y of the top visible row
  for (int r = l.h - 1; r >= 0;) {
    if ((dirty & QVRender_bit(r)) == 0) {
      sy += l.H;
      --r;
      continue;
    }
    // Adjacent dirty rows are joined into one blit: for rows 8 and 7, top is 8, r stops at 6 and
    // the height is two cells. sy moves down with r on both paths.
    const int top = r;
    while (r >= 0 && (dirty & QVRender_bit(r)) != 0) --r;
    const int height = (top - r) * l.H;
    blit(view->display->backBuffer, screen, x, (QV_RENDER_ROWS - 1 - top) * l.H, l.X + x, sy, width, height);
    sy += height;
  }
  // Clears only the row bits; other redraw flags stay set.
  view->copyRows &= ~QV_REDRAW_ROWS;
}
