#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/entry.h"
#include "core/progression.h"
#include "core/step.h"
#include "core/test_ruleset_sim.h"

namespace {

constexpr QVMove NO_MOVE{};
constexpr QVMove HARD_DROP{0, 0, QV_DROP_HARD, 0};
constexpr QVMove HARD_DROP_LOCK{0, 0, QV_DROP_HARD, QV_MOVE_LOCK};

// A 10-wide, 20-high well; `rows` lists well rows from the top one given
// down to row 0, '#' a garbage block, '.' empty, one character per column.
QVGame wellGame(const std::vector<std::string>& rows = {}) {
  QVRuleSet rules{"well"};
  rules.randomizer = QV_RAND_MEMORYLESS;
  rules.lockdown = QV_LOCK_CLASSIC;
  rules.tspinMode = QV_TSPIN_OFF;
  rules.dropScoring = QV_DSCO_NONE;
  rules.maxEntryDelay = 0;
  QVGame game = QVRuleSet_configure(rules, 7);
  QVGame_reset(&game);
  const int top = static_cast<int>(rows.size()) - 1;
  for (int i = 0; i <= top; ++i) {
    for (int c = 0; c < 10; ++c) {
      if (rows[i][c] == '#') game.cells[top - i][1 + c] = QV_COLOR_GARBAGE << 4;
    }
  }
  game.gravity = 0;
  return game;
}

// Puts a piece in the air as if it had fallen there (not its first step).
void place(QVGame* game, uint8_t kind, int x, int row, int orientation = 0) {
  game->queue[0] = kind;
  game->x = static_cast<int8_t>(x);
  game->y = QVRow_toFixed(row);
  game->orientation = static_cast<uint8_t>(orientation);
  game->state = QV_STATE_FALLING;
  game->timer = 0;
  game->events = 0;
  game->holdUsed = 0;
  QVGame_updateLandingRow(game);
}

// Steps with `move` until the piece locks; returns the steps taken, the
// touch-down step counting as 1 (-1: no lock within `limit`).
int stepsToLock(QVGame* game, const QVMove& first, const QVMove& then, int limit = 400) {
  for (int step = 1; step <= limit; ++step) {
    QVGame_advanceFrame(game, step == 1 ? &first : &then);
    if (game->events & QV_EVENT_LOCK) return step;
  }
  return -1;
}

int blockCount(const QVGame& game) {
  int n = 0;
  for (const auto& row : game.cells) {
    for (uint8_t cell : row) n += cell != 0;
  }
  return n;
}

}  // namespace

TEST(Step, LockDelayCountsFromTouchDown) {
  struct Case {
    uint8_t lockDelay;
    uint8_t setting;
    int expected;
  };
  for (const Case c : {Case{0, 0, 1}, Case{1, 0, 2}, Case{5, 0, 6}, Case{30, 0, 31}, Case{127, QV_LOCK_DELAY_NEVER, -1}}) {
    QVGame game = wellGame();
    game.lockDelay = c.lockDelay;
    game.lockDelaySetting = c.setting;
    place(&game, QV_PIECE_O, 4, 10);
    EXPECT_EQ(stepsToLock(&game, HARD_DROP, NO_MOVE), c.expected) << int(c.lockDelay);
  }
  // Never locking by itself still locks on request.
  QVGame game = wellGame();
  game.lockDelay = 127;
  game.lockDelaySetting = QV_LOCK_DELAY_NEVER;
  place(&game, QV_PIECE_O, 4, 10);
  EXPECT_EQ(stepsToLock(&game, HARD_DROP, NO_MOVE, 50), -1);
  EXPECT_EQ(game.timer, 127);
  QVGame_advanceFrame(&game, &HARD_DROP_LOCK);
  EXPECT_TRUE(game.events & QV_EVENT_LOCK);
}

TEST(Step, HardDropWithLockLandsAndLocksInOneStep) {
  QVGame game = wellGame();
  game.lockDelay = 30;
  place(&game, QV_PIECE_T, 4, 15);
  const QVRedraw redraw = QVGame_advanceFrame(&game, &HARD_DROP_LOCK);
  EXPECT_EQ(game.events & (QV_EVENT_LAND | QV_EVENT_LOCK), QV_EVENT_LAND | QV_EVENT_LOCK);
  EXPECT_EQ(game.state, QV_STATE_CHECK);
  // A T lying flat on the floor fills rows 0 and 1.
  EXPECT_EQ(redraw & QV_REDRAW_ROWS, 0x3u);
  EXPECT_TRUE(redraw & QV_REDRAW_PREVIEWS);
  EXPECT_EQ(game.checkRows & QV_REDRAW_ROWS, 0x3u);
  EXPECT_EQ(game.timer, 0);
  EXPECT_EQ(blockCount(game), 4);
}

