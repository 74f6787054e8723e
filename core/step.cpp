/*
 * Advances the game by one step as a state machine: entry, falling, landed, line check, clearing,
 * over. A step reads and clears the events of the step before, honours a hold, does the work of
 * the current state and counts the frame. The states share one timer, which serves in turn as
 * entry delay, lock delay and clearing delay. The falling piece's work relies on landingRow, which
 * has to be refreshed after a piece enters, turns or shifts and before it falls.
 */
#include "core/step.h"

#include "core/clear.h"
#include "core/entry.h"
#include "core/rotation.h"
#include "core/rules045.h"
#include "core/score.h"

namespace {

// Goes through unsigned arithmetic because signed overflow is undefined; a height that leaves the
// int32_t range wraps instead.
int32_t wrappingSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

// A timer of 5 gives true four times and false on the fifth call. At 0 or below it is left alone,
// so repeated calls cannot count further down.
bool QVGame_countdownRunning(QVGame* game) {
  if (game->timer > 0) {
    game->timer = static_cast<int8_t>(game->timer - 1);
    if (game->timer > 0) return true;
  }
  return false;
}

QVRedraw QVGame_riseGarbageRow(QVGame* game) {
  auto& cells = game->cells;
  // Copies from the top down so that each row is read before it is overwritten; what stood in the
  // top row is lost.
  for (int row = QV_WELL_ROWS - 1; row > 0; --row) {
    for (int column = game->leftWall; column < game->rightWall; ++column) cells[row][column] = cells[row - 1][column];
  }
  for (int column = game->leftWall; column < game->rightWall; ++column) cells[0][column] = QV_COLOR_GARBAGE << 4;
  const uint32_t r = QVGame_random(game) >> 7;
  uint8_t hole = game->holeColumn;
  // A holeChange of 0 draws a new column only when the byte is 0. The new draw may pick the old
  // column again. holeColumn counts from the array's edge, not from the left wall.
  if (game->holeChange >= (r & 0xFF)) {
    hole = static_cast<uint8_t>(game->leftWall + QVGame_random(game) % static_cast<uint32_t>(game->rightWall - game->leftWall));
  }
  // The hole is cut before the joins are made, so its neighbours do not connect to it.
  cells[0][hole] = 0;
  game->holeColumn = hole;
  for (int column = game->leftWall; column < game->rightWall; ++column) {
    uint8_t& cell = cells[0][column];
    if (cell == 0) continue;
    if (column + 1 < game->rightWall && cells[0][column + 1] != 0) {
      cell |= QV_CONNECT_RIGHT;
      cells[0][column + 1] |= QV_CONNECT_LEFT;
    }
    // The high four bits of a cell are its colour, the low ones its joins. Only garbage directly
    // above is joined; other blocks keep their cells unchanged.
    if ((cells[1][column] >> 4) == QV_COLOR_GARBAGE) {
      cell |= QV_CONNECT_UP;
      cells[1][column] |= QV_CONNECT_DOWN;
    }
  }
  game->garbagePending = static_cast<int8_t>(game->garbagePending - 1);
  return QV_REDRAW_VISIBLE_ROWS;
}

QVRedraw QVGame_stepEntry(const QVRules* rules, QVGame* game) {
  // One row rises per step and the countdown is not reached meanwhile, so 3 pending rows hold the
  // entry delay back by three steps.
  if (game->garbagePending > 0) return QVGame_riseGarbageRow(game);
  if (QVGame_countdownRunning(game)) return 0;
  QVRedraw result = static_cast<QVRedraw>(QVGame_newPieceWith(rules, game, false));
  QVGame_updateLandingRow(game);
  return result | QV_REDRAW_PREVIEWS;
}

QVRedraw QVGame_stepCheck(const QVRules* rules, QVGame* game) {
  return QVGame_countdownRunning(game) ? 0 : QVGame_checkLinesWith(rules, game);
}

namespace {

// One block below the ceiling is enough to play on. With a height of 20 the mask covers rows 0 to
// 19: a lock in rows 19 and 20 goes to the check, one in rows 20 and 21 ends the game.
int lockResult(const QVGame* game, QVRedraw rows) {
  const uint32_t visible = (1u << game->wellHeight) - 1u;
  return (rows & visible) != 0 ? QV_STATE_CHECK : QV_STATE_OVER;
}

// A piece that overlaps the stack where it would lock (one held in and
// locked in the same step) ends the game as a block-out: it is not written,
// so the stack it overlaps keeps every cell.
QVRedraw lockOrBlockOut(QVGame* game) {
  if (QVGame_collides(game, game->x, game->landingRow, game->orientation)) {
    game->state = QV_STATE_OVER;
    return QV_REDRAW_PREVIEWS;
  }
  const QVRedraw rows = QVGame_lockPiece(game);
  game->state = static_cast<uint32_t>(lockResult(game, rows));
  return rows | QV_REDRAW_PREVIEWS;
}

// The step's parts as the public blocks below, kept here where release
// 0.45's step can have them inlined.
// Quarter turns after which a record that came back to itself has come
// round a whole cycle.
constexpr int QV_TURN_CYCLE = 4;

template <typename Turn>
inline bool turnByMove(QVGame* game, const QVMove* move, bool firstStep, Turn turn) {
  if (game->canRotate != 1) return false;
  bool moved = false;
  // Kept from before the first turn, so lastRotation judges the whole move: a kick that a later
  // turn undoes counts as in place again.
  const int x0 = game->x;
  const int y0 = QVRow_of(game->y);
  int turns = 0;
  QVGame cycleStart;
  for (int n = move->rotation; n != 0; n += n < 0 ? 1 : -1) {
    if (!turn(game, n > 0, firstStep)) break;
    moved = true;
    game->lastRotation = (game->x == x0 && QVRow_of(game->y) == y0) ? 1 : 2;
    // A turn depends on the record alone: once a cycle of turns brings the
    // record back, each further cycle does the same, so only the turns
    // beyond whole cycles remain.
    if (++turns % QV_TURN_CYCLE != 0) continue;
    // cycleStart is first filled after turn 4, so the earliest comparison is at turn 8. With a
    // rotation of 50, n is then 43 and 42 turns remain; 42 % 4 leaves 2, and n becomes 3 because
    // the loop still takes off the current turn.
    if (turns > QV_TURN_CYCLE && *game == cycleStart) {
      const int left = ((n < 0 ? -n : n) - 1) % QV_TURN_CYCLE;
      n = n < 0 ? -(left + 1) : left + 1;
    }
    cycleStart = *game;
  }
  return moved;
}

inline bool shiftByMove(QVGame* game, const QVMove* move) {
  bool moved = false;
  const int step = move->shift < 0 ? -1 : 1;
  for (int n = move->shift; n != 0; n -= step) {
    // A blocked shift changes nothing, so every later one is blocked too.
    if (QVGame_collides(game, game->x + step, QVRow_of(game->y), game->orientation)) break;
    game->x = static_cast<int8_t>(game->x + step);
    game->events |= QV_EVENT_SHIFT;
    moved = true;
    game->lastRotation = 0;
  }
  return moved;
}

inline QVRedraw fall(QVGame* game, const QVMove* move) {
  // Drop counts in eighths of a row: 0x2000 is 1/8 of 0x10000, so a drop of 8 is one row.
  const int32_t drop = static_cast<int32_t>(move->drop) * 0x2000;
  const int32_t newY = wrappingSub(wrappingSub(game->y, drop), game->gravity);
  const int32_t landY = QVRow_toFixed(game->landingRow);
  QVRedraw s;
  // Reaching the landing height exactly already counts as landing. From row 5 above landing row 3,
  // a drop of 8 without gravity keeps falling, while 16 touches down.
  if (newY > landY) {
    s = QVScore_addDropPoints(game, drop, newY);
    game->state = QV_STATE_FALLING;
    if (QVRow_of(newY) < QVRow_of(game->y)) game->lastRotation = 0;
    game->y = newY;
  } else {
    if (game->landingRow < QVRow_of(game->y)) game->lastRotation = 0;
    s = QVScore_addDropPoints(game, drop, landY);
    // Only a falling piece loads the timer, so a resting one does not restart its delay each step.
    // The countdown below runs in the touch-down step too: a delay of 5 becomes 4 at once and the
    // piece locks on the sixth step.
    if (game->state == QV_STATE_FALLING) {
      game->events |= QV_EVENT_LAND;
      game->state = QV_STATE_LANDED;
      game->timer = static_cast<int8_t>(game->lockDelay);
    }
    if (game->timer <= 0 || (move->flags & QV_MOVE_LOCK)) {
      // Must come before the lock, which writes the blocks at the row of y.
      game->y = landY;
      s |= lockOrBlockOut(game);
      game->timer = 0;
    } else if (game->lockDelaySetting < QV_LOCK_DELAY_NEVER) {
      game->timer = static_cast<int8_t>(game->timer - 1);
    }
    game->y = landY;
  }
  game->checkRows = s;
  return s;
}

}  // namespace

bool QVGame_turnByMove(QVGame* game, const QVMove* move, bool firstStep, QVTurn turn) {
  return turnByMove(game, move, firstStep, turn);
}
bool QVGame_shiftByMove(QVGame* game, const QVMove* move) { return shiftByMove(game, move); }
QVRedraw QVGame_fall(QVGame* game, const QVMove* move) { return fall(game, move); }

QVRedraw QVGame_stepActive(QVGame* game, const QVMove* move, bool firstStep) {
  QVRedraw result = 0;
  QVGame_countActiveFrame(game);
  bool moved = turnByMove(game, move, firstStep, QVGame_turn);

  // Tested after the turns, so a turn can still free a piece that enters overlapping the stack.
  // Here the piece is written into the well, unlike in lockOrBlockOut.
  if (firstStep && QVGame_collides(game, game->x, QVRow_of(game->y), game->orientation)) {
    result |= QVGame_lockPiece(game);
    game->state = QV_STATE_OVER;
  }
  moved |= shiftByMove(game, move);
  QVGame_updateLandingRow(game);
  if (game->state == QV_STATE_OVER) return result;
  // Runs before the fall, which then counts down from the reloaded timer or handles a piece that
  // has lost its support.
  if (moved) QVGame_updateLockDelay(game, false);
  return result | fall(game, move);
}

namespace {

uint8_t tspinResult(const QVGame* game) {
  const int x = game->x;
  const int r = game->landingRow;
  const int o = game->orientation;
  switch (game->tspinMode) {
    case QV_TSPIN_IMMOBILE:
      // Tests up, left and right from the landing row; down is not tested, as the piece rests
      // there.
      return QVGame_collides(game, x, r + 1, o) && QVGame_collides(game, x - 1, r, o) && QVGame_collides(game, x + 1, r, o)
                 ? game->lastRotation
                 : 0;
    case QV_TSPIN_3_CORNER:
    case QV_TSPIN_3_CORNER_NO_KICK: {
      if ((game->queue[0] & 0xF) != QV_PIECE_T || game->lastRotation == 0) return 0;
      if (game->tspinMode == QV_TSPIN_3_CORNER_NO_KICK && game->lastRotation == 2) return 0;
      // The corners of the piece's 3 by 3 box: with r at -1 they lie in rows 0 and 2, columns x
      // and x + 2.
      const int corners = QVGame_isOccupied(game, x, r + 1) + QVGame_isOccupied(game, x, r + 3) +
                          QVGame_isOccupied(game, x + 2, r + 1) + QVGame_isOccupied(game, x + 2, r + 3);
      return corners >= 3 ? game->lastRotation : 0;
    }
    default:
      return 0;
  }
}

}  // namespace

QVRedraw QVGame_lockPiece(QVGame* game) {
  QVBlocks blocks{};
  QVGame_getPieceBlocks(&blocks, game, game->queue[0], game->x, QVRow_of(game->y), game->orientation);
  // Has to run before the blocks are written, or the piece could collide with its own cells and
  // pass as immobile.
  game->lastRotation = tspinResult(game);
  QVRedraw rows = 0;
  for (const QVBlock& block : blocks) {
    // Also keeps the shift below within 0 to 23; blocks above the array are dropped.
    if (block.cell == 0 || block.row < 0 || block.row >= QV_WELL_ROWS) continue;
    rows |= 1u << block.row;
    if (block.column >= game->leftWall && block.column < game->rightWall) {
      game->cells[block.row][block.column] = block.cell;
    }
  }
  game->events |= QV_EVENT_LOCK;
  game->holdUsed = 0;
  game->chainLines = 0;
  return rows;
}

QVRedraw QVGame_advanceFrameWith(const QVRules* rules, QVGame* game, const QVMove* move) {
  // Read before the events are cleared. A piece held in during this step therefore moves at once
  // under the later-step rules, without the first-step block-out test, and has its first step in
  // the next one.
  const bool first = (game->events & (QV_EVENT_NEW_PIECE | QV_EVENT_HOLD)) != 0;
  game->events = 0;
  QVRedraw result = 0;

  // Stands before the switch, so a hold is taken in any state, and the state's work then acts on
  // the new piece.
  if ((move->flags & QV_MOVE_HOLD) && game->holdMode != QV_HOLD_OFF && game->holdUsed == 0) {
    result |= static_cast<QVRedraw>(QVGame_newPieceWith(rules, game, true)) | QV_REDRAW_PREVIEWS;
    QVGame_updateLandingRow(game);
  }

  switch (game->state) {
    case QV_STATE_ENTRY:
      result |= rules->stepEntry(rules, game);
      break;
    case QV_STATE_FALLING:
    case QV_STATE_LANDED:
      result |= rules->stepActive(game, move, first);
      break;
    case QV_STATE_CHECK:
      result |= rules->stepCheck(rules, game);
      break;
    case QV_STATE_CLEARING:
      if (!QVGame_countdownRunning(game)) result |= QVGame_collapseStep(game);
      break;
    default:
      break;
  }
  game->frames += 1;
  return result;
}

QVRedraw QVGame_advanceFrame(QVGame* game, const QVMove* move) { return QVGame_advanceFrameWith(&QV_RULES, game, move); }
