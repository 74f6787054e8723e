#include "core/score.h"

#include "core/speed.h"

namespace {

constexpr uint32_t QV_POINTS_PER_UNIT = 100;
constexpr uint32_t QV_POINTS_PER_GARBAGE = 200;
constexpr int32_t QV_GUIDELINE_FACTOR_CAP = 20;

bool QVScore_isTSpin(const QVGame* game) { return game->lastRotation != 0; }

// A T-spin whose last rotation needed a kick.
bool QVScore_isKickedTSpin(const QVGame* game) { return game->lastRotation == 2; }

}  // namespace

int32_t QVScore_levelFactor(const QVGame* game) { return game->lines / 10 + 1; }

// Points are summed in unsigned 32-bit arithmetic and stored back into the
// signed score, so a score past 2^31 - 1 wraps round like a two's-complement
// counter instead of overflowing. Negative factors from a negative line total
// wrap the same way and subtract.
void QVScore_addPoints(QVGame* game, uint32_t points) {
  game->score = static_cast<int32_t>(static_cast<uint32_t>(game->score) + points);
}

void QVScore_markClear(QVGame* game, int difficult) {
  if (difficult) {
    game->events |= QV_EVENT_DIFFICULT;
    if (game->backToBack == 1) game->events |= QV_EVENT_BACK_TO_BACK;
  }
  game->backToBack = difficult ? 1 : 0;
}

void QVScore_payQV(QVGame* game, int lines, int nerfedSpin) {
  if (lines <= 0) return;
  const int k = QVScore_lineIndex(lines);
  const bool tspin = QVScore_isTSpin(game);
  uint32_t garbage = tspin ? QV_TSPIN_GARBAGE[k] : QV_LINE_GARBAGE[k];
  if (tspin && nerfedSpin) garbage /= 2;
  const bool difficult = tspin || lines >= 4;
  if (difficult && game->backToBack == 1) garbage += 1;
  QVScore_addPoints(game, QV_POINTS_PER_UNIT * static_cast<uint32_t>(lines) + QV_POINTS_PER_GARBAGE * garbage);
  game->garbageSent = static_cast<uint16_t>(game->garbageSent + garbage);
  QVScore_markClear(game, difficult);
}

void QVScore_payFibonacci(QVGame* game, int lines, std::span<const uint16_t> table, int firstIndex) {
  if (table.empty()) return;
  const int last = static_cast<int>(table.size()) - 1;
  for (int i = 0; i < lines; ++i) {
    // A chain count below zero can only come from a damaged snapshot; such
    // a line pays as a chain's first instead of reading before the table.
    int index = game->chainLines + firstIndex + i;
    if (index < 0) index = 0;
    if (index > last) index = last;
    QVScore_addPoints(game, QV_POINTS_PER_UNIT * table[index]);
  }
}

void QVScore_payHotline(QVGame* game, uint32_t rows) {
  // Bits above the well's rows name no row and pay nothing.
  for (int row = 0; row < QV_WELL_ROWS; ++row) {
    if (rows & (1u << row)) QVScore_addPoints(game, QV_POINTS_PER_UNIT * QV_HOTLINE_ROWS[row]);
  }
}

void QVScore_payGuideline(QVGame* game, int lines, int32_t factor) {
  const int k = QVScore_lineIndex(lines);
  uint32_t value;
  bool difficult;
  if (QVScore_isTSpin(game)) {
    // A lock's T-spin is paid at its first check; the checks after each
    // collapse see the same rotation again and must not pay it twice.
    if (lines <= 0 && game->chainLines != 0) return;
    value = QV_GUIDELINE_TSPINS[k];
    if (QVScore_isKickedTSpin(game) && lines <= 1) value /= 4;
    difficult = lines >= 1;
  } else {
    value = QV_GUIDELINE_LINES[k];
    difficult = lines >= 4;
  }
  if (difficult && game->backToBack == 1) value = value * 3 / 2;
  const int32_t capped = factor < QV_GUIDELINE_FACTOR_CAP ? factor : QV_GUIDELINE_FACTOR_CAP;
  QVScore_addPoints(game, QV_POINTS_PER_UNIT * value * static_cast<uint32_t>(capped));
  if (lines >= 1) QVScore_markClear(game, difficult);
}

void QVScore_pay8Bit(QVGame* game, int lines, int32_t factor) {
  const uint32_t value = QV_8BIT_LINES[QVScore_lineIndex(lines)];
  QVScore_addPoints(game, 10u * value * static_cast<uint32_t>(factor));
  if (lines >= 4) game->events |= QV_EVENT_DIFFICULT;
}

void QVScore_payLines(QVGame* game, uint32_t rows, int lines, int32_t factor) {
  switch (game->lineScoring) {
    case QV_LSCO_QV: QVScore_payQV(game, lines, 0); break;
    case QV_LSCO_QV_NERFED: QVScore_payQV(game, lines, 1); break;
    case QV_LSCO_FIBONACCI: QVScore_payFibonacci(game, lines, QV_FIBONACCI, 0); break;
    case QV_LSCO_HOTLINE: QVScore_payHotline(game, rows); break;
    case QV_LSCO_GUIDELINE: QVScore_payGuideline(game, lines, factor); break;
    case QV_LSCO_8BIT: QVScore_pay8Bit(game, lines, factor); break;
    default: break;
  }
}

int QVScore_addLineClearBy(QVGame* game, uint32_t rows, QVLevelByLines advanceByLines, QVPayLines payLines) {
  const int lines = QVBits_countOnes(rows);
  const int32_t factor = QVScore_levelFactor(game);
  game->lines = static_cast<int32_t>(static_cast<uint32_t>(game->lines) + static_cast<uint32_t>(lines));
  if (advanceByLines(game, lines) == 1) game->events |= QV_EVENT_SECTION;
  payLines(game, rows, lines, factor);
  game->chainLines = static_cast<int8_t>(game->chainLines + lines);
  return lines;
}

int QVScore_addLineClear(QVGame* game, uint32_t rows) {
  return QVScore_addLineClearBy(game, rows, QVSpeed_advanceByLines, QVScore_payLines);
}

QVRedraw QVScore_addDropPoints(QVGame* game, int32_t drop, int32_t newY) {
  if (drop <= 0) {
    game->dropRows = 0;
    return 0;
  }
  // Rows descended this step, gravity's share included.
  const int32_t rows = QVRow_of(game->y) - QVRow_of(newY);
  game->dropRows = static_cast<uint8_t>(game->dropRows + rows);
  switch (game->dropScoring) {
    case QV_DSCO_CONTINUOUS:
      // Paid only on reaching the floor with the input still held.
      if (newY != QVRow_toFixed(game->landingRow)) return 0;
      QVScore_addPoints(game, game->dropRows);
      game->dropRows = 0;
      return QV_REDRAW_SCORE;
    case QV_DSCO_DROP:
      QVScore_addPoints(game, static_cast<uint32_t>(rows));
      return QV_REDRAW_SCORE;
    case QV_DSCO_SOFT1_HARD2: {
      // A request of the well's height or more is a hard drop.
      const bool hard = drop >= QVRow_toFixed(game->wellHeight);
      QVScore_addPoints(game, static_cast<uint32_t>(hard ? 2 * rows : rows));
      return QV_REDRAW_SCORE;
    }
    default: return 0;
  }
}