TEST(Step, LockdownModesWhileShiftingOnTheFloor) {
  struct Case {
    uint8_t mode;
    int expected;
  };
  for (const Case c : {Case{QV_LOCK_CLASSIC, 11}, Case{QV_LOCK_ENTRY_RESET, 11}, Case{QV_LOCK_STEP_RESET, 11},
                       Case{QV_LOCK_MOVE_RESET, -1}}) {
    QVGame game = wellGame();
    game.lockdown = c.mode;
    game.lockDelay = 10;
    place(&game, QV_PIECE_O, 4, 10);
    QVGame_advanceFrame(&game, &HARD_DROP);
    int locked = -1;
    for (int step = 2; step <= 200 && locked < 0; ++step) {
      const QVMove shift{0, static_cast<int8_t>(step % 2 ? 1 : -1), 0, 0};
      QVGame_advanceFrame(&game, &shift);
      if (game.events & QV_EVENT_LOCK) locked = step;
    }
    EXPECT_EQ(locked, c.expected) << int(c.mode);
  }
}

TEST(Step, EntryResetCarriesTheTimeLeftOverALedge) {
  // A ledge of one block high under columns 0..4; the O rests on it, then
  // is shifted off to the right and lands on the floor.
  QVGame game = wellGame({"#####....."});
  game.lockdown = QV_LOCK_ENTRY_RESET;
  game.lockDelay = 30;
  place(&game, QV_PIECE_O, 2, 10);  // blocks in columns 3 and 4 of the well
  QVGame_advanceFrame(&game, &HARD_DROP);
  for (int i = 0; i < 9; ++i) QVGame_advanceFrame(&game, &NO_MOVE);
  ASSERT_EQ(game.state, QV_STATE_LANDED);
  EXPECT_EQ(game.timer, 20);
  const QVMove right{0, 4, 0, 0};
  QVGame_advanceFrame(&game, &right);
  EXPECT_EQ(game.state, QV_STATE_FALLING);
  EXPECT_EQ(game.lockDelay, 20);
  EXPECT_EQ(stepsToLock(&game, HARD_DROP, NO_MOVE), 21);
}

TEST(Step, StepResetReloadsOnTheFirstFloorKickOnly) {
  struct Case {
    uint8_t mode;
    int timerAfterKick;
  };
  // Resting T, orientation 0 on the floor; turning clockwise needs the SRS
  // floor kick (-1, +1), after which it still rests.
  for (const Case c : {Case{QV_LOCK_CLASSIC, 6}, Case{QV_LOCK_ENTRY_RESET, 6}, Case{QV_LOCK_STEP_RESET, 10},
                       Case{QV_LOCK_MOVE_RESET, 10}}) {
    QVGame game = wellGame();
    game.lockdown = c.mode;
    game.lockDelay = 10;
    place(&game, QV_PIECE_T, 4, 5);
    QVGame_advanceFrame(&game, &HARD_DROP);
    for (int i = 0; i < 3; ++i) QVGame_advanceFrame(&game, &NO_MOVE);
    ASSERT_EQ(game.timer, 6);
    const QVMove turn{1, 0, 0, 0};
    QVGame_advanceFrame(&game, &turn);
    ASSERT_EQ(game.floorKicks, 1) << int(c.mode);
    ASSERT_EQ(game.state, QV_STATE_LANDED) << int(c.mode);
    // The step's own countdown follows the reload.
    EXPECT_EQ(game.timer, c.timerAfterKick - 1) << int(c.mode);
  }
}

