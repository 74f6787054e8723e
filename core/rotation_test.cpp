// Rotation systems: table properties, the kick order of each system, the
// floor-kick and centre-column rules, and the lock-delay update they share.
#include "core/rotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/pieces.h"
#include "core/step.h"

namespace {

using Offset = std::pair<int, int>;  // (dx, dy), dy up

// Only the sign of a direction counts: the helpers below test it with direction < 0.
constexpr int CCW = -1;
constexpr int CW = 1;
// Start far enough from walls and floor that the offsets used in these tests, -2 to 2 both ways,
// stay inside an empty well: a four-column box then spans columns 2 to 9, between leftWall 1 and
// rightWall 11.
constexpr int X0 = 4;
constexpr int Y0 = 8;
// Neither 0 nor 0xFFFF, so a kept fraction can be told from the one a floor kick sets (0) and the
// one a downward kick sets (0xFFFF).
constexpr uint32_t FRACTION = 0x1234;

// ---- Table properties ------------------------------------------------------------

TEST(RotationTables, IndexesNameExistingTablesAndOHasNone) {
  for (int s = 0; s < QV_ROTS_COUNT; ++s) {
    const QVRotationSystem& system = QV_ROTATION_SYSTEMS[s];
    // A system without tables may leave the pointer null, but a non-zero count needs a real array,
    // because the indexes below are checked against the count alone.
    EXPECT_TRUE(system.kickTableCount == 0 || system.kickTables != nullptr) << s;
    for (int kind = 0; kind < QV_PIECE_KINDS; ++kind) {
      for (int8_t index : {system.ccwTable[kind], system.cwTable[kind]}) {
        // Only the upper bound is checked here: a negative index is legal and means a single test
        // in place.
        EXPECT_LT(index, system.kickTableCount) << "system " << s << " kind " << kind;
        if (kind == QV_PIECE_O) {
          EXPECT_LT(index, 0) << "system " << s;
        }
      }
    }
  }
}

// The first test of a row fixes the base row, so it must be an offset.
TEST(RotationTables, RowsStartWithAnOffsetAndOnlyArikaTestsTheCentre) {
  for (int s = 0; s < QV_ROTS_COUNT; ++s) {
    const QVRotationSystem& system = QV_ROTATION_SYSTEMS[s];
    for (int t = 0; t < system.kickTableCount; ++t) {
      for (int row = 0; row < 4; ++row) {
        const auto& tests = system.kickTables[t][row];
        SCOPED_TRACE(testing::Message() << "system " << s << " table " << t << " row " << row);
        EXPECT_NE(tests[0], QV_KICK_END);
        EXPECT_NE(tests[0], QV_KICK_CENTER);
        // A row with all five tests used has no end byte, so the loop needs the bound of 5 as well
        // as the marker.
        for (int i = 1; i < 5 && tests[i] != QV_KICK_END; ++i) {
          if (tests[i] == QV_KICK_CENTER) {
            EXPECT_EQ(s, QV_ROTS_ARIKA);
          }
        }
      }
    }
  }
}

TEST(RotationTables, AltBlocks) {
  // One value per system in index order, the same order as SYSTEM_NAMES: 0 for SRS, OstM4 and
  // Climbing, 1 for the five between SRS and OstM4.
  const uint8_t expected[QV_ROTS_COUNT] = {0, 1, 1, 1, 1, 1, 0, 0};
  for (int s = 0; s < QV_ROTS_COUNT; ++s) EXPECT_EQ(QV_ROTATION_SYSTEMS[s].altBlocks, expected[s]) << s;
}

// From column 4 and box row wellHeight - 2 of a 10-wide, 20-high well, with
// no wall adjustment: every piece lies inside the columns, its lowest block
// just above the ceiling.
TEST(RotationTables, EntryPlacesLieInsideTheWellJustAboveTheCeiling) {
  QVGame game{};
  game.leftWall = 1;
  game.rightWall = 11;
  game.wellHeight = 20;
  for (int s = 0; s < QV_ROTS_COUNT; ++s) {
    const QVRotationSystem& system = QV_ROTATION_SYSTEMS[s];
    for (int kind = 0; kind < QV_PIECE_KINDS; ++kind) {
      SCOPED_TRACE(testing::Message() << "system " << s << " kind " << kind);
      const uint8_t offset = system.entryOffset[kind];
      const int orientation = system.entryOrientation[kind];
      // An assertion that stops the test, because the orientation is handed to
      // QVGame_getPieceBlocks next and must be 0 to 3.
      ASSERT_LE(orientation, 3);
      QVBlocks blocks{};
      // The box starts at row 20 - 2 = 18 plus dy. With dy 0, a piece whose lowest cells are in
      // box row 2 has them in row 20, the first row above a well whose rows run from 0 to 19; a
      // piece reaching down to box row 1 needs dy 1 to end up there too.
      QVGame_getPieceBlocks(&blocks, &game, static_cast<uint8_t>(kind), 4 + QVNibble_low(offset),
                            game.wellHeight - 2 + QVNibble_high(offset), orientation);
      // Starts above the rows in use, so a piece that yields no blocks leaves 99 and fails the
      // comparison below instead of passing unnoticed.
      int lowest = 99;
      for (const QVBlock& b : blocks) {
        // An entry with cell 0 is not part of the piece, so its column and row must not take part
        // in the checks.
        if (b.cell == 0) continue;
        EXPECT_GE(b.column, game.leftWall);
        EXPECT_LT(b.column, game.rightWall);
        lowest = std::min<int>(lowest, b.row);
      }
      EXPECT_EQ(lowest, game.wellHeight);
    }
  }
}

TEST(RotationTables, NibblesAreSignExtended) {
  // make(-2, 1) packs to 0x1E. The low nibble is shifted up to 0xE0, which is -32 as a signed
  // byte, and shifted back down to -2; without the signed step it would read as 14.
  EXPECT_EQ(QVNibble_low(QVOffset_make(-2, 1)), -2);
  EXPECT_EQ(QVNibble_high(QVOffset_make(-2, 1)), 1);
  EXPECT_EQ(QVNibble_low(QVOffset_make(1, -2)), 1);
  EXPECT_EQ(QVNibble_high(QVOffset_make(1, -2)), -2);
  // 0x8F is also QV_KICK_END, and it decodes to a plausible-looking (-1, -8). A reader of a kick
  // row therefore has to compare the whole byte with the marker before splitting it into nibbles.
  EXPECT_EQ(QVNibble_low(0x8F), -1);
  EXPECT_EQ(QVNibble_high(0x8F), -8);
  EXPECT_EQ(QVNibble_low(0x77), 7);
}

// ---- Rotating ----------------------------------------------------------------------

class Rotate : public testing::Test {
 protected:
  // Gives tests that don't call start themselves an SRS T in orientation 0; the others call start
  // again and so discard this state.
  void SetUp() override { start(QV_ROTS_SRS, QV_PIECE_T, 0); }

