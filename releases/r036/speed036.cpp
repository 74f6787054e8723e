/*
 * Picks a speed row from the level for Master, Death and Death 300+, passes the other curves to
 * release 0.41, and steps the rhythm's tempo. The row is applied first and the game's delay
 * settings go over it.
 */
#include "releases/r036/speed036.h"

#include <algorithm>

#include "core/progression.h"
#include "core/rules.h"
#include "core/speed.h"

int QVSpeed_rowIndex036(uint8_t curve, int32_t level) {
  const int32_t hundreds = level / QV_LEVELS_PER_ROW_041;
  const int32_t first = curve == QV_CURVE_DEATH      ? QV_DEATH_FIRST_ROW_036
                        : curve == QV_CURVE_DEATH_300 ? QV_DEATH_300_FIRST_ROW_036
                                                      : 0;
  const int32_t last = static_cast<int32_t>(QV_MASTER_DEATH_ROWS_036.size()) - 1;
  // Clamping before adding keeps the sum in the table: Death at level 99999 has 999 held to 11 - 6
  // = 5, then row 11.
  return static_cast<int>(std::clamp<int32_t>(hundreds, 0, last - first) + first);
}

void QVSpeed_updateForPiece036(QVGame* game, uint8_t* dasDelay, uint32_t keyPresses) {
  if (!QVSpeed_isRowCurve041(game->speedCurve)) {
    QVSpeed_updateForPiece041(game, dasDelay, keyPresses);
    return;
  }
  const int row = QVSpeed_rowIndex036(game->speedCurve, game->level);
  QVSpeed_applyRow041(game, dasDelay, QV_MASTER_DEATH_ROWS_036[static_cast<size_t>(row)]);
  QVSpeed_applyDelaySettings(game);
}

void QVSpeed_updateRhythm036(QVGame* game) {
  const uint32_t tempo = static_cast<uint32_t>(game->level);
  QVSpeed_rhythmBeat(game);
  game->tempoCounter += tempo;
  if (game->tempoCounter > QV_TEMPO_PERIOD_036) {
    // Subtracting keeps the excess: from 60 the counter reaches 230457 and goes on from 58.
    game->tempoCounter -= QV_TEMPO_PERIOD_036;
    game->level = static_cast<int32_t>(tempo + QV_TEMPO_RISE);
    game->events |= QV_EVENT_SECTION;
  } else {
    game->tempoCounter += 1;
  }
}

void QVGame_applyStartConditions036(const QVRules* rules, QVGame* game) {
  rules->speedStart(game);
  // Zeroed after the curve's start, so delays set there do not last.
  game->entryDelay = 0;
  game->clearDelay = 0;
  if (game->garbage == QV_GARBAGE_DRILL) QVGame_queueDrillGarbage(game);
  // Release 0.36's new game ends with the landing row; nothing since the
  // reset has moved the piece or changed the well.
  QVGame_updateLandingRow(game);
}
