#include "core/clear.h"

#include <array>

#include "core/rules045.h"
#include "core/score.h"

namespace {

constexpr uint32_t QV_ALL_ROWS = (1u << QV_WELL_ROWS) - 1;
constexpr int QV_SQUARE_SIZE = 4;
constexpr int QV_SILVER_BONUS = 500;
constexpr int QV_GOLD_BONUS = 1000;
constexpr uint8_t QV_NO_HORIZONTAL_JOINS = 0xF5;
constexpr uint8_t QV_ALL_JOINS = 0xF;
constexpr uint8_t QV_STICKY_LABEL = 0x10;
constexpr uint8_t QV_LAST_PIECE_LABEL = 255;

constexpr uint8_t QVCell_color(uint8_t cell) { return static_cast<uint8_t>(cell >> 4); }
constexpr uint8_t QVCell_make(uint8_t color, uint8_t joins) { return static_cast<uint8_t>((color << 4) | joins); }

// The playing columns. rightWall is kept inside the plane so that a record
// that slipped past validation cannot index beyond it.
struct QVWalls {
  int left;
  int right;  // one past the last column
};

QVWalls QVWalls_of(const QVGame* game) {
  const int right = game->rightWall < QV_WELL_COLUMNS ? game->rightWall : QV_WELL_COLUMNS;
  return {game->leftWall, right};
}

bool QVWalls_contain(QVWalls walls, int column, int row) {
  return column >= walls.left && column < walls.right && row >= 0 && row < QV_WELL_ROWS;
}

// Rows first .. 19, the visible rows from `first` up.
QVRedraw QVRedraw_rowsFrom(int first) {
  return QV_REDRAW_VISIBLE_ROWS & ~((1u << first) - 1);
}

void QVTimer_add(QVGame* game, int frames) {
  // The timer is a signed byte in the record and wraps like one.
  game->timer = static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint8_t>(game->timer) + frames));
}

// The four neighbours in the order pieces are followed: down, up, left, right.
struct QVStep {
  uint8_t join;
  int8_t dx;
  int8_t dy;
};
constexpr std::array<QVStep, 4> QV_STEPS = {{
    {QV_CONNECT_DOWN, 0, -1},
    {QV_CONNECT_UP, 0, 1},
    {QV_CONNECT_LEFT, -1, 0},
    {QV_CONNECT_RIGHT, 1, 0},
}};

// Visits a set of cells from a start cell that is already claimed, without
// recursion. claim(c, r) marks a cell and returns true when it joins the
// set; a claimed cell is never claimed again, so the stack holds each cell
// at most once. With byJoins only the neighbours the cell's join bits point
// at are tried.
template <typename Claim>
void QVWell_spreadFrom(QVGame* game, int column, int row, bool byJoins, Claim claim) {
  const QVWalls walls = QVWalls_of(game);
  std::array<uint16_t, QV_WELL_ROWS * QV_WELL_COLUMNS> stack{};
  size_t size = 0;
  stack[size++] = static_cast<uint16_t>(row * QV_WELL_COLUMNS + column);
  while (size > 0) {
    const int at = stack[--size];
    const int c = at % QV_WELL_COLUMNS;
    const int r = at / QV_WELL_COLUMNS;
    const uint8_t cell = game->cells[r][c];
    for (const QVStep& step : QV_STEPS) {
      if (byJoins && (cell & step.join) == 0) continue;
      const int nc = c + step.dx;
      const int nr = r + step.dy;
      if (!QVWalls_contain(walls, nc, nr) || !claim(nc, nr)) continue;
      stack[size++] = static_cast<uint16_t>(nr * QV_WELL_COLUMNS + nc);
    }
  }
}

// Follows join bits from a cell, claiming it first.
template <typename Claim>
void QVWell_followJoins(QVGame* game, int column, int row, Claim claim) {
  if (QVWalls_contain(QVWalls_of(game), column, row) && claim(column, row)) {
    QVWell_spreadFrom(game, column, row, true, claim);
  }
}