  // The piece at (X0, Y0 + FRACTION) in `from` in an empty 10-wide well.
  void start(uint8_t system, uint8_t kind, int from) {
    // Clearing the whole game also drops the filled cells, the events and the floor kick count, so
    // a test can call start repeatedly in a loop and each round is independent. Anything set up on
    // the board must come after it.
    game = QVGame{};
    game.leftWall = 1;
    game.rightWall = 11;
    game.wellHeight = 20;
    game.rotationSystem = system;
    game.queue[0] = kind;
    game.x = X0;
    // The low 16 bits of y are the fraction within the row. The starting value is 0x00081234: row
    // 8, fraction 0x1234.
    game.y = static_cast<int32_t>(static_cast<uint32_t>(QVRow_toFixed(Y0)) | FRACTION);
    game.orientation = static_cast<uint8_t>(from);
    // Keeps the floor kick limit out of the way; tests about the limit overwrite it after start.
    game.floorKickLimit = QV_FLOOR_KICKS_UNLIMITED;
    game.state = QV_STATE_FALLING;
  }

  // One quarter turn as the step asks for it.
  int turn(int direction, bool allTests = true) {
    const QVRotationSystem* system = QVGame_getRotationSystem(&game);
    // The kind is the low four bits of the queue entry, which is what the system's tables are
    // indexed by.
    const int kind = game.queue[0] & 0xF;
    // Adding 3 modulo 4 is one step back without going negative: from orientation 0 it gives 3.
    // The target and the table must belong to the same direction, since a kind may have different
    // tables for the two.
    if (direction < 0) return QVGame_rotate(&game, (game.orientation + 3) & 3, system->ccwTable[kind], allTests);
    return QVGame_rotate(&game, (game.orientation + 1) & 3, system->cwTable[kind], allTests);
  }

  // Returns well coordinates as (column, row). They are measured from the start place X0, Y0 and
  // not from the piece's present position, so offsets mean the same before and after a turn.
  std::vector<Offset> cellsAt(Offset offset, int orientation) const {
    QVBlocks blocks{};
    QVGame_getPieceBlocks(&blocks, &game, game.queue[0], X0 + offset.first, Y0 + offset.second, orientation);
    std::vector<Offset> cells;
    for (const QVBlock& b : blocks) {
      if (b.cell != 0) cells.push_back({b.column, b.row});
    }
    return cells;
  }

  // Fills every cell the piece would cover at the `blocked` offsets and
  // not at the `kept` ones.
  void block(const std::vector<Offset>& blocked, const std::vector<Offset>& kept, int orientation) {
    // The order matters where places overlap: the kept cells are cleared last, so they win. A
    // blocked place stays blocked only if it has at least one cell outside every kept place.
    // Clearing also removes anything filled there earlier.
    for (const Offset& o : blocked) {
      for (const Offset& c : cellsAt(o, orientation)) game.cells[c.second][c.first] = 0x80;
    }
    for (const Offset& o : kept) {
      for (const Offset& c : cellsAt(o, orientation)) game.cells[c.second][c.first] = 0;
    }
  }

  // Blocks each of tests 0..k-1 by one cell that test k does not cover,
  // sparing the later tests where it can (the nearest first), so that a
  // later test tried too early would succeed and show.
  void blockBefore(const std::vector<Offset>& tests, size_t k, int orientation) {
    // Works through the earlier tests in order and adds at most one cell for each. Cells of test
    // k's own place are excluded from the choice, so that place stays free whatever gets filled.
    const std::vector<Offset> kept = cellsAt(tests[k], orientation);
    for (size_t j = 0; j < k; ++j) {
      // One filled cell often blocks several overlapping places. Adding another for a place that
      // already collides would only risk blocking a later test needlessly.
      if (QVGame_collides(&game, X0 + tests[j].first, Y0 + tests[j].second, orientation)) continue;
      const Offset* best = nullptr;
      uint32_t bestCost = UINT32_MAX;
      const std::vector<Offset> cells = cellsAt(tests[j], orientation);
      for (const Offset& cell : cells) {
        if (std::find(kept.begin(), kept.end(), cell) != kept.end()) continue;
        uint32_t cost = 0;
        for (size_t m = k + 1; m < tests.size(); ++m) {
          const std::vector<Offset> other = cellsAt(tests[m], orientation);
          // Each later test has its own bit, the nearest the heaviest: 8 for test k+1, then 4, 2
          // and 1. As 8 is more than 4 + 2 + 1, sparing the nearest test outweighs sparing all the
          // others together. With k = 2 in a row of five, a cell shared with tests 3 and 4 costs 8
          // + 4 = 12. A row has at most five tests, so the shift stays within 4.
          if (std::find(other.begin(), other.end(), cell) != other.end()) cost |= 0x10u >> (m - k);
        }
        // The strict comparison keeps the first of several equally cheap cells, which makes the
        // board the same on every run. The pointer refers into the vector declared above, which
        // outlives its use in fill.
        if (cost < bestCost) {
          best = &cell;
          bestCost = cost;
        }
      }
      // Fails when test j's place lies wholly within test k's, in which case no board can block
      // one and leave the other free. The assertion returns from this helper, which is why the
      // helper must return void.
      ASSERT_NE(best, nullptr) << "test " << j << " covers no cell that test " << k << " leaves free";
      fill(best->first, best->second);
    }
  }

