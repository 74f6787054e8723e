/*
 * Sets gravity, delays and level from the game's speed curve at three moments: the start of a
 * game, after a piece is dealt, and when lines are counted. QVSpeed_start041 must run first, as it
 * settles the curve that the other two branch on. Each piece then goes to one helper per family of
 * curves, which writes its results into the shared QVGame. Gravities are 16.16 fixed point, and
 * table indexes are clamped so that extreme levels or line totals stay in range.
 */
#include "releases/r041/speed041.h"

#include <algorithm>

namespace {

// Adds as unsigned, since signed overflow is undefined: INT32_MAX plus 1 becomes INT32_MIN.
int32_t wrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Zero and Exponential: about 1.2 % more gravity a piece up to 20 rows per
// step, then a fixed step with a lock delay that shrinks.
void updateExponential(QVGame* game, uint32_t keyPresses) {
  int32_t lock = QV_EXPONENTIAL_SLOW_LOCK_041;
  if (game->gravity >= QV_GRAVITY_20G) {
    // Compares before adding, so the sum cannot overflow even from a gravity already above the
    // maximum.
    game->gravity = game->gravity > QV_GRAVITY_MAX_041 - QV_EXPONENTIAL_STEP_041 ? QV_GRAVITY_MAX_041
                                                                                  : game->gravity + QV_EXPONENTIAL_STEP_041;
    lock = QV_EXPONENTIAL_LOCK_041 / game->gravity;  // at least 20 rows: never 0
  } else {
    // Integer division: 1092 gains 3276 / 256 = 12 and becomes 1104. A gravity of 0 gains nothing,
    // which keeps Zero at 0.
    game->gravity += 3 * game->gravity / 256;
  }
  game->lockDelay = game->lockdown == QV_LOCK_CLASSIC ? 0 : static_cast<uint8_t>(lock);
  if (game->gimmick == QV_GIMMICK_BABOO) game->level = static_cast<int32_t>(keyPresses);
}

void updateRows(QVGame* game, uint8_t* dasDelay) {
  const QVSpeedRow& row = QV_MASTER_DEATH_ROWS[static_cast<size_t>(QVSpeed_rowIndex041(game->speedCurve, game->level))];
  QVSpeed_applyRow041(game, dasDelay, row);
}

// NES and Game Boy: the gravity of the row of tens of lines.
void updateByLines(QVGame* game, const uint8_t* framesPerRow, int rows, int first) {
  // Heart passes 11 rows from entry 10, so 100 lines give tens = 10 and entry 20: 3 frames per
  // row, gravity 21845.
  const int32_t tens = std::clamp<int32_t>(game->lines / 10, 0, rows - 1);
  game->gravity = QV_ROW_UNIT / framesPerRow[first + tens];
  game->lockDelay = game->lockdown == QV_LOCK_CLASSIC ? 0 : QV_CLASSIC_LOCK_DELAY_041;
  // The level only rises here, and a jump over several tens raises one event.
  if (game->level < tens) {
    game->events |= QV_EVENT_SECTION;
    game->level = tens;
  }
}

}  // namespace

bool QVSpeed_isRowCurve041(uint8_t curve) {
  return curve == QV_CURVE_MASTER || curve == QV_CURVE_DEATH || curve == QV_CURVE_DEATH_300;
}

void QVSpeed_applyRow041(QVGame* game, uint8_t* dasDelay, const QVSpeedRow& row) {
  const int32_t level = game->level;
  const int32_t hundreds = level / QV_LEVELS_PER_ROW_041;
  const int32_t r = level - QV_LEVELS_PER_ROW_041 * hundreds;  // -99..99, -1 at the start
  // Uses the level from before this piece's rise. At level -1 the first Master row gives 1092 -
  // 20753 / 100 = 885.
  game->gravity = row.gravityFrom + (row.gravityTo - row.gravityFrom) * r / QV_LEVELS_PER_ROW_041;
  game->entryDelay = std::min(row.entryDelay, game->maxEntryDelay);
  // Only ever lowers the caller's delay; a null pointer skips it.
  if (dasDelay && *dasDelay > row.dasCap) *dasDelay = static_cast<uint8_t>(row.dasCap);
  game->lockDelay = row.lockDelay;
  game->clearDelay = row.clearDelay;
  // Pieces stop at a hundred's last level; lines take it over.
  if (r <= QV_LEVELS_PER_ROW_041 - 2) game->level = wrappingAdd(level, 1);
}

