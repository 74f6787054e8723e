/*
 * Checks how pieces come into play: the reset that fills the queue, the exchange with the hold box
 * in several game states, and where a new piece is placed. Tests build a repeatable record from a
 * rule set and a fixed seed, reset it, usually bring in the first piece, then overwrite single
 * fields before calling QVGame_newPiece again. Fields the reset sets itself, such as canRotate,
 * are overwritten after it if they are to last. Where the number of random draws matters, the
 * generator is replayed from the old seed to the new one.
 */
#include <gtest/gtest.h>

#include "core/entry.h"
#include "core/randomizer.h"
#include "core/test_ruleset_sim.h"

namespace {

// Steps a probe from the first seed until it reaches the second: 0 when they are equal, -1 when 64
// draws do not get there. The count is unambiguous because the generator cannot revisit a seed
// within so few steps.
int generatorCalls(uint32_t before, uint32_t after) {
  QVGame probe{};
  probe.seed = before;
  for (int calls = 0; calls <= 64; ++calls) {
    if (probe.seed == after) return calls;
    QVGame_random(&probe);
  }
  return -1;
}

// The fixed seed makes calls with the same arguments deal the same queue. The record returned
// still waits in the entry state, with no piece in play.
QVGame newGame(uint8_t holdMode = QV_HOLD_EMPTY, int width = 10, uint8_t rots = QV_ROTS_SRS) {
  QVRuleSet rules{"entry"};
  rules.width = static_cast<uint8_t>(width);
  rules.rotationSystem = rots;
  rules.holdMode = holdMode;
  QVGame game = QVRuleSet_configure(rules, 2024);
  QVGame_reset(&game);
  return game;
}

// The first piece enters, as at the end of the game's first entry delay.
QVGame fallingGame(uint8_t holdMode = QV_HOLD_EMPTY) {
  QVGame game = newGame(holdMode);
  game.events = 0;
  QVGame_newPiece(&game, false);
  return game;
}

}  // namespace

TEST(NewGame, FillsTheQueueAndWaitsOneStep) {
  QVGame game = newGame();
  EXPECT_EQ(game.state, QV_STATE_ENTRY);
  EXPECT_EQ(game.timer, 1);
  EXPECT_EQ(game.pieces, 0);
  EXPECT_EQ(game.holdPiece, -1);
  EXPECT_EQ(game.holeChange, QV_HOLE_CHANGE_NORMAL);
  EXPECT_EQ(game.canRotate, 1);
  EXPECT_TRUE(game.events & QV_EVENT_NEW_PIECE);
  // The eight deals fill slots 1 to 8; slot 0 holds only what the reset shifted into it.
  for (int i = 1; i < QV_QUEUE_LENGTH; ++i) EXPECT_LT(game.queue[i], 7);
  EXPECT_GE(game.holeColumn, game.leftWall);
  EXPECT_LT(game.holeColumn, game.rightWall);
}

TEST(NewGame, EndsAClearTheLastGameWasQuitIn) {
  QVRuleSet rules{"quit mid-clear"};
  QVGame game = QVRuleSet_configure(rules, 3);
  // Set by hand, as a game quit during a clear would leave it. Records are compared field by
  // field, so a leftover value would make two otherwise equal new games differ.
  game.collapseKind = QV_COLLAPSE_LABELS;
  QVGame_reset(&game);
  EXPECT_EQ(game.collapseKind, QV_COLLAPSE_NAIVE);
}

TEST(NewGame, GeneratorDrawsAreThoseOfTheDealsAndTheHole) {
  // Memoryless: one draw per deal, eight deals, plus the hole column. In a
  // record zero-filled at start-up rotation is still off while the reset
  // fills the queue (it turns it on afterwards), so each deal also draws
  // an orientation.
  struct Case {
    uint8_t canRotate;
    int draws;
  };
  QVRuleSet rules{"memoryless"};
  rules.randomizer = QV_RAND_MEMORYLESS;
  QVGame game{};
  for (const Case c : {Case{0, 17}, Case{1, 9}}) {
    game = QVRuleSet_configure(rules, 99);
    game.canRotate = c.canRotate;
    QVGame_reset(&game);
    // Eight deals of two draws plus the hole make 17; eight of one plus the hole make 9.
    EXPECT_EQ(generatorCalls(99, game.seed), c.draws) << int(c.canRotate);
    EXPECT_EQ(game.canRotate, 1);
  }

  // Without rotation every entry also draws its orientation.
  game.canRotate = 0;
  const uint32_t before = game.seed;
  game.events = 0;
  game.state = QV_STATE_ENTRY;
  QVGame_newPiece(&game, false);
  // One draw deals the piece at the queue's end, the other picks the orientation.
  EXPECT_EQ(generatorCalls(before, game.seed), 2);
  EXPECT_EQ(game.x, 4);
  EXPECT_EQ(game.y, 18 * QV_ROW_UNIT);
}

