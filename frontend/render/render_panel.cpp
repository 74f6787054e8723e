// What is drawn straight to the screen beside the well: the hold box, the
// next previews, the score block, the speed, the gimmick's name and the
// clock, each over its area restored from the background.
#include <allegro.h>

#include <algorithm>
#include <cstdint>

#include "core/game.h"
#include "frontend/globals.h"
#include "frontend/media/skin.h"
#include "frontend/render/render.h"
#include "frontend/render/render_parts.h"
#include "options/table.h"
#include "options/texts.h"
#include "runner/view.h"

namespace {

constexpr int PREVIEW_GAP = 8;
constexpr int ENTRY_ORIENTATION = 4;
// Previews start at queue entry 1, so the last one that can be shown is the queue's last index.
constexpr int MAX_PREVIEWS = QV_QUEUE_LENGTH - 1;
constexpr int SCORE_Y = 12;
constexpr int SCORE_W = 288;
constexpr int SCORE_H = 60;
constexpr int LINE_HEIGHT = 30;
constexpr int COLUMN_Y = 72;  // score column of the top layout
constexpr int COLUMN_W = 112;
constexpr int COLUMN_STEP = 70;  // from one label of the column to the next
constexpr int SPEED_Y = 282;
constexpr int SPEED_W = 104;
constexpr int SPEED_H = 60;
constexpr int CLOCK_Y = 42;
constexpr int CLOCK_W = 96;
constexpr int GIMMICK_GAP = 8;
constexpr int GIMMICK_H = 30;
constexpr uint8_t HOLD_USED_COLOR = QV_COLOR_GARBAGE << 4;
constexpr int FRAMES_PER_SECOND = 60;
constexpr int FRAMES_PER_MINUTE = 3600;

// A piece of the queue at a place on the screen, as it enters.
void drawQueued(QVPlayerView* view, int i, int x, int y, int w, int h) {
  const int piece = QVRender_queued(view->game, i);
  QVRender_drawPiece(view, screen, piece, x, y, ENTRY_ORIENTATION, QVRender_pieceColor(piece), w, h);
}

void drawHoldBox(QVPlayerView* view, const QVPreviewPlaces& at) {
  const QVGame* game = view->game;
  // Only two cell rows are cleared although the piece's box has four: the baseline lies four cells
  // below the top, which puts the box's upper two rows in the cleared area. The queue previews are
  // placed the same way.
  QVRender_restore(view, at.holdX, at.holdY, 4 * at.holdCellW, 2 * at.holdCellH);
  const int color = game->holdUsed ? HOLD_USED_COLOR : QVRender_pieceColor(game->holdPiece);
  QVRender_drawPiece(view, screen, game->holdPiece, at.holdX, at.holdY + 4 * at.holdCellH, ENTRY_ORIENTATION, color,
                     at.holdCellW, at.holdCellH);
}

// Each preview takes two cell rows plus the gap, and a tapering column shrinks the cell by one
// pixel each time. With 16-pixel cells the tops are at 0, 40 and 78 from the column's top. Areas
// are restored even when previews are hidden, so that earlier ones disappear.
void drawPreviewColumn(QVPlayerView* view, const QVRenderLayout& l, int top, bool taper) {
  const int x = l.X + 12 * l.W;
  int pw = l.W;
  int ph = l.H;
  int y = top;
  for (int i = 1; i <= std::min<int>(view->previewCount, MAX_PREVIEWS); ++i) {
    QVRender_restore(view, x, y, 4 * pw, 2 * ph);
    if (!view->hidePreviews) drawQueued(view, i, x, y + 4 * ph, pw, ph);
    y += 2 * ph + PREVIEW_GAP;
    if (taper) {
      --pw;
      --ph;
    }
  }
}

// The first piece is full size, the next two half size and aligned to the strip's lower edge. With
// 16-pixel cells the strip is 32 high; a half-size box ends at ty + 48, so its upper two rows
// cover ty + 16 to ty + 32.
void drawPreviewRow(QVPlayerView* view, const QVRenderLayout& l, int ty) {
  QVRender_restore(view, l.X + 4 * l.W, ty, 8 * l.W, 2 * l.H);
  if (view->hidePreviews) return;
  const int count = view->previewCount;
  if (count >= 1) drawQueued(view, 1, l.X + 4 * l.W, ty + 4 * l.H, l.W, l.H);
  if (count >= 2) drawQueued(view, 2, l.X + 8 * l.W, ty + 3 * l.H, l.W / 2, l.H / 2);
  if (count >= 3) drawQueued(view, 3, l.X + 10 * l.W, ty + 3 * l.H, l.W / 2, l.H / 2);
}

// Half-size next pieces above the shadow, one cell in from the piece's box.
void drawInWellPreviews(QVPlayerView* view, const QVRenderLayout& l) {
  const QVGame* game = view->game;
  const int count = std::min<int>(view->display->inWellPreviews, MAX_PREVIEWS);
  // A half-size box is two well rows high, hence the step of 2 and the limit that keeps row r + 1
  // visible. With the landing row at 0 and 20 visible rows, previews start at rows 4, 6, 8 and so
  // on, the last possible start being 18.
  for (int r = game->landingRow + 4, j = 1; r <= l.h - 2 && j <= count; r += 2, ++j) {
    const int piece = QVRender_queued(game, j);
    QVRender_drawPiece(view, view->display->backBuffer, piece, (game->x + 1) * l.W, (QV_RENDER_ROWS - r) * l.H,
                       ENTRY_ORIENTATION, QVRender_pieceColor(piece), l.W / 2, l.H / 2);
    const uint32_t rows = QVRender_bit(r) | QVRender_bit(r + 1);
    // The previews overwrite well cells in the back buffer, so the rows beneath are marked to be
    // drawn again, which wipes the previews.
    view->drawRows = static_cast<int32_t>(static_cast<uint32_t>(view->drawRows) | rows);
  }
}

void drawScoreBlock(const QVPlayerView* view, const QVRenderLayout& l) {
  const QVGame* game = view->game;
  const int x = l.X + 4 * l.W;
  QVRender_restore(view, x, SCORE_Y, SCORE_W, SCORE_H);
  textprintf_right_ex(screen, bigFont, x + SCORE_W, SCORE_Y, textColor, -1, "Lv. %d", game->level);
  textprintf_ex(screen, bigFont, x, SCORE_Y, textColor, -1, "Lines: %d", game->lines);
  textprintf_ex(screen, bigFont, x, SCORE_Y + LINE_HEIGHT, textColor, -1, "Score: %d", game->score);
}

void drawScoreColumn(const QVPlayerView* view, int p) {
  const QVGame* game = view->game;
  // The cleared height, 282 - 72 = 210, is exactly three steps of 70, so the column ends where the
  // speed's area begins. Values align on SPEED_W to line up with the speed below.
  QVRender_restore(view, p, COLUMN_Y, COLUMN_W, SPEED_Y - COLUMN_Y);
  struct QVPanelLine {
    const char* label;
    int32_t value;
  };
  const QVPanelLine lines[] = {{"Lines:", game->lines}, {"Score:", game->score}, {"Level:", game->level}};
  int y = COLUMN_Y;
  for (const QVPanelLine& line : lines) {
    textout_ex(screen, bigFont, line.label, p, y, textColor, -1);
    textprintf_right_ex(screen, bigFont, p + SPEED_W, y + LINE_HEIGHT, textColor, -1, "%d", line.value);
    y += COLUMN_STEP;
  }
}

void drawSpeed(const QVPlayerView* view, int p, int ppm) {
  QVRender_restore(view, p, SPEED_Y, SPEED_W, SPEED_H);
  textout_ex(screen, bigFont, "Speed:", p, SPEED_Y, textColor, -1);
  textprintf_right_ex(screen, bigFont, p + SPEED_W, SPEED_Y + LINE_HEIGHT, textColor, -1, "%d", ppm);
}

// The display name of the gimmick's value code; none past the gimmicks.
const char* gimmickName(uint8_t gimmick) {
  // The gimmick byte indexes the table directly, so the size test must come first. A null result
  // leaves the strip blank, while a table code without a name gets the fallback text.
  if (gimmick >= qv_option_values::GIMM.size()) return nullptr;
  const char* name = QVFourCC_getName(qv_option_values::GIMM[gimmick]);
  return name ? name : "Bad gimmick ID";
}

}  // namespace