  // Takes column first, while the board is indexed by row first.
  void fill(int column, int row) { game.cells[row][column] = 0x80; }

  // The offset is counted from the start place, not from the row of the first test, so a listed
  // kick offset can be passed as it stands.
  void expectAt(Offset offset, uint32_t fraction) const {
    EXPECT_EQ(game.x, X0 + offset.first);
    EXPECT_EQ(QVRow_of(game.y), Y0 + offset.second);
    EXPECT_EQ(static_cast<uint32_t>(game.y) & 0xFFFF, fraction);
  }

  // Besides position and orientation this checks the fraction and the event bit, since a refused
  // turn must leave the sub-row position alone and must not announce a rotation.
  void expectUnmoved(int orientation) const {
    EXPECT_EQ(game.orientation, orientation);
    EXPECT_EQ(game.x, X0);
    EXPECT_EQ(QVRow_of(game.y), Y0);
    EXPECT_EQ(static_cast<uint32_t>(game.y) & 0xFFFF, FRACTION);
    EXPECT_EQ(game.events & QV_EVENT_ROTATE, 0u);
  }

  QVGame game{};
};

// One row of one kick table, reached by turning `kind` from `from` in `direction`. The list must
// not be empty, because its first entry sets the base row. A centre test has no offset and cannot
// be listed here.
struct KickCase {
  uint8_t system;
  uint8_t kind;
  int from;
  int direction;
  std::vector<Offset> tests;  // the row's offsets in order; {(0,0)} for no table
};

// Uses WithParamInterface rather than TestWithParam because Rotate already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class Kicks : public Rotate, public testing::WithParamInterface<KickCase> {};

// For each test k of the row: with the places of tests 0..k-1 blocked and
// that of test k free, the turn lands at test k, with the fraction rule of
// its row against the first test's; on a first step it fails unless k is 0.
// With every place blocked the turn fails and changes nothing.
TEST_P(Kicks, TriesTheRowInOrder) {
  const KickCase& c = GetParam();
  // Worked out here rather than read back from the game, so the orientation check does not depend
  // on the code under test.
  const int target = (c.from + (c.direction < 0 ? 3 : 1)) & 3;
  const int firstDy = c.tests[0].second;
  for (size_t k = 0; k < c.tests.size(); ++k) {
    for (bool allTests : {true, false}) {
      SCOPED_TRACE(testing::Message() << "test " << k << (allTests ? "" : " on a first step"));
      start(c.system, c.kind, c.from);
      blockBefore(c.tests, k, target);
      // The first test is blocked and a first step may not go on to test k, although its place is
      // free. The turn has to fail.
      if (!allTests && k > 0) {
        EXPECT_EQ(turn(c.direction, false), 0);
        expectUnmoved(c.from);
        continue;
      }
      ASSERT_EQ(turn(c.direction, allTests), 1);
      EXPECT_EQ(game.orientation, target);
      const int dy = c.tests[k].second;
      // The comparison is with the first test's dy, not with 0. In SRS_T_TO_1 the base is 0, so
      // (-1,1) gives fraction 0 and (0,-2) gives 0xFFFF. In a row that starts with (0,-1), landing
      // there keeps the fraction, while (0,0) counts as a floor kick.
      expectAt(c.tests[k], dy > firstDy ? 0 : dy < firstDy ? 0xFFFF : FRACTION);
      // A floor kick counts once however far it rises: (0,2) adds 1 just as (0,1) does.
      EXPECT_EQ(game.floorKicks, dy > firstDy ? 1 : 0);
      EXPECT_NE(game.events & QV_EVENT_ROTATE, 0u);
    }
  }
  start(c.system, c.kind, c.from);
  // With no kept places every listed cell stays filled, so no test in the row can succeed.
  block(c.tests, {}, target);
  EXPECT_EQ(turn(c.direction), 0);
  expectUnmoved(c.from);
  EXPECT_EQ(game.floorKicks, 0);
}

const std::vector<Offset> SRS_T_TO_1 = {{0, 0}, {-1, 0}, {-1, 1}, {0, -2}, {-1, -2}};
const std::vector<Offset> SRS_I_TO_3 = {{0, 0}, {-1, 0}, {2, 0}, {2, -1}, {-1, 2}};
const std::vector<Offset> OST_ROW = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}};
const std::vector<Offset> IN_PLACE = {{0, 0}};

// Indexed by the system's number, so the order must follow the QV_ROTS_ values. KIND_NAMES follows
// the QV_PIECE_ values in the same way and goes into test names, where GoogleTest accepts only
// letters, digits and underscores.
constexpr const char* SYSTEM_NAMES[QV_ROTS_COUNT] = {"SRS", "Sega", "Arika", "Tengen",
                                                      "NES", "GameBoy", "OstM4", "Climbing"};
constexpr const char* KIND_NAMES[QV_PIECE_KINDS] = {"I", "J", "L", "O", "S", "T", "Z", "I2", "I3", "L3"};

const char* turnName(int direction) { return direction < 0 ? "ccw" : "cw"; }

// GoogleTest finds this by argument-dependent lookup, so it must stay in KickCase's namespace.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const KickCase& c, std::ostream* os) {
  *os << SYSTEM_NAMES[c.system] << " " << KIND_NAMES[c.kind] << " from " << c.from << " " << turnName(c.direction)
      << ", tests";
  for (const Offset& test : c.tests) *os << " (" << test.first << "," << test.second << ")";
}

// The system is in the instantiation's name: piece, orientation and turn.
std::string kickName(const testing::TestParamInfo<KickCase>& info) {
  // Names must be unique within an instantiation. Kind, starting orientation and direction are
  // enough as long as each suite holds one system and lists no turn twice.
  const KickCase& c = info.param;
  return std::string(KIND_NAMES[c.kind]) + "_from_" + std::to_string(c.from) + "_" + turnName(c.direction);
}