// Division truncates towards zero, so levels -99 to 99 all give hundred 0. Death at 720 has
// hundred 7, held to 5, hence row 15. A curve other than Master or Death gets the Death 300+ rows.
int QVSpeed_rowIndex041(uint8_t curve, int32_t level) {
  const int32_t hundreds = level / QV_LEVELS_PER_ROW_041;
  const int last = static_cast<int>(QV_MASTER_DEATH_ROWS.size()) - 1;
  switch (curve) {
    case QV_CURVE_MASTER:
      return static_cast<int>(std::clamp<int32_t>(hundreds, 0, QV_MASTER_LAST_ROW));
    case QV_CURVE_DEATH:
      return static_cast<int>(std::clamp<int32_t>(hundreds, 0, last - QV_DEATH_FIRST_ROW)) + QV_DEATH_FIRST_ROW;
    default:
      return static_cast<int>(std::clamp<int32_t>(hundreds, 0, last - QV_DEATH_300_FIRST_ROW)) + QV_DEATH_300_FIRST_ROW;
  }
}

void QVSpeed_start041(QVGame* game) {
  // Comes before the gravity and level are set, because both depend on the curve that is finally
  // played.
  if (game->gimmick < QV_GIMMICK_CURVES_041.size() && QV_GIMMICK_CURVES_041[game->gimmick] < QV_KEEP_CURVE_041) {
    game->speedCurve = QV_GIMMICK_CURVES_041[game->gimmick];
  }
  game->gravity = game->speedCurve < QV_CURVE_COUNT ? QV_CURVE_START_GRAVITY_041[game->speedCurve] : 0;
  if (QVSpeed_isRhythm(game->speedCurve)) {
    QVSpeed_startRhythm(game);
  } else if (game->speedCurve == QV_CURVE_MASTER || game->speedCurve == QV_CURVE_DEATH) {
    game->level = -1;  // the first piece brings it to 0
  } else {
    game->level = 0;
  }
}

void QVSpeed_updateForPiece041(QVGame* game, uint8_t* dasDelay, uint32_t keyPresses) {
  // Defaults for curves without delays of their own; the row curves overwrite both below. The lock
  // delay has no default here and keeps its last value unless the curve sets it.
  game->entryDelay = game->maxEntryDelay;
  game->clearDelay = game->maxEntryDelay;
  switch (game->speedCurve) {
    case QV_CURVE_ZERO:
    case QV_CURVE_EXPONENTIAL:
      updateExponential(game, keyPresses);
      break;
    case QV_CURVE_RHYTHM_0G:
    case QV_CURVE_RHYTHM_20G:
      QVSpeed_updateRhythmForPiece(game);
      break;
    case QV_CURVE_MASTER:
    case QV_CURVE_DEATH:
    case QV_CURVE_DEATH_300:
      updateRows(game, dasDelay);
      break;
    case QV_CURVE_NES:
      updateByLines(game, QV_NES_FRAMES_PER_ROW.data(), QV_NES_FRAMES_PER_ROW.size(), 0);
      break;
    case QV_CURVE_GAME_BOY:
      updateByLines(game, QV_GAME_BOY_FRAMES_PER_ROW.data(), QV_GAME_BOY_FRAMES_PER_ROW.size(), 0);
      break;
    case QV_CURVE_GAME_BOY_HEART:
      updateByLines(game, QV_GAME_BOY_FRAMES_PER_ROW.data(),
                    QV_GAME_BOY_FRAMES_PER_ROW.size() - QV_GAME_BOY_HEART_FIRST_ROW, QV_GAME_BOY_HEART_FIRST_ROW);
      break;
    default:
      break;
  }
  QVSpeed_applyDelaySettings(game);
}

int QVSpeed_advanceByLines041(QVGame* game, int lines) {
  if (!QVSpeed_isRowCurve041(game->speedCurve)) return 0;
  const int32_t before = game->level;
  game->level = wrappingAdd(before, lines);
  // Compares hundreds, not levels: 98 plus 2 lines gives 1, while 100 plus 2 gives 0.
  return game->level / QV_LEVELS_PER_ROW_041 > before / QV_LEVELS_PER_ROW_041 ? 1 : 0;
}