void QVRender_drawGimmickName(const QVPlayerView* view, const char* name) {
  const QVRenderLayout l = QVRenderLayout_of(view);
  const int x = l.X + 6 * l.W;
  const int y = QVRender_skin(view)->wellBottom + GIMMICK_GAP;
  // The name before may have been wider than this one (a replay of another
  // gimmick): nothing else lies under the well, so its whole strip goes.
  QVRender_restore(view, 0, y, SCREEN_W, std::max(GIMMICK_H, text_height(bigFont)));
  if (name) textout_centre_ex(screen, bigFont, name, x, y, textColor, -1);
}

// No hours: an hour reads 60:00.
void QVRender_drawClock(const QVPlayerView* view) {
  const QVRenderLayout l = QVRenderLayout_of(view);
  const int p = l.X + 12 * l.W;
  const uint32_t frames = view->game->frames;
  QVRender_restore(view, p, CLOCK_Y, CLOCK_W, LINE_HEIGHT);
  // Both divisions drop the remainder: 3725 frames give 3725 / 3600 = 1 minute and 3725 / 60 % 60
  // = 2 seconds, shown as 1:02.
  textprintf_right_ex(screen, bigFont, p + CLOCK_W, CLOCK_Y, textColor, -1, "%u:%02u", frames / FRAMES_PER_MINUTE,
                      frames / FRAMES_PER_SECOND % 60);
}

