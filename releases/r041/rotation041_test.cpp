// Release 0.41's rotation: whole rows of five entries, free-cell runs, the
// floor kicks it counts up to 255, and previews placed as release 0.45's.
#include "releases/r041/rotation041.h"

#include <gtest/gtest.h>

#include "core/step.h"
#include "releases/r041/test_well041.h"

namespace {

constexpr int X0 = 4;
constexpr int Y0 = 8;

TEST(Rotation041, ListsReferencedExistAndOHasNone) {
  for (const QVKickRefs041& refs : QV_KICK_REFS_041) {
    for (int kind = 0; kind < QV_PIECE_KINDS; ++kind) {
      for (int8_t list : {refs.ccw[kind], refs.cw[kind]}) {
        EXPECT_LT(list, QV_KICK_LIST_COUNT_041);
        if (kind == QV_PIECE_O) {
          EXPECT_EQ(list, QV_NO_KICK_LIST_041);
        }
      }
    }
  }
}

// Arika T turning clockwise into orientation 1 asks column x0 + 1 free from
// two rows above the box up: any of the three blocked fails the turn.
TEST(Rotation041, ArikaTFailsWhenItsCentreColumnIsBlocked) {
  struct Case {
    int column, row;
    bool turns;
  };
  for (const Case& c : {Case{X0 + 1, Y0 + 2, false}, Case{X0 + 1, Y0 + 3, false}, Case{X0 + 1, Y0 + 4, false},
                        Case{X0 + 1, Y0 + 1, true}, Case{X0 + 2, Y0 + 5, true}}) {
    QVGame game = QVTest041_well(QV_ROTS_ARIKA, QV_PIECE_T, X0, Y0, 0);
    QVTest041_block(&game, {{c.column, c.row}});
    const QVGame before = game;
    EXPECT_EQ(QVGame_turn041(&game, true, false), c.turns ? 1 : 0) << c.column << "," << c.row;
    if (!c.turns) {
      EXPECT_TRUE(game == before) << "a failed turn changes nothing";
    } else {
      EXPECT_EQ(game.orientation, 1);
    }
  }
}

// Tengen I turning clockwise into orientation 0 tries (0,1) and then (0,-1):
// blocked above, it kicks one row down (release 0.45 would go to (-1,1)).
TEST(Rotation041, TengenIKicksDown) {
  QVGame game = QVTest041_well(QV_ROTS_TENGEN, QV_PIECE_I, X0, Y0, 3);
  QVTest041_block(&game, {{X0, Y0 + 3}});  // row 2 of the box one row up
  ASSERT_EQ(QVGame_turn041(&game, true, false), 1);
  EXPECT_EQ(game.orientation, 0);
  EXPECT_EQ(game.x, X0);
  EXPECT_EQ(game.y, QVRow_toFixed(Y0 - 1) | 0xFFFF) << "at the top of the row below";
  EXPECT_EQ(game.floorKicks, 0);
}

// OST M4's only way out here is (0,1), a floor kick: it counts each one,
// refuses the 256th under "Unlimited" and never touches the lock delay.
TEST(Rotation041, FloorKicksCountUpTo255) {
  struct Case {
    uint8_t used;
    bool turns;
  };
  for (const Case& c : {Case{0, true}, Case{254, true}, Case{255, false}}) {
    QVGame game = QVTest041_well(QV_ROTS_OST_M4, QV_PIECE_T, X0, Y0, 0);
    QVTest041_block(&game, {{X0, Y0 + 1}, {X0 + 1, Y0 + 1}, {X0 + 2, Y0 + 1}});
    game.state = QV_STATE_LANDED;
    game.lockdown = QV_LOCK_STEP_RESET;
    game.lockDelay = 30;
    game.timer = 3;
    game.floorKicks = c.used;
    EXPECT_EQ(QVGame_turn041(&game, true, false), c.turns ? 1 : 0) << int{c.used};
    if (!c.turns) continue;
    EXPECT_EQ(game.floorKicks, c.used + 1);
    EXPECT_EQ(game.y, QVRow_toFixed(Y0 + 1)) << "at the bottom of the row above";
    EXPECT_EQ(game.timer, 3) << "no lock-delay update for a floor kick";
  }
}

// A turn on the piece's first step tries the whole row too.
TEST(Rotation041, FirstStepTurnsKick) {
  QVGame game = QVTest041_well(QV_ROTS_SRS, QV_PIECE_T, X0, Y0, 0);
  QVTest041_block(&game, {{X0 + 1, Y0 + 1}});  // the turned T's foot in place
  EXPECT_EQ(QVGame_turn041(&game, true, true), 1);
  EXPECT_NE(game.x, X0);
}

TEST(Rotation041, PreviewsSitWhereRelease045PutsThem) {
  for (uint8_t system = 0; system < QV_ROTS_COUNT; ++system) {
    for (uint8_t kind = 0; kind < QV_PIECE_KINDS; ++kind) {
      const QVGame game = QVTest041_well(system, kind, X0, Y0, 0);
      QVBlocks ours{};
      QVBlocks theirs{};
      QVGame_getPieceBlocks041(&ours, &game, kind, X0, Y0, 4);
      QVGame_getPieceBlocks(&theirs, &game, kind, X0, Y0, 4);
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ours[i].cell, theirs[i].cell);
        if (theirs[i].cell == 0) continue;
        EXPECT_EQ(ours[i].column, theirs[i].column) << int{system} << " kind " << int{kind};
        EXPECT_EQ(ours[i].row, theirs[i].row) << int{system} << " kind " << int{kind};
      }
    }
  }
}

}  // namespace
