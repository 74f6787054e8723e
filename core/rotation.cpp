/*
 * Holds the entry offsets, entry orientations and kick tables of the rotation systems, and the
 * code that turns a piece by them. QVGame_turn works out the target orientation and the kick table
 * for the piece in play, then QVGame_rotate tries that table's tests in order and stops at the
 * first place that fits. QVGame_placeTurned writes the new place, including the fraction of a row,
 * which depends on whether the piece ended above, below or on the row of the first test. A refused
 * turn leaves the game as it was.
 */
#include "core/rotation.h"

#include <iterator>

#include "core/step.h"

namespace {

// Packs a step into one byte, dx in the low nibble and dy in the high one; positive dy is up. Its
// short name keeps the tables readable.
constexpr uint8_t O(int dx, int dy) { return QVOffset_make(dx, dy); }
constexpr uint8_t END = QV_KICK_END;
constexpr uint8_t CENTER = QV_KICK_CENTER;

// ---- Entry offsets and orientations ----------------------------------------

//                                         I        J        L        O  S        T        Z        I2 I3       L3
constexpr std::array<uint8_t, QV_PIECE_KINDS> NO_OFFSETS = {};
// J, L and T enter one row higher here, and the matching orientation table brings them in turned
// by two.
constexpr std::array<uint8_t, QV_PIECE_KINDS> JLT_UP = {0, O(0, 1), O(0, 1), 0, 0, O(0, 1), 0, 0, 0, 0};
constexpr std::array<uint8_t, QV_PIECE_KINDS> TENGEN_OFFSETS = {O(1, 0), O(1, 1), O(1, 1), 0, O(1, 0), O(1, 1), O(1, 0), 0, O(1, 0), 0};
constexpr std::array<uint8_t, QV_PIECE_KINDS> NES_OFFSETS = {0, O(1, 1), O(1, 1), 0, O(1, 0), O(1, 1), O(1, 0), 0, 0, 0};

constexpr std::array<uint8_t, QV_PIECE_KINDS> FLAT = {};
// L3 also enters in orientation 2, although the offset tables used with this one do not move it.
constexpr std::array<uint8_t, QV_PIECE_KINDS> JLT_DOWN = {0, 2, 2, 0, 0, 2, 0, 0, 0, 2};

// ---- Kick table indexes per kind --------------------------------------------

constexpr int8_t N = -1;  // no table: a single test in place

//                                                    I  J  L  O  S  T  Z I2 I3 L3
constexpr std::array<int8_t, QV_PIECE_KINDS> SRS_CCW = {1, 0, 0, N, 0, 0, 0, N, 0, N};
constexpr std::array<int8_t, QV_PIECE_KINDS> SRS_CW = {3, 2, 2, N, 2, 2, 2, N, 2, N};
constexpr std::array<int8_t, QV_PIECE_KINDS> SEGA_CCW = {0, 1, 1, N, 2, 1, 3, 0, N, N};
constexpr std::array<int8_t, QV_PIECE_KINDS> SEGA_CW = {4, 5, 5, N, 6, 5, 7, 4, N, N};
// The same as the Sega indexes except for the T, which has tables 8 and 9.
constexpr std::array<int8_t, QV_PIECE_KINDS> ARIKA_CCW = {0, 1, 1, N, 2, 8, 3, 0, N, N};
constexpr std::array<int8_t, QV_PIECE_KINDS> ARIKA_CW = {4, 5, 5, N, 6, 9, 7, 4, N, N};
constexpr std::array<int8_t, QV_PIECE_KINDS> TENGEN_CCW = {0, 3, 3, N, 3, 3, 3, 0, 2, 5};
constexpr std::array<int8_t, QV_PIECE_KINDS> TENGEN_CW = {1, 4, 4, N, 4, 4, 4, 1, 3, 5};
constexpr std::array<int8_t, QV_PIECE_KINDS> ISZ_CCW = {0, N, N, N, 0, N, 0, 0, N, N};  // NES and Game Boy
constexpr std::array<int8_t, QV_PIECE_KINDS> ISZ_CW = {1, N, N, N, 1, N, 1, 1, N, N};
// One system uses table 0 for both directions; the other pairs this with ALL_BUT_O_1 for its
// clockwise turns.
constexpr std::array<int8_t, QV_PIECE_KINDS> ALL_BUT_O_0 = {0, 0, 0, N, 0, 0, 0, 0, 0, 0};
constexpr std::array<int8_t, QV_PIECE_KINDS> ALL_BUT_O_1 = {1, 1, 1, N, 1, 1, 1, 1, 1, 1};

// ---- Kick tables: row t holds the tests for turning into orientation t ------

// The I's tables (1 and 3) are this game's own, not the usual SRS I kicks;
// recorded games depend on them as they are.
constexpr QVKickTable SRS_KICKS[] = {
    {{{O(0, 0), O(1, 0), O(1, -1), O(0, 2), O(1, 2)},
      {O(0, 0), O(-1, 0), O(-1, 1), O(0, -2), O(-1, -2)},
      {O(0, 0), O(-1, 0), O(-1, -1), O(0, 2), O(-1, 2)},
      {O(0, 0), O(1, 0), O(1, 1), O(0, -2), O(1, -2)}}},
    {{{O(0, 0), O(-1, 0), O(2, 0), O(-1, -2), O(2, 1)},
      {O(0, 0), O(1, 0), O(-2, 0), O(1, -1), O(-2, 1)},
      {O(0, 0), O(1, 0), O(-2, 0), O(-2, -1), O(1, 2)},
      {O(0, 0), O(-1, 0), O(2, 0), O(2, -1), O(-1, 2)}}},
    {{{O(0, 0), O(-1, 0), O(-1, -1), O(0, 2), O(-1, 2)},
      {O(0, 0), O(-1, 0), O(-1, 1), O(0, -2), O(-1, -2)},
      {O(0, 0), O(1, 0), O(1, -1), O(0, 2), O(1, 2)},
      {O(0, 0), O(1, 0), O(1, 1), O(0, -2), O(1, -2)}}},
    {{{O(0, 0), O(1, 0), O(-2, 0), O(1, -2), O(-2, 1)},
      {O(0, 0), O(1, 0), O(-2, 0), O(-2, -1), O(1, 2)},
      {O(0, 0), O(-1, 0), O(2, 0), O(2, -1), O(-1, 2)},
      {O(0, 0), O(-1, 0), O(2, 0), O(-1, -1), O(2, 1)}}},
};

// One test per row (Sega 1988, NES, Game Boy).
constexpr QVKickTable oneTest(uint8_t to0, uint8_t to1, uint8_t to2, uint8_t to3) {
  // The entries after END are filled with zero, which would read as a further test, so END has to
  // close any row shorter than five.
  return {{{to0, END}, {to1, END}, {to2, END}, {to3, END}}};
}

// These offsets only line up the orientations in their boxes, and a blocked turn is refused. Over
// four counterclockwise turns with table 1 the piece moves by 1, 0, 0 and -1 rows, so it comes
// back to where it began.
constexpr QVKickTable SEGA_KICKS[] = {
    oneTest(O(0, 0), O(0, -1), O(-1, 1), O(1, 0)),
    oneTest(O(0, -1), O(0, 0), O(0, 0), O(0, 1)),
    oneTest(O(1, -1), O(-1, 0), O(0, 0), O(0, 1)),
    oneTest(O(0, -1), O(0, 0), O(-1, 0), O(1, 1)),
    oneTest(O(-1, 0), O(0, 0), O(0, 1), O(1, -1)),
    oneTest(O(0, -1), O(0, 1), O(0, 0), O(0, 0)),
    oneTest(O(0, -1), O(-1, 1), O(1, 0), O(0, 0)),
    oneTest(O(-1, -1), O(0, 1), O(0, 0), O(1, 0)),
};

// Tables 0 to 7 open each row with the test of the Sega table of the same number. Tables 1 to 3
// and 5 to 7 then try one column right and one left of it; 0 and 4, for the I, try higher rows
// when it turns upright. Tables 8 and 9 are 1 and 5 with one more test for orientation 0, a row
// above the first and so a floor kick.
constexpr QVKickTable ARIKA_KICKS[] = {
    {{{O(0, 0), END},
      {O(0, -1), O(0, 0), O(0, 1), END},
      {O(-1, 1), END},
      {O(1, 0), O(1, 1), O(1, 2), END}}},
    {{{O(0, -1), O(1, -1), O(-1, -1), END},
      {O(0, 0), CENTER, O(1, 0), O(-1, 0), END},
      {O(0, 0), O(1, 0), O(-1, 0), END},
      {O(0, 1), CENTER, O(1, 1), O(-1, 1), END}}},
    {{{O(1, -1), O(2, -1), O(0, -1), END},
      {O(-1, 0), O(0, 0), O(-2, 0), END},
      {O(0, 0), O(1, 0), O(-1, 0), END},
      {O(0, 1), O(1, 1), O(-1, 1), END}}},
    {{{O(0, -1), O(1, -1), O(-1, -1), END},
      {O(0, 0), O(1, 0), O(-1, 0), END},
      {O(-1, 0), O(0, 0), O(-2, 0), END},
      {O(1, 1), O(2, 1), O(0, 1), END}}},
    {{{O(-1, 0), END},
      {O(0, 0), O(0, 1), O(0, 2), END},
      {O(0, 1), END},
      {O(1, -1), O(1, 0), O(1, 1), END}}},
    {{{O(0, -1), O(1, -1), O(-1, -1), END},
      {O(0, 1), CENTER, O(1, 1), O(-1, 1), END},
      {O(0, 0), O(1, 0), O(-1, 0), END},
      {O(0, 0), CENTER, O(1, 0), O(-1, 0), END}}},
    {{{O(0, -1), O(1, -1), O(-1, -1), END},
      {O(-1, 1), O(0, 1), O(-2, 1), END},
      {O(1, 0), O(2, 0), O(0, 0), END},
      {O(0, 0), O(1, 0), O(-1, 0), END}}},
    {{{O(-1, -1), O(0, -1), O(-2, -1), END},
      {O(0, 1), O(1, 1), O(-1, 1), END},
      {O(0, 0), O(1, 0), O(-1, 0), END},
      {O(1, 0), O(2, 0), O(0, 0), END}}},
    {{{O(0, -1), O(1, -1), O(-1, -1), O(0, 0), END},
      {O(0, 0), CENTER, O(1, 0), O(-1, 0), END},
      {O(0, 0), O(1, 0), O(-1, 0), END},
      {O(0, 1), CENTER, O(1, 1), O(-1, 1), END}}},
    {{{O(0, -1), O(1, -1), O(-1, -1), O(0, 0), END},
      {O(0, 1), CENTER, O(1, 1), O(-1, 1), END},
      {O(0, 0), O(1, 0), O(-1, 0), END},
      {O(0, 0), CENTER, O(1, 0), O(-1, 0), END}}},
};

// Two tests per row. The I3 pair (tables 2 and 3) and L3's table 5 do not
// undo each other: turning there and back can leave the piece elsewhere.
constexpr QVKickTable twoTests(uint8_t to0a, uint8_t to0b, uint8_t to1a, uint8_t to1b, uint8_t to2a,
                               uint8_t to2b, uint8_t to3a, uint8_t to3b) {
  // The second test is tried when the first is blocked, and END then refuses the turn.
  return {{{to0a, to0b, END}, {to1a, to1b, END}, {to2a, to2b, END}, {to3a, to3b, END}}};
}

// In every row the second test is the first moved one column left. Both lie in the same row, so no
// kick here counts as a floor kick.
constexpr QVKickTable TENGEN_KICKS[] = {
    twoTests(O(1, 1), O(0, 1), O(-1, -2), O(-2, -2), O(0, 2), O(-1, 2), O(0, -1), O(-1, -1)),
    twoTests(O(0, 1), O(-1, 1), O(-1, -1), O(-2, -1), O(1, 2), O(0, 2), O(0, -2), O(-1, -2)),
    twoTests(O(0, 1), O(-1, 1), O(0, -1), O(-1, -1), O(0, 1), O(-1, 1), O(0, -1), O(-1, -1)),
    twoTests(O(1, 0), O(0, 0), O(-1, -1), O(-2, -1), O(0, 1), O(-1, 1), O(0, 0), O(-1, 0)),
    twoTests(O(0, 0), O(-1, 0), O(-1, 0), O(-2, 0), O(1, 1), O(0, 1), O(0, -1), O(-1, -1)),
    twoTests(O(0, 0), O(-1, 0), O(-1, 0), O(-2, 0), O(1, 1), O(0, 1), O(0, -1), O(-1, -1)),
};

// The same values as Sega tables 3 and 7.
constexpr QVKickTable NES_KICKS[] = {
    oneTest(O(0, -1), O(0, 0), O(-1, 0), O(1, 1)),
    oneTest(O(-1, -1), O(0, 1), O(0, 0), O(1, 0)),
};

// The same values as Sega tables 2 and 6.
constexpr QVKickTable GAME_BOY_KICKS[] = {
    oneTest(O(1, -1), O(-1, 0), O(0, 0), O(0, 1)),
    oneTest(O(0, -1), O(-1, 1), O(1, 0), O(0, 0)),
};

// Tries in place, right, left and then up. The last is above the first test, so it counts against
// the floor kick limit.
constexpr std::array<uint8_t, 5> OST_ROW = {O(0, 0), O(1, 0), O(-1, 0), O(0, 1), END};
constexpr QVKickTable OST_M4_KICKS[] = {{{OST_ROW, OST_ROW, OST_ROW, OST_ROW}}};

// The second test is a diagonal step. For orientations 2 and 3 in table 0, and 1 and 2 in table 1,
// it leads up and is a floor kick.
constexpr QVKickTable CLIMBING_KICKS[] = {
    twoTests(O(0, 0), O(1, -1), O(0, 0), O(-1, -1), O(0, 0), O(-1, 1), O(0, 0), O(1, 1)),
    twoTests(O(0, 0), O(-1, -1), O(0, 0), O(-1, 1), O(0, 0), O(1, 1), O(0, 0), O(1, -1)),
};

}  // namespace