TEST(NewGame, RandomHoldIsDrawnBeforeTheBagIsReset) {
  QVGame game = newGame(QV_HOLD_RANDOM);
  ASSERT_GE(game.holdPiece, 0);
  // The first bag is whole: queue slots 1..7 are a permutation.
  int seen = 0;
  for (int i = 1; i <= 7; ++i) seen |= 1 << game.queue[i];
  // Seven slots for seven kinds: a repeat, or a kind the hold draw had already taken out of the
  // bag, would leave a bit of 0x7F clear.
  EXPECT_EQ(seen, 0x7F);
}

TEST(Hold, WhileFallingWithAnEmptyBox) {
  QVGame game = fallingGame();
  const uint8_t current = game.queue[0];
  const uint8_t next = game.queue[1];
  const uint16_t pieces = game.pieces;
  game.events = 0;
  // The falling piece goes into the box and nothing comes back, so the queue has to advance: this
  // hold counts a piece and raises both events.
  QVGame_newPiece(&game, true);
  EXPECT_EQ(game.holdPiece, current);
  EXPECT_EQ(game.queue[0], next);
  EXPECT_EQ(game.pieces, pieces + 1);
  EXPECT_EQ(game.events, QV_EVENT_HOLD | QV_EVENT_NEW_PIECE);
  EXPECT_EQ(game.state, QV_STATE_FALLING);
  EXPECT_EQ(game.holdUsed, 1);
}

TEST(Hold, WhileFallingWithAFullBoxSwapsWithoutDealing) {
  QVGame game = fallingGame();
  game.holdPiece = QV_PIECE_T;
  const uint8_t current = game.queue[0];
  const auto queue = game.queue;
  game.events = 0;
  // Starts from a resting piece with lock time running, to show that the piece swapped in begins
  // again as falling with timer 0.
  game.state = QV_STATE_LANDED;
  game.timer = 7;
  QVGame_newPiece(&game, true);
  EXPECT_EQ(game.queue[0], QV_PIECE_T);
  EXPECT_EQ(game.holdPiece, current);
  EXPECT_EQ(game.events, QV_EVENT_HOLD);
  EXPECT_EQ(game.state, QV_STATE_FALLING);
  EXPECT_EQ(game.timer, 0);
  for (int i = 1; i < QV_QUEUE_LENGTH; ++i) EXPECT_EQ(game.queue[i], queue[i]);
}

TEST(Hold, DuringEntryDelayWithAFullBoxKeepsTheDelay) {
  QVGame game = fallingGame();
  game.holdPiece = QV_PIECE_O;
  game.state = QV_STATE_ENTRY;
  game.timer = 9;
  const uint8_t next = game.queue[1];
  // During the entry delay slot 0 still holds the piece already played, so the box is exchanged
  // with slot 1, the piece about to enter.
  QVGame_newPiece(&game, true);
  EXPECT_EQ(game.queue[1], QV_PIECE_O);
  EXPECT_EQ(game.holdPiece, next);
  EXPECT_EQ(game.state, QV_STATE_ENTRY);
  EXPECT_EQ(game.timer, 9);
  // When the delay ends the former hold piece enters.
  QVGame_newPiece(&game, false);
  EXPECT_EQ(game.queue[0], QV_PIECE_O);
}

