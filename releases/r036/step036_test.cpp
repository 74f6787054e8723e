// Release 0.36's entry, turns and check: pieces that start inside the
// well, no wall adjustment, single free cells in the Arika lists, the
// 255-kick limit, and squares cleared in the step they form.
#include "releases/r036/step036.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "core/entry.h"
#include "core/step.h"
#include "releases/r036/rotation036.h"
#include "releases/r036/rules036.h"
#include "releases/r036/test_sim036.h"
#include "releases/r041/test_well041.h"

namespace {

// A started game whose next piece is `kind`, in a well `width` wide.
QVGame startWith(uint8_t kind, uint8_t width, uint8_t rotationSystem) {
  QVRuleSet set{"entry"};
  set.width = width;
  set.rotationSystem = rotationSystem;
  QVGame game = QVRuleSet_startFor(QV_SIM_RELEASE_036, set, 9);
  game.queue[1] = kind;
  return game;
}

QVRedraw step(QVGame* game, QVMove move = {}) { return QVGame_advanceFrameWith(&QV_RULES_036, game, &move); }

TEST(Entry036, TheTengenIEndsTheGameInANarrowWell) {
  struct Case {
    uint8_t width;
    uint8_t system;
    bool over;
  };
  // The Tengen I enters a column right with no wall push, its last block
  // past the right wall of a well 4 or 5 wide.
  for (const Case c : {Case{4, QV_ROTS_TENGEN, true}, Case{5, QV_ROTS_TENGEN, true}, Case{6, QV_ROTS_TENGEN, false},
                       Case{4, QV_ROTS_SRS, false}}) {
    QVGame game = startWith(QV_PIECE_I, c.width, c.system);
    const auto cells = game.cells;
    step(&game);
    EXPECT_EQ(game.state == QV_STATE_OVER, c.over) << "width " << int(c.width) << " system " << int(c.system);
    EXPECT_TRUE(game.cells == cells);
  }
}

TEST(Entry036, APieceEnteringOntoTheStackEndsTheGameUnwritten) {
  QVGame game = startWith(QV_PIECE_T, 10, QV_ROTS_SRS);
  for (int row = 16; row < 22; ++row) {
    for (int column = game.leftWall; column < game.rightWall; ++column) game.cells[row][column] = 0x80;
  }
  const auto cells = game.cells;
  step(&game);
  EXPECT_EQ(game.state, QV_STATE_OVER);
  EXPECT_TRUE(game.cells == cells);
}

TEST(Entry036, StartRowsAboveAndInsideTheWell) {
  struct Case {
    uint8_t system;
    uint8_t kind;
    uint8_t enterAbove;
    int32_t y;           // the box row, 16.16
    int lowest, highest;  // the rows of the piece's blocks
  };
  constexpr int32_t half = 0x8000;
  const std::vector<Case> cases = {
      {QV_ROTS_SRS, QV_PIECE_I, 0, QVRow_toFixed(16) + half, 18, 18},
      {QV_ROTS_SEGA, QV_PIECE_J, 0, QVRow_toFixed(17) + half, 18, 19},
      {QV_ROTS_SEGA, QV_PIECE_L, 0, QVRow_toFixed(17) + half, 18, 19},
      {QV_ROTS_SEGA, QV_PIECE_T, 0, QVRow_toFixed(17) + half, 18, 19},
      {QV_ROTS_SRS, QV_PIECE_T, 0, QVRow_toFixed(16) + half, 18, 19},
      {QV_ROTS_SRS, QV_PIECE_I, 1, QVRow_toFixed(18), 20, 20},
      {QV_ROTS_SEGA, QV_PIECE_T, 1, QVRow_toFixed(19), 20, 21},
  };
  for (const Case& c : cases) {
    QVGame game = startWith(c.kind, 10, c.system);
    game.enterAbove = c.enterAbove;
    QVGame_newPieceWith(&QV_RULES_036, &game, false);
    EXPECT_EQ(game.y, c.y) << "kind " << int(c.kind) << " system " << int(c.system);
    QVBlocks blocks{};
    QVGame_getPieceBlocks(&blocks, &game, game.queue[0], game.x, QVRow_of(game.y), game.orientation);
    int lowest = 99, highest = -99;
    for (const QVBlock& b : blocks) {
      lowest = std::min(lowest, static_cast<int>(b.row));
      highest = std::max(highest, static_cast<int>(b.row));
    }
    EXPECT_EQ(lowest, c.lowest) << "kind " << int(c.kind);
    EXPECT_EQ(highest, c.highest) << "kind " << int(c.kind);
  }
}

// The Arika T's list asks one cell of the centre column, four rows up, to
// be free; then tries (0,1), (1,1), (-1,1). J and L, from orientation 2,
// ask one cell a row up.
TEST(Rotation036, ArikaCentreColumnCells) {
  struct Case {
    uint8_t kind;
    int orientation;
    bool clockwise;
    std::vector<std::pair<int, int>> blocked;  // offsets from the box
    bool turns;
    int dx, dy;
  };
  const std::vector<Case> cases = {
      {QV_PIECE_T, 0, true, {{1, 4}}, false, 0, 0},
      {QV_PIECE_T, 0, true, {}, true, 0, 1},
      {QV_PIECE_T, 0, true, {{1, 2}}, true, 1, 1},
      {QV_PIECE_T, 0, true, {{1, 2}, {2, 2}}, true, -1, 1},
      {QV_PIECE_T, 0, true, {{1, 3}, {2, 3}, {3, 3}, {0, 3}}, false, 0, 0},
      {QV_PIECE_T, 0, false, {{1, 4}}, false, 0, 0},
      {QV_PIECE_T, 0, false, {{1, 2}}, true, 1, 1},
      {QV_PIECE_J, 2, true, {{1, 1}}, false, 0, 0},
      {QV_PIECE_J, 2, true, {}, true, 0, 0},
      {QV_PIECE_L, 2, false, {{1, 1}}, false, 0, 0},
      // Release 0.41 also asks (1, 2) and (1, 3) of the T; 0.36 asks one cell.
      {QV_PIECE_T, 0, true, {{1, 5}, {1, 6}}, true, 0, 1},
  };
  constexpr int x0 = 4;
  constexpr int y0 = 10;
  for (const Case& c : cases) {
    QVGame game = QVTest041_well(QV_ROTS_ARIKA, c.kind, x0, y0, c.orientation);
    for (auto [dx, dy] : c.blocked) game.cells[y0 + dy][x0 + dx] = 0x80;
    const QVGame before = game;
    EXPECT_EQ(QVGame_turn036(&game, c.clockwise, true), c.turns ? 1 : 0) << "kind " << int(c.kind);
    if (c.turns) {
      EXPECT_EQ(game.x, x0 + c.dx) << "kind " << int(c.kind);
      EXPECT_EQ(QVRow_of(game.y), y0 + c.dy) << "kind " << int(c.kind);
    } else {
      EXPECT_TRUE(game == before) << "a failed turn changes nothing";
    }
  }
}

TEST(Rotation036, TheTwoHundredAndFiftySixthFloorKickIsRefused) {
  // SRS T turning clockwise with its place and (-1,0) blocked: (-1,1) is
  // the only fit, and a floor kick.
  constexpr int x0 = 4;
  constexpr int y0 = 10;
  for (const int used : {0, 254, 255}) {
    QVGame game = QVTest041_well(QV_ROTS_SRS, QV_PIECE_T, x0, y0, 0);
    QVTest041_block(&game, {{x0 + 1, y0 + 1}, {x0, y0 + 1}});
    game.floorKicks = static_cast<uint8_t>(used);
    const int turned = QVGame_turn036(&game, true, false);
    EXPECT_EQ(turned, used < 255 ? 1 : 0) << used << " kicks used";
    if (turned) {
      EXPECT_EQ(game.floorKicks, used + 1);
      EXPECT_EQ(game.y, QVRow_toFixed(y0 + 1)) << "a floor kick leaves the piece at the bottom of its row";
    }
  }
}

// An O piece of the given colour whose bottom-left block is (column, row).
void placeO(QVGame* game, int column, int row) {
  game->cells[row][column] = 0x43;
  game->cells[row + 1][column] = 0x46;
  game->cells[row + 1][column + 1] = 0x4C;
  game->cells[row][column + 1] = 0x49;
}

// A well 10 wide with a check due over rows 0..3: four O pieces make a
// 4x4 area in columns 1..4, and garbage fills the rest of row 0.
QVGame squareAndLine(uint8_t gluing) {
  QVGame game = QVTest041_well(QV_ROTS_SRS, QV_PIECE_T, 4, 10, 0);
  game.gluing = gluing;
  game.state = QV_STATE_CHECK;
  game.checkRows = 0xF;
  game.wellHeight = 20;
  for (int column : {1, 3}) {
    for (int row : {0, 2}) placeO(&game, column, row);
  }
  for (int column = 5; column < 11; ++column) game.cells[0][column] = 0x80;
  return game;
}

TEST(Check036, ASquareAndALineClearInTheSameStep) {
  QVGame game = squareAndLine(QV_GLUE_SQUARE);
  step(&game);
  EXPECT_EQ(game.state, QV_STATE_CLEARING);
  EXPECT_EQ(game.clearedRows, 1u);
  EXPECT_EQ(game.score, 100 + 1000) << "a single and the gold square's cleared row";
  EXPECT_EQ(game.events & QV_EVENT_SQUARE, 0u);
  EXPECT_EQ(game.cells[1][1] >> 4, QV_COLOR_GOLD) << "the square's rows above the line stay gold";

  QVGame off = squareAndLine(QV_GLUE_OFF);
  step(&off);
  EXPECT_EQ(off.score, 100);
  EXPECT_EQ(off.cells[1][1] >> 4, 4) << "no squares when they are off";
}

TEST(Check036, AChecksRunsOnItsFirstStepAndATSpinWithoutLinesLeavesTheCounters) {
  QVGame game = squareAndLine(QV_GLUE_OFF);
  game.cells[0][5] = 0;  // no full row
  game.lastRotation = 1;
  game.timer = 3;        // no countdown in release 0.36's check
  game.entryDelay = 7;
  step(&game);
  EXPECT_EQ(game.state, QV_STATE_ENTRY);
  EXPECT_EQ(game.timer, 7);
  for (uint16_t count : game.clearCounts) EXPECT_EQ(count, 0);
  EXPECT_EQ(game.score, 0);
}

}  // namespace