int QVRender_piecesPerMinute(const QVPlayerView* view) {
  const int n = std::min<int>(view->lockCount, QV_LOCK_HISTORY);
  if (n < 2) return -1;
  // Entry 0 is the newest lock and n - 1 the oldest counted. The rate uses the n - 1 intervals
  // between them, not the n locks: three locks spanning 120 frames give 3600 * 2 / 120 = 60.
  const int64_t d = static_cast<int64_t>(view->lockTimes[0]) - view->lockTimes[n - 1];
  if (d <= 0) return -1;
  return static_cast<int>(FRAMES_PER_MINUTE * (n - 1) / d);
}

void QVRender_drawPreviews(QVPlayerView* view) { QVRender_drawPreviewsIn(view, QVRender_skin(view)->nextPos); }

QVPreviewPlaces QVPreviewPlaces_of(const QVPlayerView* view) {
  const QVRenderLayout l = QVRenderLayout_of(view);
  // With 16-pixel cells, 20 visible rows and the well's bottom at 400, the well's top is at 80.
  // Hold cells are then 10 pixels, the hold box starts at 400 - 304 - 40 = 56 and ends at 76, the
  // column starts at 80, and the row's strip at 40 ends 8 pixels above the well. The hold box is
  // kept from starting above the screen.
  const int hw = (2 * l.W) / 3;
  const int hh = (2 * l.H) / 3;
  return {l.X + l.W, std::max(0, l.B - (l.h - 1) * l.H - 4 * hh), hw, hh, l.B - l.h * l.H,
          l.B - (l.h + 2) * l.H - PREVIEW_GAP};
}

void QVRender_drawPreviewsIn(QVPlayerView* view, uint8_t nextPos) {
  QVRender_drawPreviewsAt(view, nextPos, QVPreviewPlaces_of(view));
}

void QVRender_drawPreviewsAt(QVPlayerView* view, uint8_t nextPos, const QVPreviewPlaces& at) {
  const QVRenderLayout l = QVRenderLayout_of(view);
  // The screen may already be acquired by the frame; Allegro lets these calls nest as long as each
  // has its release.
  acquire_bitmap(screen);
  if (view->copyRows & QV_REDRAW_PREVIEWS) {
    drawHoldBox(view, at);
    if (nextPos == QV_NEXT_RIGHT || nextPos == QV_NEXT_RIGHT_TAPER) {
      drawPreviewColumn(view, l, at.columnY, nextPos == QV_NEXT_RIGHT_TAPER);
    } else if (nextPos == QV_NEXT_TOP) {
      drawPreviewRow(view, l, at.rowY);
    }
  }
  // This does not depend on the redraw flag: in-well previews live in the back buffer and follow
  // the landing row, so they are drawn on each call.
  if (view->display->inWellPreviews != 0 && !view->hidePreviews) drawInWellPreviews(view, l);
  release_bitmap(screen);
  view->copyRows &= ~QV_REDRAW_PREVIEWS;
}

void QVRender_drawPanel(QVPlayerView* view) {
  const QVRenderLayout l = QVRenderLayout_of(view);
  const int p = l.X + 12 * l.W;
  const int ppm = QVRender_piecesPerMinute(view);
  if (view->copyRows & QV_REDRAW_SCORE) {
    // The score takes the side the previews leave free: the top layout's row starts at column 4
    // like the score block, and the right-hand layouts use column 12 like the score column.
    if (QVRender_skin(view)->nextPos == QV_NEXT_TOP) {
      drawScoreColumn(view, p);
    } else {
      drawScoreBlock(view, l);
    }
  }
  // More previews would reach the speed's area.
  if (ppm > 0 && view->previewCount <= 3) drawSpeed(view, p, ppm);
  // This test must come before QVRender_drawPreviews, which clears the flag; after it the name
  // would never be drawn.
  if (view->copyRows & QV_REDRAW_PREVIEWS) QVRender_drawGimmickName(view, gimmickName(view->game->gimmick));
  QVRender_drawPreviews(view);
  QVRender_drawClock(view);
}
