#include "core/validate.h"

#include <cstdint>

#include "core/pieces.h"

namespace {

// Integer rows a falling piece's box can reach in play: below the floor by
// a kick at most; above the ceiling, Tengen and Climbing turns climb until
// a block's row no longer fits its signed byte. Far outside that, the
// landing scans would run for thousands of rows.
constexpr int QV_MIN_BOX_ROW = -4;
constexpr int QV_MAX_BOX_ROW = INT8_MAX;

bool kindsValid(const QVGame* game, int from, int to) {
  for (int i = from; i < to; ++i) {
    if (game->randomizerMemory[i] >= QV_PIECE_KINDS) return false;
  }
  return true;
}

bool randomizerValid(const QVGame* game) {
  if (game->pieceSet >= QV_PIECE_SET_COUNT || game->randomizer >= QV_RANDOMIZER_COUNT) return false;
  const int size = QV_PIECE_SETS[game->pieceSet].size;
  if (size <= 1 && game->randomizer != QV_RAND_MEMORYLESS) return false;
  switch (game->randomizer) {
    case QV_RAND_BAG:
    case QV_RAND_BAG_PLUS_ONE:
    case QV_RAND_DOUBLE_BAG: {
      const int capacity = game->randomizer == QV_RAND_BAG ? size
                           : game->randomizer == QV_RAND_BAG_PLUS_ONE ? size + 1
                                                                      : 2 * size;
      return game->bagCount <= capacity && kindsValid(game, 0, game->bagCount);
    }
    case QV_RAND_STRICT_HISTORY:
      return kindsValid(game, 0, size);
    case QV_RAND_HISTORY_6_ROLLS:
      return kindsValid(game, size / 2, size);
    default:
      return true;
  }
}

bool queueValid(const QVGame* game) {
  for (int i = 0; i < QV_QUEUE_LENGTH; ++i) {
    const uint8_t piece = game->queue[i];
    if (piece < QV_PIECE_KINDS) continue;
    // The hold box's empty marker waits in slot 0 only while no piece falls.
    const bool waiting = game->state != QV_STATE_FALLING && game->state != QV_STATE_LANDED;
    if (!(i == 0 && piece == QV_EMPTY_PIECE && waiting)) return false;
  }
  return game->holdPiece == -1 || (game->holdPiece >= 0 && game->holdPiece < QV_PIECE_KINDS);
}

bool wellValid(const QVGame* game) {
  const int width = game->rightWall - game->leftWall;
  if (width < 4 || width > QV_WELL_COLUMNS || game->rightWall > QV_WELL_COLUMNS) return false;
  if (game->wellHeight < 8 || game->wellHeight > 20) return false;
  return game->holeColumn >= game->leftWall && game->holeColumn < game->rightWall;
}

bool pieceValid(const QVGame* game) {
  const int row = QVRow_of(game->y);
  // No curve falls faster than a hard drop's 24 rows, and none rises.
  const bool gravity = game->gravity >= 0 && game->gravity <= QV_WELL_ROWS * QV_ROW_UNIT;
  return gravity && game->orientation <= 3 && row >= QV_MIN_BOX_ROW && row <= QV_MAX_BOX_ROW &&
         game->lastRotation <= 2 && game->chainLines >= 0;
}

bool settingsValid(const QVGame* game) {
  const bool rhythm = game->speedCurve == QV_CURVE_RHYTHM_0G || game->speedCurve == QV_CURVE_RHYTHM_20G;
  return game->rotationSystem < QV_ROTS_COUNT && game->speedCurve < QV_CURVE_COUNT &&
         game->gimmick < QV_GIMMICK_COUNT && (!rhythm || game->level > 0) &&
         game->lockdown < QV_LOCKDOWN_COUNT && game->garbage < QV_GARBAGE_COUNT &&
         game->tspinMode < QV_TSPIN_COUNT && game->clearGravity < QV_CLEAR_GRAVITY_COUNT &&
         game->gluing < QV_GLUING_COUNT && game->lineScoring < QV_LINE_SCORING_COUNT &&
         game->dropScoring < QV_DROP_SCORING_COUNT && game->holdMode < QV_HOLD_MODE_COUNT &&
         game->collapseKind <= QV_COLLAPSE_LABELS;
}

}  // namespace

int QVGame_validate(const QVGame* game) {
  return game->state < QV_STATE_COUNT && settingsValid(game) && wellValid(game) && randomizerValid(game) &&
                 queueValid(game) && pieceValid(game)
             ? 1
             : 0;
}
