#include <allegro.h>

#include "core/game.h"
#include "core/score.h"
#include "frontend/render/render.h"
#include "frontend/render/render_parts.h"
#include "releases/r036/screens/result036.h"
#include "releases/r036/screens/skin036.h"
#include "releases/r041/screens/skin041.h"
#include "runner/view.h"

namespace {

constexpr int QV_HOLD_CELL_036 = 16;
constexpr int QV_PREVIEW_GAP_036 = 8;

// Only Hotline's scoring rows; rows being cleared keep their look.
bool QVRender_rowIsStriped036(const QVGame* game, int row) {
  return QV_HOTLINE_ROWS[row] != 0 && game->lineScoring == QV_LSCO_HOTLINE;
}

// Every column, walls or not: those outside hold nothing and are drawn
// empty (the copy to the screen leaves them out). Only a plain empty cell
// shows the background; a striped one is the empty tile under stripes.
void QVRender_drawWellRow036(const QVPlayerView* view, BITMAP* back, int row) {
  const QVGame* game = view->game;
  const int empty = QVRender_rowIsStriped036(game, row) ? QV_CELL_STRIPED : 0;
  const bool transparent = view->display->skin->transparentPF != 0;
  for (int c = 0; c < QV_WELL_COLUMNS; ++c) {
    int v = view->hideBlocks ? 0 : game->cells[row][c];
    if (v == 0) v = empty;
    QVRender_drawCell(view, back, c, row, v, transparent && v == 0);
  }
}

}  // namespace

QVPreviewPlaces QVPreviewPlaces_of036(const QVPlayerView* view) {
  const QVSkin* skin = view->display->skin;
  const int X = view->display->wellX;
  const int Y = skin->wellBottom;
  const int W = skin->blkW;
  const int H = skin->blkH;
  return {X + W, Y - 19 * H - 4 * QV_HOLD_CELL_036, QV_HOLD_CELL_036, QV_HOLD_CELL_036, Y - 20 * H,
          Y - 22 * H - QV_PREVIEW_GAP_036};
}

void QVRender_drawWellRows036(QVPlayerView* view, uint32_t rows) {
  QVRender_drawWellRowsBy(view, rows, QVRender_drawWellRow036);
}

void QVRender_drawPreviews036(QVPlayerView* view) {
  QVRender_drawPreviewsAt(view, view->display->nextPos, QVPreviewPlaces_of036(view));
}

void QVRender_drawPanel036(QVPlayerView* view) {
  QVRender_drawScore041(view);
  if (view->copyRows & QV_REDRAW_PREVIEWS) QVRender_drawGimmickName(view, QVGimmick_name036(view->game->gimmick));
  QVRender_drawPreviews036(view);
  QVRender_drawClock(view);
}