bool QVGame_rowFull(const QVGame* game, int row) {
  const QVWalls walls = QVWalls_of(game);
  for (int c = walls.left; c < walls.right; ++c) {
    if (game->cells[row][c] == 0) return false;
  }
  return true;
}

void QVGame_clearLabels(QVGame* game) {
  for (auto& row : game->labels) row.fill(0);
}

// Grounds every region with a block in row 0.
void QVGame_groundFloor(QVGame* game) {
  const QVWalls walls = QVWalls_of(game);
  for (int c = walls.left; c < walls.right; ++c) {
    if (game->labels[0][c] != 0) QVGame_relabel(game, c, 0, 0);
  }
}

// Whether the 4x4 area with bottom-left (j, n) holds whole unbroken pieces
// only, of one colour unless mixed.
bool QVGame_squareFits(const QVGame* game, int j, int n, bool mixed) {
  const uint8_t corner = game->cells[n][j];
  if (corner == 0 || (corner & (QV_CONNECT_DOWN | QV_CONNECT_LEFT)) != 0) return false;
  for (int dy = 0; dy < QV_SQUARE_SIZE; ++dy) {
    const uint8_t left = game->cells[n + dy][j];
    const uint8_t color = QVCell_color(left);
    if (color < 1 || color > 7 || (left & QV_CONNECT_LEFT) != 0) return false;
    if ((game->cells[n + dy][j + QV_SQUARE_SIZE - 1] & QV_CONNECT_RIGHT) != 0) return false;
  }
  for (int dx = 0; dx < QV_SQUARE_SIZE; ++dx) {
    if ((game->cells[n][j + dx] & QV_CONNECT_DOWN) != 0) return false;
    if ((game->cells[n + QV_SQUARE_SIZE - 1][j + dx] & QV_CONNECT_UP) != 0) return false;
  }
  for (int dy = 0; dy < QV_SQUARE_SIZE; ++dy) {
    for (int dx = 0; dx < QV_SQUARE_SIZE; ++dx) {
      const uint8_t cell = game->cells[n + dy][j + dx];
      if (cell == 0 || QVCell_color(cell) == QV_COLOR_GARBAGE) return false;
      if (!mixed && QVCell_color(cell) != QVCell_color(corner)) return false;
    }
  }
  return true;
}

void QVGame_makeSquare(QVGame* game, int j, int n, uint8_t color) {
  for (int dy = 0; dy < QV_SQUARE_SIZE; ++dy) {
    for (int dx = 0; dx < QV_SQUARE_SIZE; ++dx) {
      uint8_t joins = QV_ALL_JOINS;
      if (dy == 0) joins &= static_cast<uint8_t>(~QV_CONNECT_DOWN);
      if (dy == QV_SQUARE_SIZE - 1) joins &= static_cast<uint8_t>(~QV_CONNECT_UP);
      if (dx == 0) joins &= static_cast<uint8_t>(~QV_CONNECT_LEFT);
      if (dx == QV_SQUARE_SIZE - 1) joins &= static_cast<uint8_t>(~QV_CONNECT_RIGHT);
      game->cells[n + dy][j + dx] = QVCell_make(color, joins);
    }
  }
}

// Joins two neighbouring blocks; true when they were not joined before.
bool QVGame_join(uint8_t* from, uint8_t fromJoin, uint8_t* to, uint8_t toJoin, bool byColor) {
  if (*from == 0 || *to == 0) return false;
  if ((*from & fromJoin) != 0 && (*to & toJoin) != 0) return false;
  if (byColor && QVCell_color(*from) != QVCell_color(*to)) return false;
  *from = static_cast<uint8_t>(*from | fromJoin);
  *to = static_cast<uint8_t>(*to | toJoin);
  return true;
}

