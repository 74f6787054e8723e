// Release 0.41's step: entry under the ceiling, block out at entry, no
// first-step rule, pieces that lock on landing, and the extra frames before
// a Sticky or Cascade collapse.
#include "releases/r041/step041.h"

#include <gtest/gtest.h>

#include "core/clear.h"
#include "core/entry.h"
#include "core/progression.h"
#include "core/rules045.h"
#include "core/step.h"
#include "releases/r041/rules041.h"
#include "releases/r041/test_sim041.h"
#include "releases/r041/test_well041.h"

namespace {

TEST(Step041, PieceEntersOneUnitIntoTheRowAboveTheCeiling) {
  QVGame game = QVTest041_well(QV_ROTS_SRS, QV_PIECE_T, 4, 18, 0);
  game.y = QVRow_toFixed(18);
  game.enterAbove = 0;
  QVGame_placeAtEntry041(&game);
  EXPECT_EQ(QVRow_of(game.y), 17);
  EXPECT_EQ(game.y & 0xFFFF, 1);
  QVBlocks blocks{};
  QVGame_getPieceBlocks(&blocks, &game, game.queue[0], game.x, QVRow_of(game.y), game.orientation);
  int top = 0;
  for (const QVBlock& b : blocks) top = std::max(top, static_cast<int>(b.row));
  EXPECT_EQ(top, 20) << "the top block in the first row above the ceiling";
}

// A game about to deal a T into a well whose entry rows are full.
QVGame blockedEntry() {
  QVRuleSet set{"blocked"};
  set.holdMode = QV_HOLD_EMPTY;
  QVGame game = QVRuleSet_startFor(QV_SIM_RELEASE_041, set, 5);
  for (int row = 15; row < 22; ++row) {
    for (int column = game.leftWall; column < game.rightWall; ++column) game.cells[row][column] = 0x80;
  }
  return game;
}

TEST(Step041, APieceEnteringOntoTheStackEndsTheGameUnwritten) {
  QVGame game = blockedEntry();
  const auto cells = game.cells;
  const QVMove none{};
  QVGame_advanceFrameWith(&QV_RULES_041, &game, &none);
  EXPECT_EQ(game.state, QV_STATE_OVER);
  EXPECT_TRUE(game.cells == cells);
}

TEST(Step041, APieceHeldInOntoTheStackPlaysOn) {
  QVGame game = blockedEntry();
  game.cells = {};
  const QVMove none{};
  QVGame_advanceFrameWith(&QV_RULES_041, &game, &none);  // the first piece enters
  ASSERT_EQ(game.state, QV_STATE_FALLING);
  game.holdPiece = QV_PIECE_O;
  for (int row = 15; row < 22; ++row) {
    for (int column = game.leftWall; column < game.rightWall; ++column) game.cells[row][column] = 0x80;
  }
  game.lockDelay = 30;
  game.gravity = 0;
  const QVMove hold{0, 0, 0, QV_MOVE_HOLD};
  QVGame_advanceFrameWith(&QV_RULES_041, &game, &hold);
  EXPECT_EQ(game.queue[0], QV_PIECE_O);
  QVGame_advanceFrameWith(&QV_RULES_041, &game, &none);
  EXPECT_NE(game.state, QV_STATE_OVER) << "no block out on the piece's first step";
}

// With lock delay "by speed curve", classic lockdown locks these curves'
// pieces on the step they land.
TEST(Step041, ClassicLockdownLocksOnLanding) {
  for (uint8_t curve : {QV_CURVE_ZERO, QV_CURVE_EXPONENTIAL, QV_CURVE_NES, QV_CURVE_GAME_BOY}) {
    QVRuleSet set{"classic"};
    set.speedCurve = curve;
    set.lockdown = QV_LOCK_CLASSIC;
    QVGame game = QVRuleSet_startFor(QV_SIM_RELEASE_041, set, 3);
    uint8_t das = 10;
    QVRuleSet_stepWith(&QV_RULES_041, &game, QVMove{}, &das);
    ASSERT_EQ(game.state, QV_STATE_FALLING) << int{curve};
    EXPECT_EQ(game.lockDelay, 0) << int{curve};
    QVRuleSet_stepWith(&QV_RULES_041, &game, QVMove{0, 0, QV_DROP_HARD, 0}, &das);
    EXPECT_TRUE(game.events & QV_EVENT_LOCK) << int{curve};
  }
}

// A check that clears a row under each clear gravity: the collapse waits the
// clear delay, plus 5 frames for Sticky and Cascade in release 0.41.
TEST(Step041, StickyAndCascadeWaitFiveFramesMore) {
  struct Case {
    uint8_t gravity;
    int timer045, timer041;
  };
  for (const Case& c : {Case{QV_GRAV_NAIVE, 0, 0}, Case{QV_GRAV_STICKY, 0, 5}, Case{QV_GRAV_STICKY_BY_COLOR, 0, 5},
                        Case{QV_GRAV_CASCADE, 0, 5}}) {
    for (int clearDelay : {0, 3}) {
      QVGame game = QVTest041_well(QV_ROTS_SRS, QV_PIECE_T, 4, 10, 0);
      game.state = QV_STATE_CHECK;
      game.clearGravity = c.gravity;
      game.clearDelay = static_cast<uint8_t>(clearDelay);
      for (int column = game.leftWall; column < game.rightWall; ++column) game.cells[0][column] = 0x80;
      game.cells[2][3] = 0x10;  // left hanging
      game.checkRows = 1;
      QVGame other = game;
      QVGame_checkLinesWith(&QV_RULES_041, &game);
      QVGame_checkLinesWith(&QV_RULES, &other);
      ASSERT_EQ(game.state, QV_STATE_CLEARING);
      EXPECT_EQ(game.timer, c.timer041 + clearDelay) << int{c.gravity};
      EXPECT_EQ(other.timer, c.timer045 + clearDelay) << int{c.gravity};
      // The first fall comes on the timer's last frame.
      int frames = 0;
      const QVMove none{};
      for (const auto before = game.cells; game.cells == before && frames < 20; ++frames) {
        QVGame_advanceFrameWith(&QV_RULES_041, &game, &none);
      }
      EXPECT_EQ(frames, std::max(1, c.timer041 + clearDelay)) << int{c.gravity};
    }
  }
}

}  // namespace