TEST(Step, BlockOutAndLockOut) {
  // Block out: the piece entering overlaps the stack on its first step.
  QVGame out = wellGame();
  for (int row = 0; row < 20; ++row) {
    for (int column = 1; column < 11; ++column) out.cells[row][column] = (column == 1) ? 0 : 0x80;
  }
  out.state = QV_STATE_ENTRY;
  out.timer = 1;
  QVGame_advanceFrame(&out, &NO_MOVE);
  ASSERT_EQ(out.state, QV_STATE_FALLING);
  QVGame_advanceFrame(&out, &NO_MOVE);
  EXPECT_EQ(out.state, QV_STATE_OVER);
  EXPECT_TRUE(out.events & QV_EVENT_LOCK);

  // Lock out: everything at or above the ceiling. A stack 18 high leaves
  // a flat O resting on rows 18 and 19 (inside) or, one row higher, 19 and 20.
  struct Case {
    int stack;
    uint32_t state;
  };
  for (const Case c : {Case{18, QV_STATE_CHECK}, Case{19, QV_STATE_CHECK}, Case{20, QV_STATE_OVER}}) {
    QVGame game = wellGame();
    for (int row = 0; row < c.stack; ++row) game.cells[row][5] = 0x80;
    place(&game, QV_PIECE_O, 3, 21);  // blocks in columns 4 and 5
    QVGame_advanceFrame(&game, &HARD_DROP_LOCK);
    EXPECT_EQ(game.state, c.state) << c.stack;
  }
}

TEST(Step, HeldInPieceThatOverlapsAndLocksAtOnceEndsTheGameUnwritten) {
  // The stack's top is in row 19, the highest visible row, where the I held
  // in enters: a lock there would reach inside the well, so only the
  // block-out rule can end the game, and it must write nothing.
  struct Case {
    const char* name;
    int32_t gravity;
    uint8_t lockDelay;
    QVMove move;
  };
  const Case cases[] = {
      {"20G, lock delay 0", 20 * QV_ROW_UNIT, 0, {0, 0, 0, QV_MOVE_HOLD}},
      {"hard drop with lock", 0, 30, {0, 0, QV_DROP_HARD, QV_MOVE_HOLD | QV_MOVE_LOCK}},
  };
  for (const Case& c : cases) {
    QVGame game = wellGame(std::vector<std::string>(20, "...#......"));  // column 4, rows 0..19
    game.enterAbove = 0;
    game.gravity = c.gravity;
    game.lockDelay = c.lockDelay;
    place(&game, QV_PIECE_O, 7, 10);
    game.holdPiece = QV_PIECE_I;
    const QVGame before = game;
    QVGame_advanceFrame(&game, &c.move);
    ASSERT_EQ(game.queue[0], QV_PIECE_I) << c.name;
    EXPECT_EQ(game.state, QV_STATE_OVER) << c.name;
    int changed = 0;
    for (int row = 0; row < QV_WELL_ROWS; ++row) changed += game.cells[row] != before.cells[row];
    EXPECT_EQ(changed, 0) << c.name;
    EXPECT_EQ(game.cells[19][4], 0x80) << c.name;
    EXPECT_FALSE(game.events & QV_EVENT_LOCK) << c.name;
  }
}

TEST(Step, HoldWhileFallingThenTheNewPieceMovesInTheSameStep) {
  QVGame game = wellGame();
  place(&game, QV_PIECE_T, 4, 15);
  game.holdPiece = QV_PIECE_L;
  const QVMove holdLeft{0, -2, 0, QV_MOVE_HOLD};
  const QVRedraw redraw = QVGame_advanceFrame(&game, &holdLeft);
  EXPECT_EQ(game.queue[0], QV_PIECE_L);
  EXPECT_EQ(game.x, 2);
  EXPECT_TRUE(redraw & QV_REDRAW_PREVIEWS);
  EXPECT_TRUE(game.events & QV_EVENT_HOLD);
  // A second hold before the lock is refused.
  QVGame_advanceFrame(&game, &holdLeft);
  EXPECT_EQ(game.queue[0], QV_PIECE_L);
}

TEST(Step, ALockLetsTheNextPieceHoldAgain) {
  QVGame game = wellGame();
  place(&game, QV_PIECE_T, 4, 15);
  game.holdPiece = QV_PIECE_L;
  const QVMove hold{0, 0, 0, QV_MOVE_HOLD};
  QVGame_advanceFrame(&game, &hold);
  ASSERT_EQ(game.holdUsed, 1);
  QVGame_advanceFrame(&game, &HARD_DROP_LOCK);
  ASSERT_TRUE(game.events & QV_EVENT_LOCK);
  EXPECT_EQ(game.holdUsed, 0);
  // The check ends the piece, the next one enters and may hold at once.
  for (int step = 0; step < 5 && game.state != QV_STATE_FALLING; ++step) QVGame_advanceFrame(&game, &NO_MOVE);
  ASSERT_EQ(game.state, QV_STATE_FALLING);
  QVGame_advanceFrame(&game, &hold);
  EXPECT_TRUE(game.events & QV_EVENT_HOLD);
  EXPECT_EQ(game.queue[0], QV_PIECE_T);
}