void QVGame_clearJoins(QVGame* game, int row, uint8_t join) {
  const QVWalls walls = QVWalls_of(game);
  for (int c = walls.left; c < walls.right; ++c) {
    game->cells[row][c] = static_cast<uint8_t>(game->cells[row][c] & ~join);
  }
}

// Pays the square blocks of a full row and greys every piece that loses a
// block to it.
QVRedraw QVGame_breakRow(QVGame* game, int row) {
  QVRedraw result = 0;
  const QVWalls walls = QVWalls_of(game);
  for (int c = walls.left; c < walls.right; ++c) {
    const uint8_t cell = game->cells[row][c];
    const uint8_t color = QVCell_color(cell);
    // A square pays once per row through its rightmost block.
    const bool squareEdge = (cell & QV_CONNECT_RIGHT) == 0;
    if (color < QV_COLOR_GARBAGE) {
      result |= QVGame_breakPiece(game, c, row);
    } else if (squareEdge && (color == QV_COLOR_SILVER || color == QV_COLOR_GOLD)) {
      const int bonus = color == QV_COLOR_GOLD ? QV_GOLD_BONUS : QV_SILVER_BONUS;
      game->score = static_cast<int32_t>(static_cast<uint32_t>(game->score) + bonus);
      result |= QV_REDRAW_SCORE;
    }
  }
  return result;
}

void QVGame_finishCollapse(QVGame* game) {
  game->state = QV_STATE_CHECK;
  game->checkRows = QV_ALL_ROWS;
  game->collapseKind = QV_COLLAPSE_NAIVE;
}

}  // namespace

// ---- Line check --------------------------------------------------------------

QVCollapseKind QVGame_collapseKindFor(const QVGame* game) {
  const bool columns = game->gluing == QV_GLUE_SQUARE && game->lastRotation != 0;
  return columns || game->clearGravity != QV_GRAV_NAIVE ? QV_COLLAPSE_LABELS : QV_COLLAPSE_NAIVE;
}

QVCollapseKind QVGame_impliedCollapseKind(const QVGame* game) {
  return game->state == QV_STATE_CLEARING ? QVGame_collapseKindFor(game) : QV_COLLAPSE_NAIVE;
}

QVRedraw QVGame_checkLines(QVGame* game) { return QVGame_checkLinesWith(&QV_RULES, game); }

QVRedraw QVGame_checkLinesWith(const QVRules* rules, QVGame* game) {
  QVRedraw result = 0;
  switch (game->gluing) {
    case QV_GLUE_SQUARE: {
      const uint32_t gold = QVGame_formSquares(game, false);
      const uint32_t silver = QVGame_formSquares(game, true);
      if ((gold | silver) != 0) {
        // Show the new squares for a clear delay, then check again.
        QVTimer_add(game, game->clearDelay);
        return result | gold | silver;
      }
      break;
    }
    case QV_GLUE_STICKY:
      result |= QVGame_glueBlocks(game, false);
      break;
    case QV_GLUE_STICKY_BY_COLOR:
      result |= QVGame_glueBlocks(game, true);
      break;
    default:
      break;
  }
  return result | QVGame_clearFullRows(rules, game);
}

QVRedraw QVGame_clearFullRows(const QVRules* rules, QVGame* game) {
  QVRedraw result = 0;
  // Fixed here for the whole link: a hold during the clear resets the
  // T-spin flag, and the collapse must not change kind half-way.
  const QVCollapseKind collapseKind = QVGame_collapseKindFor(game);
  const bool columnGravity = game->gluing == QV_GLUE_SQUARE && game->lastRotation != 0;

  uint32_t full = 0;
  for (int row = 0; row < QV_WELL_ROWS; ++row) {
    if ((game->checkRows >> row & 1u) != 0 && QVGame_rowFull(game, row)) full |= 1u << row;
  }
  game->checkRows = full;
  rules->addLineClear(game, full);
  result |= QV_REDRAW_SCORE;
  if (full == 0) {
    game->clearedRows = 0;
    QVGame_endPiece(game);
    return result;
  }

  game->events |= QV_EVENT_LINES;
  game->clearedRows = full;
  result |= QVGame_removeRows(game, full);

  if (columnGravity) {
    QVGame_startColumnGravity(game);
    result |= QV_REDRAW_ROWS;
  } else {
    QVGame_startClearGravity(rules, game);
  }
  game->state = QV_STATE_CLEARING;
  game->collapseKind = collapseKind;
  QVTimer_add(game, game->clearDelay);
  return result;
}