// The last field is the number of kick tables, the bound QVGame_rotate checks an index against. It
// must be taken from the same list as the pointer before it.
const std::array<QVRotationSystem, QV_ROTS_COUNT> QV_ROTATION_SYSTEMS = {{
    {0, NO_OFFSETS, FLAT, SRS_CCW, SRS_CW, SRS_KICKS, std::size(SRS_KICKS)},
    {1, JLT_UP, JLT_DOWN, SEGA_CCW, SEGA_CW, SEGA_KICKS, std::size(SEGA_KICKS)},  // Sega 1988
    {1, JLT_UP, JLT_DOWN, ARIKA_CCW, ARIKA_CW, ARIKA_KICKS, std::size(ARIKA_KICKS)},
    {1, TENGEN_OFFSETS, JLT_DOWN, TENGEN_CCW, TENGEN_CW, TENGEN_KICKS, std::size(TENGEN_KICKS)},
    {1, NES_OFFSETS, JLT_DOWN, ISZ_CCW, ISZ_CW, NES_KICKS, std::size(NES_KICKS)},
    {1, JLT_UP, JLT_DOWN, ISZ_CCW, ISZ_CW, GAME_BOY_KICKS, std::size(GAME_BOY_KICKS)},
    {0, NO_OFFSETS, FLAT, ALL_BUT_O_0, ALL_BUT_O_0, OST_M4_KICKS, std::size(OST_M4_KICKS)},
    {0, NES_OFFSETS, JLT_DOWN, ALL_BUT_O_0, ALL_BUT_O_1, CLIMBING_KICKS, std::size(CLIMBING_KICKS)},
}};

