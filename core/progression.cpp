/*
 * Sets up a game's well and garbage at the start and, on each step, applies the speed curve and
 * the effects that follow a locked piece. The entry points without a rule table pass QV_RULES to
 * the variants that take one, and those call the curve and start functions the table holds. In the
 * step update, the rhythm and new-piece speed changes come before the lock test, so they also run
 * on steps where nothing locks. Garbage and item effects follow it.
 */
#include "core/progression.h"

#include "core/clear.h"
#include "core/rules045.h"
#include "core/speed.h"

void QVGame_fillZigzag(QVGame* game, int rows) {
  rows = rows < game->wellHeight ? rows : game->wellHeight;
  int hole = game->leftWall;
  int direction = 1;
  // The hole moves one column per row and turns back at each wall without repeating: with walls 1
  // and 11 it is at column 10 in row 9 and at 9 in row 10.
  for (int row = 0; row < rows; ++row) {
    for (int column = game->leftWall; column < game->rightWall; ++column) {
      game->cells[row][column] = column == hole ? 0 : QV_COLOR_GARBAGE << 4;
    }
    if (hole == game->rightWall - 1) {
      direction = -1;
    } else if (hole == game->leftWall) {
      direction = 1;
    }
    hole += direction;
  }
  // Everything above the pattern is cleared, and a negative row count clears the whole well.
  for (int row = rows < 0 ? 0 : rows; row < QV_WELL_ROWS; ++row) game->cells[row].fill(0);
}

void QVGame_applyStartConditions(QVGame* game) { QVGame_applyStartConditionsWith(&QV_RULES, game); }

void QVGame_applyStartConditionsWith(const QVRules* rules, QVGame* game) { rules->applyStartConditions(rules, game); }

void QVGame_queueDrillGarbage(QVGame* game) {
  game->holeChange = QV_HOLE_CHANGE_ALWAYS;
  game->garbagePending = static_cast<int8_t>(game->wellHeight - 2);
}

void QVGame_prepareStart(const QVRules* rules, QVGame* game) {
  // The curve start runs first, so the zero delays below hold whatever it sets.
  rules->speedStart(game);
  game->entryDelay = 0;
  game->clearDelay = 0;
  game->lockDelay = 0;
  if (game->garbage == QV_GARBAGE_DRILL || game->gimmick == QV_GIMMICK_DRILL_ATTACK) {
    QVGame_queueDrillGarbage(game);
  } else if (game->garbage == QV_GARBAGE_ZIGZAG) {
    // Multiplying before dividing keeps the fraction small: a height of 20 gives 15 rows.
    QVGame_fillZigzag(game, 3 * game->wellHeight / 4);
  }
}

QVRedraw QVGame_updateProgression(QVGame* game, uint8_t* dasDelay) {
  return QVGame_updateProgressionWith(&QV_RULES, game, dasDelay, 0);
}

QVRedraw QVGame_updateProgressionWith(const QVRules* rules, QVGame* game, uint8_t* dasDelay, uint32_t keyPresses) {
  if (QVSpeed_isRhythm(game->speedCurve)) rules->speedUpdateRhythm(game);
  // A piece brought in by a hold does not advance the per-piece speed.
  if ((game->events & QV_EVENT_NEW_PIECE) && !(game->events & QV_EVENT_HOLD)) {
    rules->speedUpdateForPiece(game, dasDelay, keyPresses);
  }
  if (!(game->events & QV_EVENT_LOCK)) return 0;

  const bool items = game->gimmick == QV_GIMMICK_ITEMS;
  if (items && game->pieces > 6) {
    game->canRotate = 0;
    // Items hold pieces at one row per step; the per-piece speed update
    // usually replaces this, but not when a hold falls on the entry step.
    game->gravity = QV_ROW_UNIT;
  }
  if (game->pieces > 6 && game->garbage >= QV_GARBAGE_LEVEL_1 && game->garbage <= QV_GARBAGE_LEVEL_4) {
    const bool nextIsI = game->queue[1] == QV_PIECE_I;
    const bool noISet = game->pieceSet == QV_PIECES_NO_I || game->pieceSet == QV_PIECES_SZ;
    if (nextIsI || (noISet && game->pieces % 7 == 3)) {
      game->garbagePending = static_cast<int8_t>(game->garbagePending + game->garbage);
    }
  }
  // The number is drawn at every lock, but in item games alone, so other modes keep their random
  // sequence. Four bits must all be set, one chance in 16.
  if (items && ((QVGame_random(game) >> 8) & 0xF) == 0xF) {
    QVGame_applyItemAttack(game);
    return QV_REDRAW_ROWS;
  }
  return 0;
}
