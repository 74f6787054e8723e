/*
 * Draws one view from the redraw bits gathered in drawRows and copyRows since its last drawing:
 * well rows and piece first, then panel and copying inside one frame.
 */
#include "frontend/screens/play_draw.h"

#include "core/game.h"
#include "frontend/render/render.h"
#include "frontend/screens/play_form.h"
#include "runner/view.h"

namespace {

bool QVPlay_showsPiece(const QVPlayerView* view) {
  const QVGame* game = view->game;
  // Tested before the lock below, so a step that both locks a piece and enters the next draws
  // neither.
  if (game->events & (QV_EVENT_NEW_PIECE | QV_EVENT_HOLD)) return false;
  if (view->shadowStyle == QV_SHADOW_OFF_NO_PIECE) return false;
  return game->state == QV_STATE_FALLING || game->state == QV_STATE_LANDED || (game->events & QV_EVENT_LOCK);
}

}  // namespace

void QVPlay_drawView(const QVPlayForm* form, QVPlayerView* view) {
  const QVGame* game = view->game;
  if (game->state == QV_STATE_OVER && view->hideBlocks) {
    view->hideBlocks = 0;  // the hidden stack is shown at the end
    view->drawRows |= static_cast<int32_t>(QV_REDRAW_VISIBLE_ROWS);
  }
  form->drawWellRows(view, static_cast<uint32_t>(view->drawRows));
  // ORed in, because copyRows may already hold score or preview bits from earlier steps; a
  // drawRows of -1 sets every bit.
  view->copyRows |= static_cast<uint32_t>(view->drawRows);
  view->drawRows = 0;
  if (QVPlay_showsPiece(view)) {
    if (game->state == QV_STATE_FALLING && view->shadowStyle <= QV_SHADOW_MONOCHROME) QVRender_drawShadow(view);
    QVRender_drawFallingPiece(view);
  }
  QVRender_beginFrame(view);
  form->drawPanel(view);
  QVRender_copyDirtyRows(view);
  QVRender_endFrame(view);
}