// Every row of the four SRS tables.
INSTANTIATE_TEST_SUITE_P(
    Srs, Kicks,
    testing::Values(KickCase{QV_ROTS_SRS, QV_PIECE_T, 0, CW, SRS_T_TO_1},
                    KickCase{QV_ROTS_SRS, QV_PIECE_T, 1, CW, {{0, 0}, {1, 0}, {1, -1}, {0, 2}, {1, 2}}},
                    KickCase{QV_ROTS_SRS, QV_PIECE_T, 1, CCW, {{0, 0}, {1, 0}, {1, -1}, {0, 2}, {1, 2}}},
                    KickCase{QV_ROTS_SRS, QV_PIECE_T, 2, CCW, {{0, 0}, {-1, 0}, {-1, 1}, {0, -2}, {-1, -2}}},
                    KickCase{QV_ROTS_SRS, QV_PIECE_I, 1, CCW, {{0, 0}, {-1, 0}, {2, 0}, {-1, -2}, {2, 1}}},
                    KickCase{QV_ROTS_SRS, QV_PIECE_I, 2, CCW, {{0, 0}, {1, 0}, {-2, 0}, {1, -1}, {-2, 1}}},
                    KickCase{QV_ROTS_SRS, QV_PIECE_I, 0, CW, {{0, 0}, {1, 0}, {-2, 0}, {-2, -1}, {1, 2}}},
                    KickCase{QV_ROTS_SRS, QV_PIECE_I, 2, CW, {{0, 0}, {-1, 0}, {2, 0}, {-1, -1}, {2, 1}}},
                    KickCase{QV_ROTS_SRS, QV_PIECE_J, 3, CCW, {{0, 0}, {-1, 0}, {-1, -1}, {0, 2}, {-1, 2}}},
                    KickCase{QV_ROTS_SRS, QV_PIECE_Z, 3, CW, {{0, 0}, {-1, 0}, {-1, -1}, {0, 2}, {-1, 2}}},
                    KickCase{QV_ROTS_SRS, QV_PIECE_S, 0, CCW, {{0, 0}, {1, 0}, {1, 1}, {0, -2}, {1, -2}}},
                    KickCase{QV_ROTS_SRS, QV_PIECE_I, 0, CCW, SRS_I_TO_3},
                    KickCase{QV_ROTS_SRS, QV_PIECE_I, 1, CW, {{0, 0}, {-1, 0}, {2, 0}, {2, -1}, {-1, 2}}},
                    KickCase{QV_ROTS_SRS, QV_PIECE_I, 3, CCW, {{0, 0}, {1, 0}, {-2, 0}, {-2, -1}, {1, 2}}},
                    KickCase{QV_ROTS_SRS, QV_PIECE_I, 3, CW, {{0, 0}, {1, 0}, {-2, 0}, {1, -2}, {-2, 1}}},
                    KickCase{QV_ROTS_SRS, QV_PIECE_I3, 2, CW, {{0, 0}, {1, 0}, {1, 1}, {0, -2}, {1, -2}}},
                    KickCase{QV_ROTS_SRS, QV_PIECE_O, 0, CW, IN_PLACE},
                    KickCase{QV_ROTS_SRS, QV_PIECE_I2, 1, CCW, IN_PLACE},
                    KickCase{QV_ROTS_SRS, QV_PIECE_L3, 2, CW, IN_PLACE}),
    kickName);

// Every row here is a single offset, often not (0,0). Such an offset is the base row itself, so
// even (0,1) or (0,-1) keeps the fraction and is no floor kick. The I's (1,0) from 0 into 3 is
// undone by (-1,0) on the way back.
INSTANTIATE_TEST_SUITE_P(Sega, Kicks,
                         testing::Values(KickCase{QV_ROTS_SEGA, QV_PIECE_I, 0, CCW, {{1, 0}}},
                                         KickCase{QV_ROTS_SEGA, QV_PIECE_I, 3, CW, {{-1, 0}}},
                                         KickCase{QV_ROTS_SEGA, QV_PIECE_J, 2, CCW, {{0, 0}}},
                                         KickCase{QV_ROTS_SEGA, QV_PIECE_L, 0, CW, {{0, 1}}},
                                         KickCase{QV_ROTS_SEGA, QV_PIECE_L, 2, CW, {{0, 0}}},
                                         KickCase{QV_ROTS_SEGA, QV_PIECE_S, 2, CCW, {{-1, 0}}},
                                         KickCase{QV_ROTS_SEGA, QV_PIECE_S, 1, CW, {{1, 0}}},
                                         KickCase{QV_ROTS_SEGA, QV_PIECE_S, 2, CW, {{0, 0}}},
                                         KickCase{QV_ROTS_SEGA, QV_PIECE_T, 3, CW, {{0, -1}}},
                                         KickCase{QV_ROTS_SEGA, QV_PIECE_Z, 0, CCW, {{1, 1}}},
                                         KickCase{QV_ROTS_SEGA, QV_PIECE_Z, 2, CW, {{1, 0}}},
                                         KickCase{QV_ROTS_SEGA, QV_PIECE_I2, 1, CW, {{0, 1}}},
                                         KickCase{QV_ROTS_SEGA, QV_PIECE_I3, 0, CW, IN_PLACE},
                                         KickCase{QV_ROTS_SEGA, QV_PIECE_L3, 2, CCW, IN_PLACE}),
    kickName);

