#include "releases/r041/step041.h"

#include "core/entry.h"
#include "core/step.h"
#include "releases/r041/rotation041.h"

void QVGame_placeAtEntry041(QVGame* game) {
  const int maxRow = QVGame_moveToEntry(game);
  if (game->enterAbove == 0 && maxRow >= game->wellHeight) {
    // Any gravity of two units or more brings the piece below the ceiling in
    // its first falling step; with none its top block stays above.
    game->y = static_cast<int32_t>(static_cast<uint32_t>(game->y) -
                                   static_cast<uint32_t>(QVRow_toFixed(maxRow - game->wellHeight)) + 1u);
  }
}

QVRedraw QVGame_stepEntry041(const QVRules* rules, QVGame* game) {
  const QVRedraw result = QVGame_stepEntry(rules, game);
  // Only a piece that has just entered is falling here.
  if (game->state == QV_STATE_FALLING && QVGame_collides(game, game->x, QVRow_of(game->y), game->orientation)) {
    game->state = QV_STATE_OVER;
  }
  return result;
}

QVRedraw QVGame_stepActive041(QVGame* game, const QVMove* move, bool) {
  return QVGame_stepActiveBy041(game, move, QVGame_turn041);
}

QVRedraw QVGame_stepActiveBy041(QVGame* game, const QVMove* move, QVTurn turn) {
  QVGame_countActiveFrame(game);
  bool moved = QVGame_turnByMove(game, move, false, turn);
  moved |= QVGame_shiftByMove(game, move);
  if (moved) {
    QVGame_updateLockDelay(game, false);
    QVGame_updateLandingRow(game);
  }
  return QVGame_fall(game, move);
}