TEST(Hold, DuringEntryDelayWithAnEmptyBoxLeavesTheMarkerHarmless) {
  QVGame game = fallingGame();
  game.state = QV_STATE_ENTRY;
  game.timer = 5;
  const uint8_t next = game.queue[1];
  const uint8_t afterNext = game.queue[2];
  const uint16_t pieces = game.pieces;
  game.x = 3;
  game.landingRow = 11;
  QVGame_newPiece(&game, true);
  EXPECT_EQ(game.holdPiece, next);
  // The box's -1 becomes 0xFF in a queue byte, and the advance leaves it in slot 0. That advance
  // counts as a piece although the delay goes on.
  EXPECT_EQ(game.queue[0], QV_EMPTY_PIECE);
  EXPECT_EQ(game.pieces, pieces + 1);
  EXPECT_EQ(game.state, QV_STATE_ENTRY);

  // The marker is not a piece: no blocks, no collision, landing row kept.
  QVBlocks blocks{};
  QVGame_getPieceBlocks(&blocks, &game, game.queue[0], game.x, 5, 0);
  for (const QVBlock& block : blocks) EXPECT_EQ(block.cell, 0);
  // A real piece would collide here: a T in orientation 0 has blocks at row offset 2, so at -3 + 2
  // = -1, under the floor. The marker's low nibble is 15, past the last kind, so it has no blocks.
  EXPECT_EQ(QVGame_collides(&game, game.x, -3, 0), 0);
  for (uint8_t deep : {uint8_t{0}, uint8_t{1}}) {
    game.deepDrop = deep;
    QVGame_updateLandingRow(&game);
    EXPECT_EQ(game.landingRow, 11);
  }

  // The delay ends: the piece that was third in line enters.
  QVGame_newPiece(&game, false);
  EXPECT_EQ(game.queue[0], afterNext);
  EXPECT_EQ(game.pieces, pieces + 2);
}

TEST(Hold, EmptyMarkerStillDrawsAnOrientationWithoutRotation) {
  // With rotation off every queue advance draws an orientation, even the
  // one that leaves the empty marker waiting: the deal, then the turn.
  QVGame game = fallingGame();
  game.canRotate = 0;
  game.state = QV_STATE_ENTRY;
  game.timer = 5;
  game.randomizer = QV_RAND_MEMORYLESS;
  const uint32_t before = game.seed;
  QVGame_newPiece(&game, true);
  ASSERT_EQ(game.queue[0], QV_EMPTY_PIECE);
  EXPECT_EQ(generatorCalls(before, game.seed), 2);
  // The marker has no entry offset to apply, so the position is the plain start: column 4 and row
  // 18.
  EXPECT_EQ(game.x, 4);
  EXPECT_EQ(game.y, 18 * QV_ROW_UNIT);
}

TEST(Hold, WhileLinesClearDropsTheTSpinFlag) {
  for (uint32_t state : {QV_STATE_CHECK, QV_STATE_CLEARING}) {
    QVGame game = fallingGame();
    game.holdPiece = QV_PIECE_I;
    game.state = state;
    game.timer = 3;
    game.lastRotation = 2;
    // As in the entry delay, the exchange is with slot 1. State and timer must carry on unchanged,
    // or the hold would disturb the clear in progress.
    QVGame_newPiece(&game, true);
    EXPECT_EQ(game.lastRotation, 0);
    EXPECT_EQ(game.state, state);
    EXPECT_EQ(game.timer, 3);
    EXPECT_EQ(game.queue[1], QV_PIECE_I);
  }
}

TEST(Hold, ToNextSwapsWithTheQueue) {
  QVGame game = fallingGame(QV_HOLD_TO_NEXT);
  const uint8_t a = game.queue[0];
  const uint8_t b = game.queue[1];
  QVGame_newPiece(&game, true);
  EXPECT_EQ(game.queue[0], b);
  EXPECT_EQ(game.queue[1], a);
  EXPECT_EQ(game.holdPiece, -1);

  // In the entry delay slot 0 is already spent, so the swap moves one place along, to slots 1 and
  // 2.
  game.state = QV_STATE_ENTRY;
  const uint8_t c = game.queue[1];
  const uint8_t d = game.queue[2];
  QVGame_newPiece(&game, true);
  EXPECT_EQ(game.queue[1], d);
  EXPECT_EQ(game.queue[2], c);
}

