/*
 * Feeds the shared line-clear scoring with release 0.41's own payment and level steps, and
 * overrides the timer that the shared gravity set-ups leave.
 */
#include "releases/r041/score041.h"

#include "core/clear.h"
#include "core/score.h"
#include "releases/r041/speed041.h"

void QVScore_payLines041(QVGame* game, uint32_t rows, int lines, int32_t factor) {
  if (game->lineScoring == QV_LSCO_FIBONACCI) {
    QVScore_payFibonacci(game, lines, QV_FIBONACCI_041, QV_FIBONACCI_FIRST_041);
  } else {
    QVScore_payLines(game, rows, lines, factor);
  }
}

int QVScore_addLineClear041(QVGame* game, uint32_t rows) {
  return QVScore_addLineClearBy(game, rows, QVSpeed_advanceByLines041, QVScore_payLines041);
}

void QVGame_startStickyGravity041(QVGame* game, bool byColor) {
  QVGame_startStickyGravity(game, byColor);
  // Written after the shared set-up, so this delay stands whatever the set-up put in the timer.
  game->timer = QV_COLUMN_GRAVITY_DELAY;
}

void QVGame_startCascadeGravity041(QVGame* game) {
  QVGame_startCascadeGravity(game);
  game->timer = QV_COLUMN_GRAVITY_DELAY;
}