// Several rows begin away from (0,0). The T's turn from 1 into 0 starts at (0,-1), so its last
// test (0,0) is a floor kick although the piece's row does not change. The J from 2 into 1 and the
// T from 0 into 1 include a centre test and have their own tests further down.
INSTANTIATE_TEST_SUITE_P(
    Arika, Kicks,
    testing::Values(KickCase{QV_ROTS_ARIKA, QV_PIECE_I, 0, CCW, {{1, 0}, {1, 1}, {1, 2}}},
                    KickCase{QV_ROTS_ARIKA, QV_PIECE_I, 1, CW, {{0, 1}}},
                    KickCase{QV_ROTS_ARIKA, QV_PIECE_I2, 2, CW, {{1, -1}, {1, 0}, {1, 1}}},
                    KickCase{QV_ROTS_ARIKA, QV_PIECE_S, 1, CCW, {{1, -1}, {2, -1}, {0, -1}}},
                    KickCase{QV_ROTS_ARIKA, QV_PIECE_Z, 0, CW, {{0, 1}, {1, 1}, {-1, 1}}},
                    KickCase{QV_ROTS_ARIKA, QV_PIECE_Z, 3, CCW, {{-1, 0}, {0, 0}, {-2, 0}}},
                    KickCase{QV_ROTS_ARIKA, QV_PIECE_L, 1, CW, {{0, 0}, {1, 0}, {-1, 0}}},
                    KickCase{QV_ROTS_ARIKA, QV_PIECE_T, 1, CCW, {{0, -1}, {1, -1}, {-1, -1}, {0, 0}}},
                    KickCase{QV_ROTS_ARIKA, QV_PIECE_T, 3, CW, {{0, -1}, {1, -1}, {-1, -1}, {0, 0}}},
                    KickCase{QV_ROTS_ARIKA, QV_PIECE_J, 1, CCW, {{0, -1}, {1, -1}, {-1, -1}}}),
    kickName);

// In each two-test row the second place is one column left of the first and in the same row, so
// neither changes the fraction or counts as a floor kick, whatever the shared dy is.
INSTANTIATE_TEST_SUITE_P(Tengen, Kicks,
                         testing::Values(KickCase{QV_ROTS_TENGEN, QV_PIECE_I, 0, CW, {{-1, -1}, {-2, -1}}},
                                         KickCase{QV_ROTS_TENGEN, QV_PIECE_I, 1, CCW, {{1, 1}, {0, 1}}},
                                         KickCase{QV_ROTS_TENGEN, QV_PIECE_I2, 3, CCW, {{0, 2}, {-1, 2}}},
                                         KickCase{QV_ROTS_TENGEN, QV_PIECE_J, 0, CCW, {{0, 0}, {-1, 0}}},
                                         KickCase{QV_ROTS_TENGEN, QV_PIECE_T, 1, CW, {{1, 1}, {0, 1}}},
                                         KickCase{QV_ROTS_TENGEN, QV_PIECE_S, 3, CW, {{0, 0}, {-1, 0}}},
                                         KickCase{QV_ROTS_TENGEN, QV_PIECE_I3, 0, CW, {{-1, -1}, {-2, -1}}},
                                         KickCase{QV_ROTS_TENGEN, QV_PIECE_I3, 1, CCW, {{0, 1}, {-1, 1}}},
                                         KickCase{QV_ROTS_TENGEN, QV_PIECE_L3, 0, CW, {{-1, 0}, {-2, 0}}},
                                         KickCase{QV_ROTS_TENGEN, QV_PIECE_L3, 1, CCW, {{0, 0}, {-1, 0}}},
                                         KickCase{QV_ROTS_TENGEN, QV_PIECE_O, 0, CCW, IN_PLACE}),
    kickName);

INSTANTIATE_TEST_SUITE_P(Nes, Kicks,
                         testing::Values(KickCase{QV_ROTS_NES, QV_PIECE_I, 0, CW, {{0, 1}}},
                                         KickCase{QV_ROTS_NES, QV_PIECE_I, 1, CCW, {{0, -1}}},
                                         KickCase{QV_ROTS_NES, QV_PIECE_Z, 0, CCW, {{1, 1}}},
                                         KickCase{QV_ROTS_NES, QV_PIECE_S, 2, CW, {{1, 0}}},
                                         KickCase{QV_ROTS_NES, QV_PIECE_I2, 0, CW, {{0, 1}}},
                                         KickCase{QV_ROTS_NES, QV_PIECE_J, 0, CW, IN_PLACE},
                                         KickCase{QV_ROTS_NES, QV_PIECE_T, 2, CCW, IN_PLACE}),
    kickName);

INSTANTIATE_TEST_SUITE_P(GameBoy, Kicks,
                         testing::Values(KickCase{QV_ROTS_GAME_BOY, QV_PIECE_I, 0, CCW, {{0, 1}}},
                                         KickCase{QV_ROTS_GAME_BOY, QV_PIECE_I, 3, CW, {{0, -1}}},
                                         KickCase{QV_ROTS_GAME_BOY, QV_PIECE_Z, 1, CW, {{1, 0}}},
                                         KickCase{QV_ROTS_GAME_BOY, QV_PIECE_Z, 2, CW, {{0, 0}}},
                                         KickCase{QV_ROTS_GAME_BOY, QV_PIECE_S, 2, CCW, {{-1, 0}}},
                                         KickCase{QV_ROTS_GAME_BOY, QV_PIECE_I2, 0, CCW, {{0, 1}}},
                                         KickCase{QV_ROTS_GAME_BOY, QV_PIECE_L, 2, CW, IN_PLACE}),
    kickName);

INSTANTIATE_TEST_SUITE_P(OstM4, Kicks,
                         testing::Values(KickCase{QV_ROTS_OST_M4, QV_PIECE_T, 0, CW, OST_ROW},
                                         KickCase{QV_ROTS_OST_M4, QV_PIECE_I, 3, CW, OST_ROW},
                                         KickCase{QV_ROTS_OST_M4, QV_PIECE_L3, 2, CCW, OST_ROW},
                                         KickCase{QV_ROTS_OST_M4, QV_PIECE_O, 1, CCW, IN_PLACE}),
    kickName);

// The second test is a diagonal step against a base of (0,0). Upwards, (1,1) is a floor kick with
// fraction 0; downwards, (-1,-1) and (1,-1) set the fraction to 0xFFFF and leave the count alone.
INSTANTIATE_TEST_SUITE_P(Climbing, Kicks,
                         testing::Values(KickCase{QV_ROTS_CLIMBING, QV_PIECE_J, 0, CCW, {{0, 0}, {1, 1}}},
                                         KickCase{QV_ROTS_CLIMBING, QV_PIECE_T, 1, CW, {{0, 0}, {1, 1}}},
                                         KickCase{QV_ROTS_CLIMBING, QV_PIECE_I, 3, CW, {{0, 0}, {-1, -1}}},
                                         KickCase{QV_ROTS_CLIMBING, QV_PIECE_S, 2, CCW, {{0, 0}, {-1, -1}}},
                                         KickCase{QV_ROTS_CLIMBING, QV_PIECE_I3, 2, CW, {{0, 0}, {1, -1}}},
                                         KickCase{QV_ROTS_CLIMBING, QV_PIECE_O, 0, CW, IN_PLACE}),
    kickName);

