// Properties of the piece tables, and the block, collision and landing-row
// queries at their edges.
#include "core/pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/rotation.h"

namespace {

using Cell = std::pair<int, int>;  // (bx, by)

// The count depends on the kind alone, because a block's presence is stored once per kind and not
// per orientation.
int blockCount(int kind) {
  int n = 0;
  for (uint8_t joins : QV_BLOCK_CONNECTIONS[kind]) n += joins != QV_NO_BLOCK;
  return n;
}

// Presence comes from the join table. The position tables cannot tell an absent block from one
// that really sits at (0, 0).
bool present(int kind, int block) { return QV_BLOCK_CONNECTIONS[kind][block] != QV_NO_BLOCK; }

Cell boxCell(int kind, int orientation, int block) {
  return {QV_BLOCK_X[kind][orientation][block], QV_BLOCK_Y[kind][orientation][block]};
}

// Index of the present block of the piece at (bx, by), or -1.
int blockAt(int kind, int orientation, Cell cell) {
  // Absent entries are skipped before their place is compared. They are stored as (0, 0), so they
  // would otherwise be found as a neighbour in the box's lower left corner.
  for (int i = 0; i < 4; ++i) {
    if (present(kind, i) && boxCell(kind, orientation, i) == cell) return i;
  }
  return -1;
}

// One side of a block: the join bit it sets there, the step to the neighbouring cell with y up,
// and the bit the neighbour must carry in return.
struct Side {
  uint8_t bit;
  int dx, dy;
  uint8_t opposite;
};
constexpr Side SIDES[] = {
    {QV_CONNECT_UP, 0, 1, QV_CONNECT_DOWN},
    {QV_CONNECT_RIGHT, 1, 0, QV_CONNECT_LEFT},
    {QV_CONNECT_DOWN, 0, -1, QV_CONNECT_UP},
    {QV_CONNECT_LEFT, -1, 0, QV_CONNECT_RIGHT},
};

class PieceTables : public testing::TestWithParam<int> {};

TEST_P(PieceTables, BlockCountMatchesConnections) {
  const int kind = GetParam();
  // I2 has to be tested first; the two kinds from I3 up, I3 and L3, have three blocks and the
  // seven tetrominoes four.
  const int expected = kind == QV_PIECE_I2 ? 2 : kind >= QV_PIECE_I3 ? 3 : 4;
  EXPECT_EQ(blockCount(kind), expected);
  for (int r = 0; r < 4; ++r) {
    std::vector<Cell> cells;
    for (int i = 0; i < 4; ++i) {
      const Cell c = boxCell(kind, r, i);
      if (!present(kind, i)) {
        // Absent blocks must stay at (0, 0) in all four orientations, so a stray table entry is
        // caught here even though queries skip it.
        EXPECT_EQ(c, Cell(0, 0)) << "absent block " << i << " orientation " << r;
        continue;
      }
      EXPECT_GE(c.first, 0);
      EXPECT_LE(c.first, 3);
      EXPECT_GE(c.second, 0);
      EXPECT_LE(c.second, 3);
      cells.push_back(c);
    }
    // Sorting brings equal cells together, which is what adjacent_find needs to see a duplicate.
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(std::adjacent_find(cells.begin(), cells.end()), cells.end()) << "two blocks share a cell, orientation " << r;
  }
}

// A join bit is set exactly where a block of the same piece is the neighbour,
// and that block joins back.
TEST_P(PieceTables, JoinsPointAtBlocksThatJoinBack) {
  const int kind = GetParam();
  for (int r = 0; r < 4; ++r) {
    for (int i = 0; i < 4; ++i) {
      if (!present(kind, i)) continue;
      // Joins are stored for orientation 0 and turned by r, while the block positions are stored
      // for each orientation. This test is what ties the two forms together.
      const uint8_t joins = QVConnect_rotate(QV_BLOCK_CONNECTIONS[kind][i], r);
      const Cell c = boxCell(kind, r, i);
      for (const Side& side : SIDES) {
        const int neighbour = blockAt(kind, r, {c.first + side.dx, c.second + side.dy});
        SCOPED_TRACE(testing::Message() << "orientation " << r << " block " << i << " side " << int(side.bit));
        // The comparison works both ways: a join with no block beside it fails, and so does a
        // block beside it with no join.
        EXPECT_EQ((joins & side.bit) != 0, neighbour >= 0);
        if (neighbour >= 0) {
          EXPECT_NE(QVConnect_rotate(QV_BLOCK_CONNECTIONS[kind][neighbour], r) & side.opposite, 0);
        }
      }
    }
  }
}

// Orientation r + 1 is orientation r turned a quarter clockwise, block by
// block, so each block keeps its identity (and its joins turn with it).
TEST_P(PieceTables, EachOrientationIsTheLastTurnedClockwise) {
  const int kind = GetParam();
  for (int r = 0; r < 4; ++r) {
    const int next = (r + 1) & 3;
    bool first = true;
    // Turning about the origin moves the piece out of its box, so the result can differ from the
    // table by a translation. The first present block sets that shift and the others must agree
    // with it.
    Cell shift{};
    for (int i = 0; i < 4; ++i) {
      if (!present(kind, i)) continue;
      const Cell c = boxCell(kind, r, i);
      // For example, (0, 2) turns to (2, 0) and (2, 1) turns to (1, -2).
      const Cell turned{c.second, -c.first};  // (x, y) -> (y, -x), y up
      const Cell to = boxCell(kind, next, i);
      const Cell d{to.first - turned.first, to.second - turned.second};
      if (first) shift = d;
      first = false;
      EXPECT_EQ(d, shift) << "orientation " << r << " block " << i;
    }
  }
}

TEST_P(PieceTables, ColourIsAPieceColour) {
  const uint8_t color = QV_PIECE_COLORS[GetParam()];
  // The colour fills the high nibble and leaves the low one clear, because a cell byte carries the
  // join bits there.
  EXPECT_EQ(color & 0xF, 0);
  EXPECT_GE(color >> 4, 1);
  EXPECT_LE(color >> 4, 7);
}

std::string kindName(const testing::TestParamInfo<int>& info) {
  // The parameter is the index, so the names must stand in the order of the kind numbers. They may
  // hold only letters and digits, since they become part of the test names.
  constexpr const char* NAMES[QV_PIECE_KINDS] = {"I", "J", "L", "O", "S", "T", "Z", "I2", "I3", "L3"};
  return NAMES[info.param];
}

INSTANTIATE_TEST_SUITE_P(AllKinds, PieceTables, testing::Range(0, QV_PIECE_KINDS), kindName);

TEST(PieceTables, TCentreStaysInEveryOrientation) {
  // Box cell (1, 2) is the T's pivot: one of its blocks covers it whichever way the piece is
  // turned.
  for (int r = 0; r < 4; ++r) EXPECT_GE(blockAt(QV_PIECE_T, r, {1, 2}), 0) << r;
}

TEST(PieceTables, ConnectRotateTurnsClockwiseAndWraps) {
  struct Case {
    uint8_t mask;
    int r;
    uint8_t expected;
  };
  // The bits run up 1, right 2, down 4, left 8, and a clockwise turn moves each to the next, with
  // left wrapping to up. So 11 (up, right, left) becomes 7 (up, right, down), and a turn by 4
  // changes nothing.
  const Case cases[] = {
      {QV_CONNECT_UP, 1, QV_CONNECT_RIGHT}, {QV_CONNECT_LEFT, 1, QV_CONNECT_UP}, {QV_CONNECT_RIGHT, 2, QV_CONNECT_LEFT},
      {QV_CONNECT_UP, 3, QV_CONNECT_LEFT},  {11, 1, 7},                          {9, 0, 9},
      {6, 4, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(QVConnect_rotate(c.mask, c.r), c.expected) << int(c.mask) << " by " << c.r;
}

TEST(PieceTables, PieceSetsHoldDistinctKinds) {
  const int sizes[] = {7, 6, 2, 1, 10};
  for (int set = 0; set < QV_PIECE_SET_COUNT; ++set) {
    const QVPieceList& list = QV_PIECE_SETS[set];
    // A wrong size ends the test here, since the ranges below are cut by it.
    ASSERT_EQ(list.size, sizes[set]);
    std::vector<uint8_t> kinds(list.kinds.begin(), list.kinds.begin() + list.size);
    for (uint8_t k : kinds) EXPECT_LT(k, QV_PIECE_KINDS);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(std::adjacent_find(kinds.begin(), kinds.end()), kinds.end()) << "set " << set;
  }
  const auto& noI = QV_PIECE_SETS[QV_PIECES_NO_I];
  EXPECT_EQ(std::count(noI.kinds.begin(), noI.kinds.begin() + noI.size, QV_PIECE_I), 0);
}

// ---- Queries -------------------------------------------------------------------

class Well : public testing::Test {
 protected:
  // Column 0 is the left wall and column 11 the right one, so the open columns are 1 to 10. Rows
  // count up from 0 at the floor.
  void SetUp() override {
    game.leftWall = 1;
    game.rightWall = 11;
    game.wellHeight = 20;
  }
  // The arguments are column then row, but the plane is indexed by row first.
  void fill(int column, int row, uint8_t cell = 0x80) { game.cells[row][column] = cell; }
  void fillRow(int row) {
    for (int c = game.leftWall; c < game.rightWall; ++c) fill(c, row);
  }
  // Makes the kind the piece in play, the front of the queue, with its box at the given column and
  // row and no fraction of a row.
  void place(uint8_t kind, int x, int row, int orientation) {
    game.queue[0] = kind;
    game.x = static_cast<int8_t>(x);
    game.y = QVRow_toFixed(row);
    game.orientation = static_cast<uint8_t>(orientation);
  }
  // The fixture is built anew for each test, so cells filled by one test are not seen by the next.
  QVGame game{};
};

TEST(Random, FromSeedZero) {
  QVGame game{};
  // Both results are the new seed shifted right by 17, which leaves 15 bits: 715136305 >> 17 is
  // 5456.
  EXPECT_EQ(QVGame_random(&game), 5456u);
  EXPECT_EQ(game.seed, 715136305u);
  EXPECT_EQ(QVGame_random(&game), 5364u);  // the product wraps modulo 2^32
  EXPECT_EQ(game.seed, 703157902u);
}

TEST(Bits, CountHelpers) {
  // Zero has no lowest set bit; the helper must give the full width, 32, rather than leave the
  // result undefined.
  EXPECT_EQ(QVBits_countTrailingZeros(0), 32);
  EXPECT_EQ(QVBits_countTrailingZeros(0x80000000u), 31);
  EXPECT_EQ(QVBits_countTrailingZeros(0x18u), 3);
  EXPECT_EQ(QVBits_countOnes(0), 0);
  EXPECT_EQ(QVBits_countOnes(0xFFFFFFFFu), 32);
  EXPECT_EQ(QVBits_countOnes(0x80000101u), 3);
}

TEST_F(Well, OccupiedAtTheEdges) {
  struct Case {
    int column, row, expected;
  };
  // Row 23 is the top stored row. Open columns are free from row 24 up, where there is no cell to
  // read, and the floor blocks everything below row 0.
  const Case cases[] = {
      {0, 5, 1},  {1, 5, 0},  {10, 5, 0}, {11, 5, 1}, {-1, 30, 1},  // walls block at any height
      {5, -1, 1}, {5, 0, 0},  {5, 23, 0}, {5, 24, 0}, {5, 100, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(QVGame_isOccupied(&game, c.column, c.row), c.expected) << c.column << "," << c.row;
}

TEST_F(Well, OnlyCellBytesAboveOneBlock) {
  const uint8_t cells[] = {0x01, 0x02, 0x10, 0x1F, 0x70, QV_COLOR_GARBAGE << 4, QV_COLOR_GOLD << 4};
  for (uint8_t cell : cells) {
    fill(5, 5, cell);
    // A byte of 1 counts as open although it is not zero. A colour without joins (0x10) and joins
    // without a colour (0x02) both block.
    EXPECT_EQ(QVGame_isOccupied(&game, 5, 5), cell > 1 ? 1 : 0) << int(cell);
  }
}

TEST_F(Well, ColumnsBeyondThePlaneBlockEvenWithAWideRightWall) {
  game.leftWall = 0;
  game.rightWall = 200;  // a record that failed validation
  // The plane is 12 columns wide, so columns 12 and 150 must block before the cells are indexed,
  // while column 11 is still read from the plane.
  EXPECT_EQ(QVGame_isOccupied(&game, 12, 3), 1);
  EXPECT_EQ(QVGame_isOccupied(&game, 150, 3), 1);
  EXPECT_EQ(QVGame_isOccupied(&game, 11, 3), 0);
}

TEST_F(Well, CollisionAboveTheRowsAndBelowTheFloor) {
  // The queries below take the kind from the queue but the column, row and orientation from their
  // arguments, so the place given here does not affect them.
  place(QV_PIECE_I, 3, 0, 0);  // blocks in row 2
  EXPECT_EQ(QVGame_collides(&game, 3, 22, 0), 0);  // row 24
  EXPECT_EQ(QVGame_collides(&game, 3, 40, 0), 0);
  EXPECT_EQ(QVGame_collides(&game, 3, -3, 0), 1);  // row -1
  EXPECT_EQ(QVGame_collides(&game, 3, -2, 0), 0);  // row 0
  EXPECT_EQ(QVGame_collides(&game, 0, 5, 0), 1);   // column 0 left of the wall
  EXPECT_EQ(QVGame_collides(&game, 8, 5, 0), 1);   // column 11 at the right wall
  EXPECT_EQ(QVGame_collides(&game, 7, 5, 0), 0);
  fill(5, 7);
  EXPECT_EQ(QVGame_collides(&game, 3, 5, 0), 1);
  EXPECT_EQ(QVGame_collides(&game, 3, 5, 1), 1);  // the vertical I covers column 5 rows 5..8
  EXPECT_EQ(QVGame_collides(&game, 3, 5, 3), 0);  // column 4
}

TEST_F(Well, TwoBlockPieceIgnoresItsAbsentBlocks) {
  place(QV_PIECE_I2, 0, 3, 0);  // present blocks at columns 1 and 2, row 5
  EXPECT_EQ(QVGame_collides(&game, 0, 3, 0), 0);  // absent block 0 would sit on the wall column
  // One column to the right the two blocks take columns 2 and 3 of row 5, so a present block does
  // hit this cell.
  fill(3, 5);
  EXPECT_EQ(QVGame_collides(&game, 1, 3, 0), 1);
}

TEST_F(Well, BlocksCarryColourAndTurnedJoins) {
  QVBlocks blocks{};
  QVGame_getPieceBlocks(&blocks, &game, QV_PIECE_T, 3, 10, 1);
  // Box cell (1, 3) with the box at column 3, row 10 gives (4, 13). The high nibble 6 is the T's
  // colour and the low one its turned joins: 0x67 is the centre, joined up, right and down (1 + 2
  // + 4).
  const QVBlock expected[] = {{4, 13, 0x64}, {4, 12, 0x67}, {4, 11, 0x61}, {5, 12, 0x68}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(blocks[i].column, expected[i].column) << i;
    EXPECT_EQ(blocks[i].row, expected[i].row) << i;
    EXPECT_EQ(blocks[i].cell, expected[i].cell) << i;
  }
}

TEST_F(Well, AbsentBlocksKeepTheirEntries) {
  QVBlocks blocks;
  // The markers show which fields are written. An absent block gets cell 0 while its column and
  // row stay stale, so callers must test the cell before using the place.
  for (QVBlock& b : blocks) b = {99, 98, 0x55};
  QVGame_getPieceBlocks(&blocks, &game, QV_PIECE_L3, 0, 0, 2);
  EXPECT_EQ(blocks[2].cell, 0);
  EXPECT_EQ(blocks[2].column, 99);
  EXPECT_EQ(blocks[2].row, 98);
  EXPECT_NE(blocks[0].cell, 0);
}

TEST_F(Well, EmptyMarkerAndUnknownKindsHaveNoBlocks) {
  // 0x0A is the first number past the ten kinds, and 0x3F has the low nibble 15. Neither may be
  // used to index the piece tables.
  for (uint8_t piece : {QV_EMPTY_PIECE, uint8_t{0x0A}, uint8_t{0x3F}}) {
    QVBlocks blocks;
    // The old cell value must be cleared as well, or a reused array would still show the blocks of
    // an earlier piece.
    for (QVBlock& b : blocks) b = {1, 1, 0x55};
    QVGame_getPieceBlocks(&blocks, &game, piece, 3, 3, 0);
    for (const QVBlock& b : blocks) EXPECT_EQ(b.cell, 0) << int(piece);
  }
}

TEST_F(Well, PieceByteUsesItsLowNibble) {
  QVBlocks plain{}, tagged{};
  QVGame_getPieceBlocks(&plain, &game, QV_PIECE_S, 3, 3, 1);
  // The tag in the high nibble must change neither the shape nor the colour.
  QVGame_getPieceBlocks(&tagged, &game, 0x40 | QV_PIECE_S, 3, 3, 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(plain[i].column, tagged[i].column);
    EXPECT_EQ(plain[i].row, tagged[i].row);
    EXPECT_EQ(plain[i].cell, tagged[i].cell);
  }
}

// The preview form: as the piece enters, relative to where the I enters.
TEST_F(Well, PreviewOrientationUsesTheEntryPlace) {
  // dx and dy are the kind's entry offset less the I's, and orientation is the one the kind enters
  // in.
  struct Case {
    uint8_t system, kind;
    int dx, dy, orientation;
  };
  const Case cases[] = {
      {QV_ROTS_SEGA, QV_PIECE_J, 0, 1, 2},   // J (0,1), I (0,0)
      {QV_ROTS_SRS, QV_PIECE_J, 0, 0, 0},    //
      {QV_ROTS_TENGEN, QV_PIECE_J, 0, 1, 2}, // J (1,1), I (1,0)
      {QV_ROTS_TENGEN, QV_PIECE_O, -1, 0, 0},
      {QV_ROTS_NES, QV_PIECE_S, 1, 0, 0},
      {QV_ROTS_SEGA, QV_PIECE_L3, 0, 0, 2},
  };
  for (const Case& c : cases) {
    game.rotationSystem = c.system;
    // Every orientation above 3 tried here must mean the preview, not a turn taken modulo 4: 4
    // would then be 0, and 7 and 255 would be 3.
    for (int previewOrientation : {4, 7, 255}) {
      QVBlocks preview{}, direct{};
      QVGame_getPieceBlocks(&preview, &game, c.kind, 3, 10, previewOrientation);
      QVGame_getPieceBlocks(&direct, &game, c.kind, 3 + c.dx, 10 + c.dy, c.orientation);
      for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "system " << int(c.system) << " kind " << int(c.kind) << " block " << i);
        EXPECT_EQ(preview[i].cell, direct[i].cell);
        // The place of an absent block carries no meaning, so it is not compared.
        if (direct[i].cell == 0) continue;
        EXPECT_EQ(preview[i].column, direct[i].column);
        EXPECT_EQ(preview[i].row, direct[i].row);
      }
    }
  }
}

// Column 5 rows 0..3 is a hole covered by an overhang in row 4; the rest of
// the well is filled up to row 4.
class Overhang : public Well {
 protected:
  void SetUp() override {
    Well::SetUp();
    for (int r = 0; r <= 4; ++r) fillRow(r);
    // The hole is four cells deep, just enough for a vertical I.
    for (int r = 0; r <= 3; ++r) game.cells[r][5] = 0;
    place(QV_PIECE_I, 3, 15, 1);  // vertical I in column 5
  }
};

TEST_F(Overhang, DeepDropReachesTheCoveredHole) {
  game.deepDrop = 1;
  QVGame_updateLandingRow(&game);
  EXPECT_EQ(game.landingRow, 0);
}

TEST_F(Overhang, PlainDropStopsAboveTheOverhang) {
  game.deepDrop = 0;
  QVGame_updateLandingRow(&game);
  EXPECT_EQ(game.landingRow, 5);
}

TEST_F(Overhang, PlainDropDoesNotTestTheStartRow) {
  game.deepDrop = 0;
  game.y = QVRow_toFixed(1);  // overlapping the overhang, free one row lower
  QVGame_updateLandingRow(&game);
  EXPECT_EQ(game.landingRow, 0);
}

TEST_F(Overhang, DeepDropScanStopsAtTheStartRow) {
  game.deepDrop = 1;
  game.y = QVRow_toFixed(-1);  // scan from -2 stops below the start row
  QVGame_updateLandingRow(&game);
  EXPECT_EQ(game.landingRow, -1);
}

TEST_F(Well, DeepDropInAFullWellEndsWhereTheScanEnds) {
  for (int r = 0; r < QV_WELL_ROWS; ++r) fillRow(r);
  game.deepDrop = 1;
  place(QV_PIECE_I, 3, 10, 1);  // vertical: collides up to box row 23
  QVGame_updateLandingRow(&game);
  EXPECT_EQ(game.landingRow, 10);
  place(QV_PIECE_I, 3, 30, 1);
  QVGame_updateLandingRow(&game);
  // Up to box row 23 the lowest block still hits a filled row. From a start at row 30 the scan
  // gets as far as 24, the first box row clear of the stored rows.
  EXPECT_EQ(game.landingRow, 24);
}

TEST_F(Well, LandingRowOfNoPieceStaysAsItWas) {
  place(QV_EMPTY_PIECE, 3, 10, 0);
  // 7 differs from the start row 10 and from any floor position, so a changed value would show.
  game.landingRow = 7;
  for (uint8_t deep : {uint8_t{0}, uint8_t{1}}) {
    game.deepDrop = deep;
    QVGame_updateLandingRow(&game);  // must not search forever for a floor
    EXPECT_EQ(game.landingRow, 7);
  }
}

TEST_F(Well, LandingRowWithAPieceByteTag) {
  place(0x30 | QV_PIECE_O, 3, 10, 0);  // the O, by its low nibble
  QVGame_updateLandingRow(&game);
  // The landing row is that of the box, not of the lowest block. The O's lower blocks sit in box
  // row 2, so on an empty floor the box ends at -2.
  EXPECT_EQ(game.landingRow, -2);
}

}  // namespace