// ---- Gluing --------------------------------------------------------------------

uint32_t QVGame_formSquares(QVGame* game, bool mixed) {
  uint32_t rows = 0;
  const QVWalls walls = QVWalls_of(game);
  const uint8_t color = mixed ? QV_COLOR_SILVER : QV_COLOR_GOLD;
  // Top rows first, then left columns: of overlapping candidates the
  // higher, then the left one, forms; a formed square disqualifies the rest.
  for (int n = QV_WELL_ROWS - QV_SQUARE_SIZE; n >= 0; --n) {
    for (int j = walls.left; j <= walls.right - QV_SQUARE_SIZE; ++j) {
      if (!QVGame_squareFits(game, j, n, mixed)) continue;
      QVGame_makeSquare(game, j, n, color);
      game->events |= QV_EVENT_SQUARE;
      rows |= 0xFu << n;
    }
  }
  return rows;
}

uint32_t QVGame_glueBlocks(QVGame* game, bool byColor) {
  uint32_t rows = 0;
  const QVWalls walls = QVWalls_of(game);
  for (int r = 0; r < QV_WELL_ROWS; ++r) {
    for (int c = walls.left; c + 1 < walls.right; ++c) {
      if (QVGame_join(&game->cells[r][c], QV_CONNECT_RIGHT, &game->cells[r][c + 1], QV_CONNECT_LEFT, byColor)) {
        rows |= 1u << r;
      }
    }
  }
  for (int r = 0; r + 1 < QV_WELL_ROWS; ++r) {
    for (int c = walls.left; c < walls.right; ++c) {
      if (QVGame_join(&game->cells[r][c], QV_CONNECT_UP, &game->cells[r + 1][c], QV_CONNECT_DOWN, byColor)) {
        rows |= 3u << r;
      }
    }
  }
  return rows;
}

// ---- Removing rows ---------------------------------------------------------------

QVRedraw QVGame_removeRows(QVGame* game, uint32_t fullRows) {
  QVRedraw result = fullRows;
  const QVWalls walls = QVWalls_of(game);
  for (int row = 0; row < QV_WELL_ROWS; ++row) {
    if ((fullRows >> row & 1u) == 0) continue;
    if (game->gluing == QV_GLUE_SQUARE) result |= QVGame_breakRow(game, row);
    for (int c = walls.left; c < walls.right; ++c) game->cells[row][c] = 0;
    // Nothing may stay joined to a block that is gone.
    if (row > 0) {
      QVGame_clearJoins(game, row - 1, QV_CONNECT_UP);
      result |= 1u << (row - 1);
    }
    if (row + 1 < QV_WELL_ROWS) {
      QVGame_clearJoins(game, row + 1, QV_CONNECT_DOWN);
      result |= 1u << (row + 1);
    }
  }
  return result;
}

uint32_t QVGame_breakPiece(QVGame* game, int column, int row) {
  uint32_t rows = 0;
  // Joins are followed into blocks only: an empty cell ends the piece.
  QVWell_followJoins(game, column, row, [game, &rows](int c, int r) {
    uint8_t& cell = game->cells[r][c];
    if (cell == 0 || QVCell_color(cell) == QV_COLOR_GARBAGE) return false;
    cell = QVCell_make(QV_COLOR_GARBAGE, cell & QV_ALL_JOINS);
    rows |= 1u << r;
    return true;
  });
  return rows;
}

// ---- Clear gravity set-ups ---------------------------------------------------------