TEST_F(Rotate, OTurnsInPlaceEverywhere) {
  for (uint8_t s = 0; s < QV_ROTS_COUNT; ++s) {
    start(s, QV_PIECE_O, 0);
    fill(X0, Y0 + 2);  // beside the O, which covers box columns 1-2
    EXPECT_EQ(turn(CW), 1) << int(s);
    expectAt({0, 0}, FRACTION);
    EXPECT_EQ(game.orientation, 1);
    // This cell belongs to the O itself. The place one column to the right is still free, so the
    // refusal shows that no system kicks the O.
    fill(X0 + 1, Y0 + 2);
    EXPECT_EQ(turn(CCW), 0) << int(s);
    EXPECT_EQ(game.orientation, 1);
  }
}

TEST_F(Rotate, SrsFloorKickSkippedAtTheLimit) {
  // Leaves (-1,1), (0,-2) and (-1,-2) free, so which one the piece takes shows whether the rising
  // test was allowed.
  block({{0, 0}, {-1, 0}}, {{-1, 1}, {0, -2}, {-1, -2}}, 1);
  game.floorKicks = 2;
  game.floorKickLimit = 2;
  ASSERT_EQ(turn(CW), 1);
  expectAt({0, -2}, 0xFFFF);  // a downward kick is no floor kick
  EXPECT_EQ(game.floorKicks, 2);

  start(QV_ROTS_SRS, QV_PIECE_T, 0);
  block({{0, 0}, {-1, 0}}, {{-1, 1}, {0, -2}, {-1, -2}}, 1);
  // One kick below the limit: the same board now accepts (-1,1), and the count goes from 1 to 2.
  game.floorKicks = 1;
  game.floorKickLimit = 2;
  ASSERT_EQ(turn(CW), 1);
  expectAt({-1, 1}, 0);
  EXPECT_EQ(game.floorKicks, 2);
}

TEST_F(Rotate, NoFloorKickWithLimitZero) {
  game.floorKickLimit = 0;
  // Blocking (0,-2) too leaves only (-1,1) and (-1,-2). The rising one is passed over and the
  // search goes on to the fifth test instead of giving up.
  block({{0, 0}, {-1, 0}, {0, -2}}, {{-1, 1}, {-1, -2}}, 1);
  ASSERT_EQ(turn(CW), 1);
  expectAt({-1, -2}, 0xFFFF);
  EXPECT_EQ(game.floorKicks, 0);

  start(QV_ROTS_OST_M4, QV_PIECE_T, 0);
  game.floorKickLimit = 0;
  // The free place (0,1) is the last test and a floor kick, so with limit 0 nothing remains to try
  // and the turn fails.
  block({{0, 0}, {1, 0}, {-1, 0}}, {{0, 1}}, 1);
  EXPECT_EQ(turn(CW), 0);
  expectUnmoved(0);
}

TEST_F(Rotate, UnlimitedMeans128FloorKicks) {
  // The two sides of the bound: with 127 used the kick is taken and makes 128; with 128 used it is
  // refused and the count stays. Both rounds therefore end at 128.
  for (uint8_t used : {uint8_t{127}, uint8_t{128}}) {
    start(QV_ROTS_OST_M4, QV_PIECE_T, 0);
    block({{0, 0}, {1, 0}, {-1, 0}}, {{0, 1}}, 1);
    game.floorKicks = used;
    EXPECT_EQ(turn(CW), used < 128 ? 1 : 0) << int(used);
    EXPECT_EQ(game.floorKicks, 128);
  }
}

// Arika J, orientation 2 counter-clockwise into 1: (0,0), centre, (1,0), (-1,0).
TEST_F(Rotate, ArikaCentreColumnAloneRefusesTheKick) {
  start(QV_ROTS_ARIKA, QV_PIECE_J, 2);
  fill(X0 + 1, Y0 + 1);  // only the middle column; (-1,0) is free
  EXPECT_EQ(turn(CCW), 0);
  expectUnmoved(2);
}

TEST_F(Rotate, ArikaCentreTestPassesOnABlockInAnotherColumn) {
  // Runs with and without the middle column filled two rows below the foot. The result is the
  // same, so the block in the other column decides and the kick goes ahead. The foot rules out
  // (1,0), which leaves (-1,0).
  for (bool centreToo : {false, true}) {
    start(QV_ROTS_ARIKA, QV_PIECE_J, 2);
    fill(X0 + 2, Y0 + 3);  // the J's foot; it blocks (1,0) as well
    if (centreToo) fill(X0 + 1, Y0 + 1);
    ASSERT_EQ(turn(CCW), 1) << centreToo;
    expectAt({-1, 0}, FRACTION);
    EXPECT_EQ(game.orientation, 1);
  }
}

// Arika T clockwise into 1: (0,1), centre, (1,1), (-1,1): the centre test
// looks at the place of the first test, one row up.
TEST_F(Rotate, ArikaCentreTestLooksAtTheFirstTestsPlace) {
  start(QV_ROTS_ARIKA, QV_PIECE_T, 0);
  fill(X0 + 2, Y0 + 3);  // the T's nub at (0,1)
  ASSERT_EQ(turn(CW), 1);
  expectAt({-1, 1}, FRACTION);  // the first test's row: no floor kick
  EXPECT_EQ(game.floorKicks, 0);

  start(QV_ROTS_ARIKA, QV_PIECE_T, 0);
  // The place at (-1,1) is free, since there the nub covers row Y0 + 3 of this column and not Y0 +
  // 4. The turn is thus refused by the centre test and not for lack of room.
  fill(X0 + 1, Y0 + 4);  // the middle column at (0,1)
  EXPECT_EQ(turn(CW), 0);
  expectUnmoved(0);
}

