/*
 * Gives release 0.36's start height, entry, falling step and check, leaving the shared and release
 * 0.41 routines to do the work.
 */
#include "releases/r036/step036.h"

#include "core/clear.h"
#include "core/entry.h"
#include "releases/r036/rotation036.h"
#include "releases/r041/step041.h"

namespace {

constexpr int32_t QV_HALF_ROW = QV_ROW_UNIT / 2;
constexpr int QV_LOW_START_ROW = 4;  // rows below the ceiling of a start inside the well

}  // namespace

int32_t QVGame_pieceStartY036(const QVGame* game) {
  if (game->enterAbove != 0) return QVGame_pieceStartY(game);
  // In a 20-row well this is row 16 and a half, or 16.5 in 16.16 fixed point.
  return QVRow_toFixed(game->wellHeight - QV_LOW_START_ROW) + QV_HALF_ROW;
}

void QVGame_placeAtEntry036(QVGame* game) { QVGame_applyEntryOffset(game); }

QVRedraw QVGame_stepActive036(QVGame* game, const QVMove* move, bool) {
  return QVGame_stepActiveBy041(game, move, QVGame_turn036);
}

QVRedraw QVGame_stepCheck036(const QVRules* rules, QVGame* game) {
  QVRedraw result = 0;
  if (game->gluing == QV_GLUE_SQUARE) {
    result |= QVGame_formSquares(game, false);
    result |= QVGame_formSquares(game, true);
    game->events &= ~QV_EVENT_SQUARE;  // release 0.36 forms squares without a sound
  }
  // Clearing comes after the squares have formed, so a row completed with a new square scores as
  // part of it.
  return result | QVGame_clearFullRows(rules, game);
}