TEST(Hold, EntryResetHandsOverTheLockTimeLeftAndKeepsFloorKicks) {
  struct Case {
    const char* name;
    uint32_t state;
    uint8_t lockdown;
    uint8_t lockDelay;  // before the hold
    int8_t timer;
    uint8_t expected;  // lockDelay of the piece brought in
  };
  // A falling piece's timer is 0; under entry reset its lockDelay already
  // holds the time left from its last rest, and the held-in piece keeps it.
  const Case cases[] = {
      {"entry reset, resting: the time left", QV_STATE_LANDED, QV_LOCK_ENTRY_RESET, 30, 5, 5},
      {"move reset, resting: the full delay", QV_STATE_LANDED, QV_LOCK_MOVE_RESET, 30, 5, 30},
      {"entry reset, falling after a rest", QV_STATE_FALLING, QV_LOCK_ENTRY_RESET, 20, 0, 20},
      {"entry reset, falling before any rest", QV_STATE_FALLING, QV_LOCK_ENTRY_RESET, 30, 0, 30},
  };
  for (const Case& c : cases) {
    QVGame game = fallingGame();
    game.holdPiece = QV_PIECE_J;
    game.lockdown = c.lockdown;
    game.lockDelay = c.lockDelay;
    game.state = c.state;
    game.timer = c.timer;
    game.floorKicks = 2;
    QVGame_newPiece(&game, true);
    // Resting with 5 steps left, entry reset cuts lockDelay from 30 to 5. The falling cases have
    // timer 0, which must not be copied, or the piece brought in would have no lock time.
    EXPECT_EQ(game.lockDelay, c.expected) << c.name;
    EXPECT_EQ(game.floorKicks, 2) << c.name << ": a hold keeps the kicks";
    QVGame_newPiece(&game, false);
    EXPECT_EQ(game.floorKicks, 0) << c.name << ": a new piece clears them";
  }
}

TEST(Entry, PlacementByWallAndCeiling) {
  struct Case {
    const char* name;
    int width;
    uint8_t rots;
    uint8_t enterAbove;
    uint8_t kind;
    int x;
    int32_t y;
    int orientation;
  };
  // A T at row 18 reaches row 18 + 3 = 21, above a 20-row well. Lowered to 17 * QV_ROW_UNIT - 1,
  // its box row is 16 and its top block lies in row 19, with y at the last position inside that
  // row. The flipped J reaches only offset 2, so its box row can be 17.
  const Case cases[] = {
      {"SRS I in a 4-wide well needs no push", 4, QV_ROTS_SRS, 1, QV_PIECE_I, 4, 18 * QV_ROW_UNIT, 0},
      {"Tengen I pushed back from the right wall", 4, QV_ROTS_TENGEN, 1, QV_PIECE_I, 4, 18 * QV_ROW_UNIT, 0},
      {"SRS T lowered below the ceiling", 10, QV_ROTS_SRS, 0, QV_PIECE_T, 4, 17 * QV_ROW_UNIT - 1, 0},
      {"SRS T above the ceiling stays", 10, QV_ROTS_SRS, 1, QV_PIECE_T, 4, 18 * QV_ROW_UNIT, 0},
      {"Sega J lifted and flipped", 10, QV_ROTS_SEGA, 1, QV_PIECE_J, 4, 19 * QV_ROW_UNIT, 2},
      {"Sega J lowered from its lift", 10, QV_ROTS_SEGA, 0, QV_PIECE_J, 4, 18 * QV_ROW_UNIT - 1, 2},
      {"Tengen T one column right", 10, QV_ROTS_TENGEN, 1, QV_PIECE_T, 5, 19 * QV_ROW_UNIT, 2},
  };
  for (const Case& c : cases) {
    QVGame game = newGame(QV_HOLD_EMPTY, c.width, c.rots);
    game.enterAbove = c.enterAbove;
    // The entry shifts slot 1 into slot 0, so overwriting it chooses the piece to be placed.
    game.queue[1] = c.kind;
    QVGame_newPiece(&game, false);
    EXPECT_EQ(game.x, c.x) << c.name;
    EXPECT_EQ(game.y, c.y) << c.name;
    EXPECT_EQ(game.orientation, c.orientation) << c.name;
    QVBlocks blocks{};
    QVGame_getPieceBlocks(&blocks, &game, game.queue[0], game.x, QVRow_of(game.y), game.orientation);
    for (const QVBlock& block : blocks) {
      if (block.cell == 0) continue;
      EXPECT_GE(block.column, game.leftWall) << c.name;
      EXPECT_LT(block.column, game.rightWall) << c.name;
      if (!c.enterAbove) {
        EXPECT_LT(block.row, game.wellHeight) << c.name;
      }
    }
  }
}