// Arika I, orientation 2 counter-clockwise into 1: (0,-1) is the base row,
// so staying in place or rising counts as a floor kick.
TEST_F(Rotate, ArikaIBaseRowIsBelowThePiece) {
  start(QV_ROTS_ARIKA, QV_PIECE_I, 2);
  // The two places overlap, and block clears the shared cells again, so only the part of (0,-1)
  // that lies outside (0,0) stays filled.
  block({{0, -1}}, {{0, 0}}, 1);
  game.floorKickLimit = 0;
  EXPECT_EQ(turn(CCW), 0);
  expectUnmoved(2);

  // Reuses the board and piece from above, which works because the refused turn changed nothing.
  // The piece then stays in row Y0, yet its fraction drops from 0x1234 to 0, as for any floor
  // kick.
  game.floorKickLimit = 1;
  ASSERT_EQ(turn(CCW), 1);
  expectAt({0, 0}, 0);
  EXPECT_EQ(game.floorKicks, 1);
}

TEST_F(Rotate, FirstStepStillMovesByTheFirstOffset) {
  start(QV_ROTS_TENGEN, QV_PIECE_J, 2);
  ASSERT_EQ(turn(CCW, false), 1);
  expectAt({-1, -1}, FRACTION);
  EXPECT_EQ(game.orientation, 1);
}

// Tengen's I3 and L3 tables do not undo each other; the J's do.
TEST_F(Rotate, TengenRoundTrips) {
  // The second value is the column drift after turning clockwise and back. For the I3, (-1,-1)
  // followed by (0,1) leaves (-1,0); for the L3, (-1,0) followed by (0,0) leaves the same.
  const std::pair<uint8_t, int> cases[] = {{QV_PIECE_I3, -1}, {QV_PIECE_L3, -1}, {QV_PIECE_J, 0}};
  for (const auto& [kind, dx] : cases) {
    start(QV_ROTS_TENGEN, kind, 0);
    ASSERT_EQ(turn(CW), 1);
    ASSERT_EQ(turn(CCW), 1);
    EXPECT_EQ(game.orientation, 0);
    EXPECT_EQ(game.x, X0 + dx) << int(kind);
    EXPECT_EQ(QVRow_of(game.y), Y0) << int(kind);
  }
}

// An index from a hostile record: a single test in place, no table read.
TEST_F(Rotate, TableIndexOutsideTheSystemMeansNoTable) {
  // SRS has four tables, so 4 is the first index past the end; 127 and -128 are the extremes of
  // the int8_t in which a system stores its indexes.
  for (int index : {4, 5, 100, 127, -1, -128}) {
    start(QV_ROTS_SRS, QV_PIECE_T, 0);
    // With the place itself blocked and (-1,0) free, reading any SRS T row for this target would
    // let the piece kick left. The failure shows that only the single test was made.
    block({{0, 0}}, {{-1, 0}}, 1);
    EXPECT_EQ(QVGame_rotate(&game, 1, index, true), 0) << index;
    expectUnmoved(0);

    start(QV_ROTS_SRS, QV_PIECE_T, 0);
    EXPECT_EQ(QVGame_rotate(&game, 1, index, true), 1) << index;
    expectAt({0, 0}, FRACTION);
    EXPECT_EQ(game.orientation, 1);
  }
}

TEST_F(Rotate, TargetIsTakenModuloFour) {
  // 5 modulo 4 is 1, so this behaves as a clockwise turn from 0.
  EXPECT_EQ(QVGame_rotate(&game, 5, QV_ROTATION_SYSTEMS[QV_ROTS_SRS].cwTable[QV_PIECE_T], true), 1);
  EXPECT_EQ(game.orientation, 1);
}

// ---- Lock delay ------------------------------------------------------------------

struct LockCase {
  // The first three fields are the input and the last three the expected result, starting from a
  // landed piece with timer 12 and lockDelay 30.
  uint8_t lockdown;
  bool resting;
  bool floorKick;
  uint32_t state;
  int8_t timer;
  uint8_t lockDelay;
};

class LockDelay : public testing::TestWithParam<LockCase> {
 protected:
  // An O on the floor (resting) or in the air, landed with 12 of 30 steps left.
  void SetUp() override {
    game.leftWall = 1;
    game.rightWall = 11;
    game.wellHeight = 20;
    game.queue[0] = QV_PIECE_O;
    game.x = 3;
    // The O's lowest cells are in box row 2, so y = -2 puts them in row 0, on the floor. From y =
    // 5 they are in row 7 with nothing beneath.
    game.y = QVRow_toFixed(GetParam().resting ? -2 : 5);
    game.state = QV_STATE_LANDED;
    game.lockdown = GetParam().lockdown;
    game.lockDelay = 30;
    game.timer = 12;
  }
  QVGame game{};
};

TEST_P(LockDelay, ByLockdownMode) {
  const LockCase& c = GetParam();
  // Called directly with the flag instead of through a turn, so the game's own floor kick count
  // stays 0 here.
  QVGame_updateLockDelay(&game, c.floorKick);
  EXPECT_EQ(game.state, c.state);
  EXPECT_EQ(game.timer, c.timer);
  EXPECT_EQ(game.lockDelay, c.lockDelay);
}

TEST_P(LockDelay, NothingUnlessLanded) {
  for (uint32_t state : {QV_STATE_FALLING, QV_STATE_ENTRY, QV_STATE_CHECK, QV_STATE_OVER}) {
    // The same game serves every state: each call must leave timer and lockDelay alone, so there
    // is nothing to reset between rounds.
    game.state = state;
    QVGame_updateLockDelay(&game, GetParam().floorKick);
    EXPECT_EQ(game.state, state);
    EXPECT_EQ(game.timer, 12);
    EXPECT_EQ(game.lockDelay, 30);
  }
}

constexpr uint32_t LANDED = QV_STATE_LANDED;
constexpr uint32_t FALLING = QV_STATE_FALLING;

// Indexed by the lockdown value, so the order must follow the QV_LOCK_ constants.
constexpr const char* LOCKDOWN_NAMES[] = {"Classic", "EntryReset", "StepReset", "MoveReset"};