void QVGame_startClearGravity(const QVRules* rules, QVGame* game) {
  switch (game->clearGravity) {
    case QV_GRAV_STICKY:
      rules->startStickyGravity(game, false);
      break;
    case QV_GRAV_STICKY_BY_COLOR:
      rules->startStickyGravity(game, true);
      break;
    case QV_GRAV_CASCADE:
      rules->startCascadeGravity(game);
      break;
    default:
      game->timer = 0;
      break;
  }
}

void QVGame_startStickyGravity(QVGame* game, bool byColor) {
  QVGame_clearLabels(game);
  const QVWalls walls = QVWalls_of(game);
  for (int r = 0; r < QV_WELL_ROWS; ++r) {
    for (int c = walls.left; c < walls.right; ++c) {
      const uint8_t color = QVCell_color(game->cells[r][c]);
      if (color == 0) continue;
      game->labels[r][c] = byColor ? static_cast<uint8_t>(color << 4) : QV_STICKY_LABEL;
    }
  }
  if (byColor) {
    QVGame_groundRegions(game);
  } else {
    // Everything that touches is one region: what reaches the floor rests.
    QVGame_groundFloor(game);
  }
}

void QVGame_startCascadeGravity(QVGame* game) {
  QVGame_clearLabels(game);
  const QVWalls walls = QVWalls_of(game);
  // One number per piece, 1..255 and round again: a well holds more than
  // 255 cells, and label 0 would mean resting.
  uint8_t next = 1;
  for (int r = 0; r < QV_WELL_ROWS; ++r) {
    for (int c = walls.left; c < walls.right; ++c) {
      if (game->cells[r][c] == 0 || game->labels[r][c] != 0) continue;
      QVGame_labelPiece(game, c, r, next);
      next = next == QV_LAST_PIECE_LABEL ? 1 : static_cast<uint8_t>(next + 1);
    }
  }
  QVGame_groundRegions(game);
}

void QVGame_startColumnGravity(QVGame* game) {
  QVGame_clearLabels(game);
  const QVWalls walls = QVWalls_of(game);
  for (int r = 0; r < QV_WELL_ROWS; ++r) {
    for (int c = walls.left; c < walls.right; ++c) {
      if (game->cells[r][c] == 0) continue;
      game->cells[r][c] = QVCell_make(QV_COLOR_GARBAGE, 0);
      game->labels[r][c] = static_cast<uint8_t>(c + 1);
    }
  }
  QVGame_groundFloor(game);
  game->timer = QV_COLUMN_GRAVITY_DELAY;
}

// ---- Label plane ------------------------------------------------------------------------

void QVGame_labelPiece(QVGame* game, int column, int row, uint8_t label) {
  if (label == 0) return;  // 0 is "resting" and would mark nothing as visited
  QVWell_followJoins(game, column, row, [game, label](int c, int r) {
    if (game->cells[r][c] == 0 || game->labels[r][c] != 0) return false;
    game->labels[r][c] = label;
    return true;
  });
}

void QVGame_floodLabel(QVGame* game, int column, int row, uint8_t oldLabel, uint8_t newLabel) {
  const QVWalls walls = QVWalls_of(game);
  if (!QVWalls_contain(walls, column, row)) return;
  game->labels[row][column] = newLabel;
  if (oldLabel == newLabel) return;
  QVWell_spreadFrom(game, column, row, false, [game, oldLabel, newLabel](int c, int r) {
    if (game->labels[r][c] != oldLabel) return false;
    game->labels[r][c] = newLabel;
    return true;
  });
}

void QVGame_relabel(QVGame* game, int column, int row, uint8_t newLabel) {
  const QVWalls walls = QVWalls_of(game);
  if (!QVWalls_contain(walls, column, row)) return;
  const uint8_t oldLabel = game->labels[row][column];
  if (oldLabel != newLabel) QVGame_floodLabel(game, column, row, oldLabel, newLabel);
}

