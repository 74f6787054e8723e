#include "result/grade.h"

#include <algorithm>

#include "core/game.h"
#include "files/text.h"
#include "result/time_stats.h"

namespace {

// The columns and rows a scan may read. The walls and height come from
// the record, which a replay fills, so they are held to the cells here:
// every row the scans read, the one above the top included, is a row of
// the record.
struct QVWellBounds {
  int left;
  int right;   // one past the last column
  int height;  // rows scanned; the zigzag also reads row height
};

QVWellBounds QVWellBounds_of(const QVGame* game) {
  const int right = std::min<int>(game->rightWall, QV_WELL_COLUMNS);
  const int left = std::min<int>(game->leftWall, right);
  return {left, right, std::min<int>(game->wellHeight, QV_WELL_ROWS - 1)};
}

bool QVCell_filled(const QVGame* game, int row, int column) { return game->cells[row][column] != 0; }

// Every cell of the row between the walls but the hole is filled.
bool QVRow_fullBesides(const QVGame* game, const QVWellBounds& well, int row, int hole) {
  for (int column = well.left; column < well.right; ++column) {
    if (column != hole && !QVCell_filled(game, row, column)) return false;
  }
  return true;
}

// Grades of the zigzag and the rectum stop at 9 for S9, then jump to GM.
constexpr unsigned QV_ZIGZAG_GM_ROWS = 19;
constexpr unsigned QV_RECTUM_GM_ROWS = 20;
constexpr int QV_GRADE_GM = 100;
constexpr uint32_t QV_ELEVENTY = 110;

}  // namespace

bool QVGrade_holeCovered(const QVGame* game, int row, int hole) { return QVCell_filled(game, row + 1, hole); }

bool QVGrade_appendEleventy(std::string* dst, uint32_t blocks) {
  if (blocks != QV_ELEVENTY && blocks != QV_ELEVENTY + 1) return false;
  QVText_appendf(dst, "Secret grade: Eleventy%s", blocks == QV_ELEVENTY + 1 ? "-one" : "");
  return true;
}

unsigned QVResult_countZigzagRowsWith(const QVGame* game, const QVGradeRules* rules) {
  const QVWellBounds well = QVWellBounds_of(game);
  // A hole that turns at both walls at once would leave the well.
  if (well.right - well.left < 2) return 0;
  int hole = well.left;
  int step = 1;
  for (int row = 0; row < well.height; ++row) {
    const bool passes = QVRow_fullBesides(game, well, row, hole) && !QVCell_filled(game, row, hole) &&
                        rules->holeCounts(game, row, hole);
    if (!passes) return static_cast<unsigned>(row);
    if (hole == well.right - 1) {
      step = -1;
    } else if (hole == well.left) {
      step = 1;
    }
    hole += step;
  }
  return static_cast<unsigned>(well.height);
}

unsigned QVResult_countZigzagRows(const QVGame* game) { return QVResult_countZigzagRowsWith(game, &QV_GRADE_RULES); }

unsigned QVResult_countRectumRows(const QVGame* game) {
  const QVWellBounds well = QVWellBounds_of(game);
  int hole = well.left;
  while (hole < well.right && QVCell_filled(game, 0, hole)) ++hole;
  if (hole == well.right) return 0;
  for (int row = 0; row < well.height; ++row) {
    if (QVCell_filled(game, row, hole)) return 0;
  }
  int rows = 0;
  while (rows < well.height && QVRow_fullBesides(game, well, rows, hole)) ++rows;
  return static_cast<unsigned>(rows);
}

size_t QVResult_formatGrade(std::string* dst, int n) {
  if (n >= QV_GRADE_GM) return QVText_appendf(dst, "GM");
  if (n >= 10) return QVText_appendf(dst, "S%d", n - 9);
  return QVText_appendf(dst, "%d", 10 - n);
}

void QVResult_appendGradeLine(std::string* dst, const QVGame* game) {
  QVResult_appendGradeLineWith(dst, game, &QV_GRADE_RULES);
}

void QVResult_appendGradeLineWith(std::string* dst, const QVGame* game, const QVGradeRules* rules) {
  const unsigned zigzag = QVResult_countZigzagRowsWith(game, rules);
  const unsigned rectum = QVResult_countRectumRows(game);
  const uint32_t blocks = QVResult_countBlocks(game);
  if (zigzag >= 2) {
    QVText_appendf(dst, "Made %u rows of > for grade ", zigzag);
    QVResult_formatGrade(dst, zigzag < QV_ZIGZAG_GM_ROWS ? static_cast<int>(zigzag) : QV_GRADE_GM);
  } else if (rectum >= 4) {
    QVText_appendf(dst, "Made %u-row rectum for grade ", rectum);
    QVResult_formatGrade(dst, rectum < QV_RECTUM_GM_ROWS ? static_cast<int>(rectum) - 1 : QV_GRADE_GM);
  } else if (!rules->appendBlocksGrade(dst, blocks)) {
    QVText_appendf(dst, "Left %d blocks behind", static_cast<int>(blocks));
  }
}