TEST(Step, OverStillCountsFramesAndHonoursHold) {
  QVGame game = wellGame();
  game.state = QV_STATE_OVER;
  game.holdPiece = -1;
  const uint32_t frames = game.frames;
  const QVMove hold{0, 0, 0, QV_MOVE_HOLD};
  QVGame_advanceFrame(&game, &hold);
  EXPECT_EQ(game.frames, frames + 1);
  EXPECT_TRUE(game.events & QV_EVENT_HOLD);
  EXPECT_EQ(game.state, QV_STATE_OVER);
}

TEST(Step, EntryDelayAndFirstStepRules) {
  for (int delay : {0, 1, 2, 5}) {
    QVGame game = wellGame();
    game.state = QV_STATE_ENTRY;
    game.timer = static_cast<int8_t>(delay);
    int entered = 0;
    for (int step = 1; step <= 10 && !entered; ++step) {
      QVGame_advanceFrame(&game, &NO_MOVE);
      if (game.state == QV_STATE_FALLING) entered = step;
    }
    EXPECT_EQ(entered, delay <= 1 ? 1 : delay) << delay;
  }

  // The first step tries only the first kick test: a turn that needs a
  // kick fails then, and succeeds on a later step.
  QVGame game = wellGame();
  game.queue[1] = QV_PIECE_T;
  game.state = QV_STATE_ENTRY;
  game.timer = 1;
  QVGame_advanceFrame(&game, &NO_MOVE);
  game.x = 0;  // against the left wall: turning counter-clockwise must kick
  game.orientation = 1;
  const QVMove ccw{-1, 0, 0, 0};
  QVGame_advanceFrame(&game, &ccw);
  EXPECT_EQ(game.orientation, 1);
  QVGame_advanceFrame(&game, &ccw);
  EXPECT_EQ(game.orientation, 0);
  EXPECT_EQ(game.lastRotation, 2);
}

TEST(Step, ShiftOrFallAfterATurnClearsTheSpin) {
  struct Case {
    const char* name;
    QVMove move;
    int32_t gravity;
    uint8_t expected;
  };
  const Case cases[] = {
      {"turn in place", {1, 0, 0, 0}, 0, 1},
      {"turn, then a shift", {1, 1, 0, 0}, 0, 0},
      {"turn, then a fall into the next row", {1, 0, 0, 0}, QV_ROW_UNIT, 0},
      {"turn, then a fall within the row", {1, 0, 0, 0}, 0x8000, 1},
  };
  for (const Case& c : cases) {
    QVGame game = wellGame();
    place(&game, QV_PIECE_T, 4, 10);
    game.y += 0xFFFF;  // at the top of its row
    game.gravity = c.gravity;
    QVGame_advanceFrame(&game, &c.move);
    EXPECT_EQ(game.orientation, 1) << c.name;
    EXPECT_EQ(game.lastRotation, c.expected) << c.name;
  }
}

TEST(Step, GarbageRowDrawsASecondTimeOnlyForANewHole) {
  // The first draw's bits 7..14 decide: a threshold at or above them draws
  // the hole's column again, one below keeps the hole.
  QVGame probe{};
  probe.seed = 1;
  const int byte = static_cast<int>((QVGame_random(&probe) >> 7) & 0xFF);
  ASSERT_GT(byte, 0);
  struct Case {
    int holeChange;
    int expectedDraws;
  };
  for (const Case c : {Case{QV_HOLE_CHANGE_ALWAYS, 2}, Case{byte, 2}, Case{byte - 1, 1}, Case{0, 1}}) {
    QVGame game = wellGame();
    game.state = QV_STATE_ENTRY;
    game.garbagePending = 1;
    game.holeChange = static_cast<uint8_t>(c.holeChange);
    game.holeColumn = 5;
    game.seed = 1;
    QVGame_advanceFrame(&game, &NO_MOVE);
    int draws = 0;
    for (probe.seed = 1; probe.seed != game.seed && draws < 8; ++draws) QVGame_random(&probe);
    EXPECT_EQ(draws, c.expectedDraws) << c.holeChange;
    if (c.expectedDraws == 1) {
      EXPECT_EQ(game.holeColumn, 5) << c.holeChange;
    }
    EXPECT_EQ(game.cells[0][game.holeColumn], 0);
  }
}