void QVGame_groundRegions(QVGame* game) {
  const QVWalls walls = QVWalls_of(game);
  bool changed = true;
  while (changed) {
    changed = false;
    for (int r = 0; r < QV_WELL_ROWS; ++r) {
      for (int c = walls.left; c < walls.right; ++c) {
        if (game->labels[r][c] == 0) continue;
        const bool rests = r == 0 || (game->labels[r - 1][c] == 0 && game->cells[r - 1][c] != 0);
        if (!rests) continue;
        QVGame_relabel(game, c, r, 0);
        game->events |= QV_EVENT_LAND;
        changed = true;
      }
    }
  }
}

// ---- Collapse ---------------------------------------------------------------------------

QVRedraw QVGame_collapseStep(QVGame* game) {
  return game->collapseKind == QV_COLLAPSE_NAIVE ? QVGame_collapseRowsStep(game) : QVGame_collapseLabelsStep(game);
}

QVRedraw QVGame_collapseRowsStep(QVGame* game) {
  if (game->checkRows == 0) {
    QVGame_finishCollapse(game);
    return 0;
  }
  const int e = QVBits_countTrailingZeros(game->checkRows);
  // The rows above the removed one are renumbered one lower.
  game->checkRows = (game->checkRows >> e >> 1) << e;
  if ((game->checkRows >> e & 1u) == 0) game->events |= QV_EVENT_LAND;
  if (e >= QV_WELL_ROWS) return 0;
  const QVWalls walls = QVWalls_of(game);
  for (int r = e + 1; r < QV_WELL_ROWS; ++r) {
    for (int c = walls.left; c < walls.right; ++c) game->cells[r - 1][c] = game->cells[r][c];
  }
  for (int c = walls.left; c < walls.right; ++c) game->cells[QV_WELL_ROWS - 1][c] = 0;
  return QVRedraw_rowsFrom(e);
}

QVRedraw QVGame_collapseLabelsStep(QVGame* game) {
  const QVWalls walls = QVWalls_of(game);
  int lowest = 0;
  // Bottom up, so a falling block always moves into a cell just vacated
  // or empty: grounding leaves no falling block above a resting one.
  for (int r = 1; r < QV_WELL_ROWS; ++r) {
    for (int c = walls.left; c < walls.right; ++c) {
      if (game->labels[r][c] == 0) continue;
      game->cells[r - 1][c] = game->cells[r][c];
      game->labels[r - 1][c] = game->labels[r][c];
      game->cells[r][c] = 0;
      game->labels[r][c] = 0;
      if (lowest == 0) lowest = r;
    }
  }
  if (lowest == 0) {
    QVGame_finishCollapse(game);
    return 0;
  }
  QVGame_groundRegions(game);
  return QVRedraw_rowsFrom(lowest - 1);
}

// ---- End of a piece ---------------------------------------------------------------------

void QVGame_endPiece(QVGame* game) {
  const int lines = game->chainLines;
  int kind;
  if (game->clearGravity != QV_GRAV_NAIVE) {
    kind = lines < QV_CLEAR_COUNTS ? lines : QV_CLEAR_COUNTS;
  } else {
    kind = lines < 4 ? lines : 4;
    if (lines > 0 && game->lastRotation != 0) kind += 4;
  }
  if (game->garbage == QV_GARBAGE_HOME_RUN_DERBY && game->lastRotation == 0 && lines <= 3) {
    game->garbagePending = static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint8_t>(game->garbagePending) + lines));
  }
  if (kind > 0) ++game->clearCounts[kind - 1];
  game->state = QV_STATE_ENTRY;
  game->timer = static_cast<int8_t>(game->entryDelay);
}

void QVGame_applyItemAttack(QVGame* game) {
  const QVWalls walls = QVWalls_of(game);
  for (auto& row : game->cells) {
    for (int c = walls.left; c < walls.right; ++c) row[c] &= QV_NO_HORIZONTAL_JOINS;
  }
}