namespace {

// The centre-column rule of the Arika tables: a turn that is blocked only in
// the middle column of the piece's 3-column area gets no kick at all.
bool onlyCenterBlocks(const QVGame* game, int x0, int firstX, int firstY, int target) {
  QVBlocks blocks{};
  QVGame_getPieceBlocks(&blocks, game, game->queue[0], firstX, firstY, target);
  for (const QVBlock& block : blocks) {
    // x0 is the column before any offset, so x0 + 1 is the middle of the area. One blocked cell in
    // another column is enough to allow the kicks.
    if (block.cell != 0 && block.column != x0 + 1 && QVGame_isOccupied(game, block.column, block.row)) return false;
  }
  // The marker comes after the first test has failed, so finding nothing blocked outside the
  // middle means the middle was what stopped the turn.
  return true;
}

// Turns without moving the piece, so its row fraction stays as well. This is the whole turn for
// kinds that have no table, such as the O.
int turnInPlace(QVGame* game, int target) {
  if (QVGame_collides(game, game->x, QVRow_of(game->y), target)) return 0;
  game->orientation = static_cast<uint8_t>(target);
  game->events |= QV_EVENT_ROTATE;
  return 1;
}

}  // namespace

void QVGame_placeTurned(QVGame* game, int target, int cx, int cy, int firstY) {
  game->orientation = static_cast<uint8_t>(target);
  game->x = static_cast<int8_t>(cx);
  if (cy > firstY) {
    // Fraction 0: the kicked piece leaves its new row with the next gravity.
    game->y = QVRow_toFixed(cy);
  } else if (cy < firstY) {
    // The piece went below the row of the first test. The full fraction gives it nearly a whole
    // row to fall before it reaches the next one.
    game->y = static_cast<int32_t>(static_cast<uint32_t>(QVRow_toFixed(cy)) | 0xFFFFu);
  } else {
    // On the row of the first test the fraction is kept, even if that row is not the old one: from
    // row 5 with a first offset of -1, the piece ends in row 4 as far through it as it was in row
    // 5.
    game->y = static_cast<int32_t>(static_cast<uint32_t>(QVRow_toFixed(cy)) | (static_cast<uint32_t>(game->y) & 0xFFFFu));
  }
  game->events |= QV_EVENT_ROTATE;
}