TEST(Step, RisingGarbageRowsWithJoinsAndHoles) {
  QVGame game = wellGame({"..##......"});
  game.state = QV_STATE_ENTRY;
  game.garbagePending = 2;
  game.holeChange = QV_HOLE_CHANGE_ALWAYS;
  const QVRedraw redraw = QVGame_advanceFrame(&game, &NO_MOVE);
  EXPECT_EQ(redraw, QV_REDRAW_VISIBLE_ROWS);
  EXPECT_EQ(game.garbagePending, 1);
  EXPECT_EQ(game.cells[1][3] >> 4, QV_COLOR_GARBAGE);
  int holes = 0;
  for (int column = 1; column < 11; ++column) {
    const uint8_t cell = game.cells[0][column];
    if (cell == 0) {
      ++holes;
      EXPECT_EQ(column, game.holeColumn);
      continue;
    }
    EXPECT_EQ((cell & QV_CONNECT_LEFT) != 0, column > 1 && game.cells[0][column - 1] != 0) << column;
    EXPECT_EQ((cell & QV_CONNECT_RIGHT) != 0, column < 10 && game.cells[0][column + 1] != 0) << column;
    EXPECT_EQ((cell & QV_CONNECT_UP) != 0, column == 3 || column == 4) << column;
  }
  EXPECT_EQ(holes, 1);
  EXPECT_TRUE(game.cells[1][3] & QV_CONNECT_DOWN);
}

TEST(Step, TSpinCornerTests) {
  struct Case {
    const char* name;
    uint8_t mode;
    uint8_t lastRotation;
    std::vector<std::string> rows;
    int x;
    int boxRow;
    uint8_t orientation;
    uint8_t expected;
  };
  // Orientation 2 at box row -1: the flat part in row 1, the nose in row 0,
  // the corners in rows 0 and 2 of columns x and x + 2.
  const std::vector<std::string> slot = {"..#.......", "..........", "..#.#....."};
  const Case cases[] = {
      {"3 corners after a kick", QV_TSPIN_3_CORNER, 2, slot, 3, -1, 2, 2},
      {"no-kick mode refuses a kick", QV_TSPIN_3_CORNER_NO_KICK, 2, slot, 3, -1, 2, 0},
      {"no-kick mode in place", QV_TSPIN_3_CORNER_NO_KICK, 1, slot, 3, -1, 2, 1},
      {"two corners are not enough", QV_TSPIN_3_CORNER, 1, {"..........", "..........", "..#.#....."}, 3, -1, 2, 0},
      {"no rotation, no spin", QV_TSPIN_3_CORNER, 0, slot, 3, -1, 2, 0},
      {"off", QV_TSPIN_OFF, 2, slot, 3, -1, 2, 0},
      // Pointing right against the left wall: two corners lie outside it.
      {"the wall counts as corners", QV_TSPIN_3_CORNER, 1, {"..........", "..........", ".#........"}, 0, -1, 1, 1},
      // Flat on the floor: the two lower corners lie below row 0.
      {"the floor counts as corners", QV_TSPIN_3_CORNER, 2, {"..#.......", ".........."}, 3, -2, 0, 2},
  };
  for (const Case& c : cases) {
    QVGame game = wellGame(c.rows);
    game.tspinMode = c.mode;
    game.queue[0] = QV_PIECE_T;
    game.x = static_cast<int8_t>(c.x);
    game.y = QVRow_toFixed(c.boxRow);
    game.orientation = c.orientation;
    game.landingRow = static_cast<int8_t>(c.boxRow);
    game.lastRotation = c.lastRotation;
    ASSERT_EQ(QVGame_collides(&game, game.x, c.boxRow, c.orientation), 0) << c.name;
    QVGame_lockPiece(&game);
    EXPECT_EQ(game.lastRotation, c.expected) << c.name;
  }

  // Immobile: any kind that can move neither up, left nor right.
  QVGame boxed = wellGame({"###..#####", "###..#####"});
  boxed.tspinMode = QV_TSPIN_IMMOBILE;
  boxed.queue[0] = QV_PIECE_O;
  boxed.x = 3;
  boxed.y = QVRow_toFixed(-2);
  boxed.orientation = 0;
  boxed.landingRow = -2;
  boxed.lastRotation = 1;
  boxed.cells[2][4] = boxed.cells[2][5] = 0x80;  // a lid
  QVGame_lockPiece(&boxed);
  EXPECT_EQ(boxed.lastRotation, 1);
}