void PrintTo(const LockCase& c, std::ostream* os) {
  *os << LOCKDOWN_NAMES[c.lockdown] << (c.resting ? ", resting" : ", in the air")
      << (c.floorKick ? ", floor kick" : "") << " -> " << (c.state == QV_STATE_LANDED ? "landed" : "falling")
      << ", timer " << int(c.timer) << ", lock delay " << int(c.lockDelay);
}

std::string lockName(const testing::TestParamInfo<LockCase>& info) {
  const LockCase& c = info.param;
  return std::string(LOCKDOWN_NAMES[c.lockdown]) + (c.resting ? "_Resting" : "_InTheAir") +
         (c.floorKick ? "_FloorKick" : "");
}

// On the floor, Classic and EntryReset keep the 12, StepReset reloads 30 only for a floor kick,
// and MoveReset reloads 30 each time. In the air every mode returns to falling with timer 0, and
// EntryReset alone also stores the 12 remaining steps in lockDelay.
INSTANTIATE_TEST_SUITE_P(Modes, LockDelay,
                         testing::Values(LockCase{QV_LOCK_CLASSIC, true, false, LANDED, 12, 30},
                                         LockCase{QV_LOCK_CLASSIC, true, true, LANDED, 12, 30},
                                         LockCase{QV_LOCK_CLASSIC, false, false, FALLING, 0, 30},
                                         LockCase{QV_LOCK_CLASSIC, false, true, FALLING, 0, 30},
                                         LockCase{QV_LOCK_ENTRY_RESET, true, false, LANDED, 12, 30},
                                         LockCase{QV_LOCK_ENTRY_RESET, true, true, LANDED, 12, 30},
                                         LockCase{QV_LOCK_ENTRY_RESET, false, false, FALLING, 0, 12},
                                         LockCase{QV_LOCK_ENTRY_RESET, false, true, FALLING, 0, 12},
                                         LockCase{QV_LOCK_STEP_RESET, true, false, LANDED, 12, 30},
                                         LockCase{QV_LOCK_STEP_RESET, true, true, LANDED, 30, 30},
                                         LockCase{QV_LOCK_STEP_RESET, false, false, FALLING, 0, 30},
                                         LockCase{QV_LOCK_STEP_RESET, false, true, FALLING, 0, 30},
                                         LockCase{QV_LOCK_MOVE_RESET, true, false, LANDED, 30, 30},
                                         LockCase{QV_LOCK_MOVE_RESET, true, true, LANDED, 30, 30},
                                         LockCase{QV_LOCK_MOVE_RESET, false, false, FALLING, 0, 30},
                                         LockCase{QV_LOCK_MOVE_RESET, false, true, FALLING, 0, 30}),
                         lockName);

// A resting piece kicked up onto a ledge by OST M4's (0,1) test still rests
// on the cells that blocked it in place.
class FloorKickWhileLanded : public Rotate {
 protected:
  void land(uint8_t lockdown) {
    // start comes first because it wipes the board and the lock fields that are set after it.
    start(QV_ROTS_OST_M4, QV_PIECE_T, 0);
    block({{0, 0}, {1, 0}, {-1, 0}}, {{0, 1}}, 1);
    game.state = QV_STATE_LANDED;
    game.lockdown = lockdown;
    game.lockDelay = 30;
    game.timer = 12;
  }
};

TEST_F(FloorKickWhileLanded, OnlyTheFirstReloadsStepReset) {
  land(QV_LOCK_STEP_RESET);
  ASSERT_EQ(turn(CW), 1);
  expectAt({0, 1}, 0);
  EXPECT_EQ(game.state, QV_STATE_LANDED);
  EXPECT_EQ(game.timer, 30);
  EXPECT_EQ(game.floorKicks, 1);

  land(QV_LOCK_STEP_RESET);
  // Makes the next floor kick the second one. It is still allowed, since start leaves the limit
  // unlimited, but the timer stays at 12.
  game.floorKicks = 1;
  ASSERT_EQ(turn(CW), 1);
  EXPECT_EQ(game.timer, 12);
  EXPECT_EQ(game.floorKicks, 2);
}

TEST_F(FloorKickWhileLanded, ClassicAndEntryResetKeepTheTimer) {
  for (uint8_t mode : {uint8_t{QV_LOCK_CLASSIC}, uint8_t{QV_LOCK_ENTRY_RESET}}) {
    land(mode);
    ASSERT_EQ(turn(CW), 1);
    EXPECT_EQ(game.state, QV_STATE_LANDED);
    EXPECT_EQ(game.timer, 12) << int(mode);
    // Still 30 under EntryReset too: the remaining steps are stored only when the piece leaves its
    // support, and here it still rests.
    EXPECT_EQ(game.lockDelay, 30);
  }
}

// SRS T, orientation 3 clockwise into 0, kicked up two rows by (0,2) with
// nothing under it: back to falling.
TEST_F(Rotate, FloorKickIntoTheAirFallsAgain) {
  for (uint8_t mode : {uint8_t{QV_LOCK_STEP_RESET}, uint8_t{QV_LOCK_ENTRY_RESET}}) {
    start(QV_ROTS_SRS, QV_PIECE_T, 3);
    // (0,1) is not one of the tests. Listing it as kept clears the cells directly under the place
    // at (0,2), which would otherwise hold the kicked piece up.
    block({{0, 0}, {-1, 0}, {-1, -1}}, {{0, 2}, {0, 1}}, 0);
    game.state = QV_STATE_LANDED;
    game.lockdown = mode;
    game.lockDelay = 30;
    game.timer = 12;
    ASSERT_EQ(turn(CW), 1);
    expectAt({0, 2}, 0);
    EXPECT_EQ(game.state, QV_STATE_FALLING);
    // Leaving the ground wins over the reload: even StepReset's first floor kick ends with timer 0
    // here, not 30.
    EXPECT_EQ(game.timer, 0);
    EXPECT_EQ(game.lockDelay, mode == QV_LOCK_ENTRY_RESET ? 12 : 30);
    EXPECT_EQ(game.floorKicks, 1);
  }
}

}  // namespace
