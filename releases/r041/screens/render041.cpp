/*
 * Draws release 0.41's side panel from the view's game: lines, score, level and speed, then the
 * gimmick's name, previews and clock. The place of the previews picks one of two layouts, a column
 * when they are on top and a two-line block otherwise. The redraw bits in copyRows decide whether
 * the figures and the gimmick's name are painted again; the previews and the clock are called for
 * on each pass.
 */
#include <allegro.h>

#include "core/game.h"
#include "frontend/globals.h"
#include "frontend/render/render.h"
#include "frontend/render/render_parts.h"
#include "releases/r041/screens/result041.h"
#include "releases/r041/screens/skin041.h"
#include "runner/view.h"

namespace {

constexpr int SCORE_Y = 12;
constexpr int SCORE_W = 288;
// Two lines of LINE_HEIGHT, so the restored area spans both.
constexpr int SCORE_H = 60;
constexpr int LINE_HEIGHT = 30;
constexpr int COLUMN_Y = 72;
constexpr int COLUMN_W = 112;
constexpr int COLUMN_H = 380;
constexpr int COLUMN_STEP = 70;
constexpr int VALUE_RIGHT = 104;

bool QVPanel_showsLevel041(const QVGame* game) {
  // The size check comes first: a curve past the table reads nothing from it and counts as not
  // showing a level.
  const bool curveShows = game->speedCurve < QV_LEVEL_CURVES_041.size() && QV_LEVEL_CURVES_041[game->speedCurve];
  return curveShows || game->gimmick == QV_GIMMICK_BABOO;
}

void QVPanel_drawBlock041(const QVPlayerView* view, const QVRenderLayout& l, bool showLevel) {
  const QVGame* game = view->game;
  const int x = l.X + 4 * l.W;
  // The texts are drawn without a background (-1), so the old figures must be cleared away first
  // or the new ones would land on top of them.
  QVRender_restore(view, x, SCORE_Y, SCORE_W, SCORE_H);
  if (showLevel) textprintf_right_ex(screen, bigFont, x + SCORE_W, SCORE_Y, textColor, -1, "Lv. %d", game->level);
  textprintf_ex(screen, bigFont, x, SCORE_Y, textColor, -1, "Lines: %d", game->lines);
  textprintf_ex(screen, bigFont, x, SCORE_Y + LINE_HEIGHT, textColor, -1, "Score: %d", game->score);
}

// A label and its figure below it, right-aligned; the next one a step on.
void QVPanel_drawColumnLine041(int p, int* y, const char* label, int32_t value) {
  textout_ex(screen, bigFont, label, p, *y, textColor, -1);
  textprintf_right_ex(screen, bigFont, p + VALUE_RIGHT, *y + LINE_HEIGHT, textColor, -1, "%d", value);
  *y += COLUMN_STEP;
}

void QVPanel_drawColumn041(const QVPlayerView* view, int p, bool showLevel, int ppm) {
  const QVGame* game = view->game;
  QVRender_restore(view, p, COLUMN_Y, COLUMN_W, COLUMN_H);
  int y = COLUMN_Y;
  QVPanel_drawColumnLine041(p, &y, "Lines:", game->lines);
  QVPanel_drawColumnLine041(p, &y, "Score:", game->score);
  if (showLevel) QVPanel_drawColumnLine041(p, &y, "Level:", game->level);
  // The speed keeps its own place whether or not the level is shown.
  y = COLUMN_Y + 3 * COLUMN_STEP;
  // Starts at 72 + 3 * 70 = 282 with its figure at 312; a rate of 0 or less leaves the place
  // empty.
  if (ppm > 0) QVPanel_drawColumnLine041(p, &y, "Speed:", ppm);
}

}  // namespace

void QVRender_prepareGame041(QVPlayerView* view, int32_t playfieldPosition) {
  QVRender_prepareDisplay(view, static_cast<uint16_t>(QV_PLAYFIELD_STEP_041 * playfieldPosition),
                          view->display->nextPos);
}

void QVRender_drawScore041(QVPlayerView* view) {
  if ((view->copyRows & QV_REDRAW_SCORE) == 0) return;
  const QVRenderLayout l = QVRenderLayout_of(view);
  const bool showLevel = QVPanel_showsLevel041(view->game);
  if (view->display->nextPos == QV_NEXT_TOP) {
    QVPanel_drawColumn041(view, l.X + 12 * l.W, showLevel, QVRender_piecesPerMinute(view));
  } else {
    QVPanel_drawBlock041(view, l, showLevel);
  }
}

void QVRender_drawPanel041(QVPlayerView* view) {
  QVRender_drawScore041(view);
  if (view->copyRows & QV_REDRAW_PREVIEWS) {
    const uint8_t gimmick = view->game->gimmick;
    QVRender_drawGimmickName(view, gimmick < QV_GIMMICK_NAMES_041.size() ? QV_GIMMICK_NAMES_041[gimmick] : nullptr);
  }
  QVRender_drawPreviewsIn(view, view->display->nextPos);
  QVRender_drawClock(view);
}