int QVGame_rotate(QVGame* game, int target, int kickTable, bool allTests) {
  // Wraps the target to 0..3, since it indexes the rows of the kick table.
  target &= 3;
  const QVRotationSystem* system = QVGame_getRotationSystem(game);
  // An index from a record that failed validation must not read past the tables.
  if (kickTable < 0 || kickTable >= system->kickTableCount) return turnInPlace(game, target);

  const std::array<uint8_t, 5>& row = system->kickTables[kickTable][target];
  const int x0 = game->x;
  const int y0 = QVRow_of(game->y);
  // The first test fixes the base row: only a test above it is a floor kick.
  const int firstX = x0 + QVNibble_low(row[0]);
  const int firstY = y0 + QVNibble_high(row[0]);
  // With allTests off, only the basic place is tried and no kick follows.
  const int tests = allTests ? static_cast<int>(row.size()) : 1;
  for (int i = 0; i < tests; ++i) {
    const uint8_t test = row[i];
    if (test == QV_KICK_END) return 0;
    if (test == QV_KICK_CENTER) {
      // Ends the turn outright; the tests after the marker are not tried.
      if (onlyCenterBlocks(game, x0, firstX, firstY, target)) return 0;
      continue;
    }
    const int cx = x0 + QVNibble_low(test);
    const int cy = y0 + QVNibble_high(test);
    const bool floorKick = cy > firstY;
    // Skips this test rather than ending the turn, because a later one may fit without rising.
    if (floorKick && game->floorKicks >= game->floorKickLimit) continue;
    if (QVGame_collides(game, cx, cy, target)) continue;

    QVGame_placeTurned(game, target, cx, cy, firstY);
    if (floorKick) {
      // The first floor kick of the count also updates the lock delay. This has to be checked
      // before the count goes up, and it comes after the piece has been placed.
      if (game->floorKicks == 0) QVGame_updateLockDelay(game, true);
      game->floorKicks = static_cast<uint8_t>(game->floorKicks + 1);
    }
    return 1;
  }
  // Reached when a full row of five, which has no END, or the single allowed test did not fit.
  return 0;
}

int QVGame_turn(QVGame* game, bool clockwise, bool firstStep) {
  const QVRotationSystem& system = *QVGame_getRotationSystem(game);
  // Drops any tag in the high nibble, which would otherwise index past the kind tables.
  const uint8_t kind = game->queue[0] & 0xF;
  // Adding 3 is a step back modulo 4: counterclockwise from 0 gives 3.
  const int target = (game->orientation + (clockwise ? 1 : 3)) & 3;
  // An unknown kind gets -1, so the tables are not indexed by it and QVGame_rotate tries the turn
  // in place.
  const int table = QVPiece_isPiece(kind) ? (clockwise ? system.cwTable[kind] : system.ccwTable[kind]) : -1;
  // On the first step the turn gets its first test and no kicks.
  return QVGame_rotate(game, target, table, !firstStep);
}