TEST(StartConditions, DrillZigzagAndItems) {
  struct Case {
    int width;
    int height;
    std::vector<int> holes;  // from the left wall, rows 0 up
  };
  for (const Case& c : {Case{10, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4}}, Case{4, 8, {0, 1, 2, 3, 2, 1}}}) {
    QVGame game = wellGame();
    game.leftWall = static_cast<uint8_t>((12 - c.width) >> 1);
    game.rightWall = static_cast<uint8_t>(game.leftWall + c.width);
    game.wellHeight = static_cast<uint8_t>(c.height);
    game.garbage = QV_GARBAGE_ZIGZAG;
    game.cells[23][game.leftWall] = 0x10;
    QVGame_applyStartConditions(&game);
    for (int row = 0; row < QV_WELL_ROWS; ++row) {
      for (int column = game.leftWall; column < game.rightWall; ++column) {
        const bool garbage = row < static_cast<int>(c.holes.size()) && column - game.leftWall != c.holes[row];
        EXPECT_EQ(game.cells[row][column], garbage ? 0x80 : 0) << c.width << " row " << row << " col " << column;
      }
    }
  }

  for (const bool attack : {false, true}) {
    QVGame drill = wellGame();
    if (attack) {
      drill.gimmick = QV_GIMMICK_DRILL_ATTACK;
    } else {
      drill.garbage = QV_GARBAGE_DRILL;
    }
    QVGame_applyStartConditions(&drill);
    EXPECT_EQ(drill.garbagePending, 18);
    EXPECT_EQ(drill.holeChange, QV_HOLE_CHANGE_ALWAYS);
    EXPECT_EQ(drill.lockDelay, 0);
    EXPECT_EQ(drill.entryDelay, 0);
  }
}

TEST(Progression, ItemsAndGarbageLevelsActOnLocks) {
  // Items: from the seventh piece the lock disables rotation, holds the
  // gravity at one row, and draws once for the attack.
  QVGame items = wellGame();
  items.gimmick = QV_GIMMICK_ITEMS;
  items.pieces = 7;
  items.gravity = 5 * QV_ROW_UNIT;
  items.events = QV_EVENT_LOCK;
  const uint32_t seed = items.seed;
  QVGame_updateProgression(&items, nullptr);
  EXPECT_EQ(items.canRotate, 0);
  EXPECT_EQ(items.gravity, QV_ROW_UNIT);
  EXPECT_NE(items.seed, seed);

  QVGame marathon = wellGame();
  marathon.pieces = 7;
  marathon.events = QV_EVENT_LOCK;
  const uint32_t before = marathon.seed;
  QVGame_updateProgression(&marathon, nullptr);
  EXPECT_EQ(marathon.seed, before);
  EXPECT_EQ(marathon.canRotate, 1);

  // A hold that brings a piece out of the box deals one but counts no level.
  QVGame held = wellGame();
  held.speedCurve = QV_CURVE_EXPONENTIAL;
  held.level = 3;
  held.events = QV_EVENT_HOLD | QV_EVENT_NEW_PIECE;
  QVGame_updateProgression(&held, nullptr);
  EXPECT_EQ(held.level, 3);
  held.events = QV_EVENT_NEW_PIECE;
  QVGame_updateProgression(&held, nullptr);
  EXPECT_EQ(held.level, 4);

  struct Case {
    uint8_t set;
    uint16_t pieces;
    uint8_t next;
    int8_t pending;
  };
  for (const Case c : {Case{QV_PIECES_TETROMINOES, 7, QV_PIECE_I, 2}, Case{QV_PIECES_TETROMINOES, 7, QV_PIECE_T, 0},
                       Case{QV_PIECES_TETROMINOES, 6, QV_PIECE_I, 0}, Case{QV_PIECES_NO_I, 10, QV_PIECE_T, 2},
                       Case{QV_PIECES_NO_I, 11, QV_PIECE_T, 0}, Case{QV_PIECES_SZ, 17, QV_PIECE_S, 2}}) {
    QVGame game = wellGame();
    game.garbage = QV_GARBAGE_LEVEL_2;
    game.pieceSet = c.set;
    game.pieces = c.pieces;
    game.queue[1] = c.next;
    game.events = QV_EVENT_LOCK;
    QVGame_updateProgression(&game, nullptr);
    EXPECT_EQ(game.garbagePending, c.pending) << int(c.set) << " " << c.pieces;
  }
}
