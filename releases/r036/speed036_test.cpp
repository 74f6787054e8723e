// Release 0.36's speed and progression: the twelve hundred-level rows, the
// rhythm's tempo counter, its start conditions and the garbage of the deals
// without I.
#include "releases/r036/speed036.h"

#include <gtest/gtest.h>

#include "core/progression.h"
#include "core/speed.h"
#include "releases/r036/randomizer036.h"
#include "releases/r036/rules036.h"
#include "releases/r036/test_sim036.h"

namespace {

// Every field not set here is 0, so a test sets for itself whatever else its curve depends on.
QVGame curveAt(uint8_t curve, int32_t level) {
  QVGame game{};
  game.speedCurve = curve;
  game.level = level;
  game.maxEntryDelay = 30;
  return game;
}

TEST(Speed036, HundredLevelRows) {
  struct Case {
    uint8_t curve;
    int32_t level;
    int32_t gravity;
    // Not the order of the table's rows, where the DAS delay stands second: row {8, 10, 18, 6} is
    // written here as 8, 18, 6, 10.
    uint8_t entryDelay, lockDelay, clearDelay, dasDelay;
  };
  // Gravity runs from a row's first value to its second over its hundred levels: Master at 150 is
  // halfway through row 1, 6553 + 13107 = 19660. Death at 550 and Death 300+ at 250 both end in
  // row 11, by 5 + 6 and 2 + 9.
  const Case cases[] = {
      // The first Master piece, at level -1: 1092 + (6553 - 1092) x -1 / 100.
      {QV_CURVE_MASTER, -1, 1038, 30, 30, 40, 15},
      {QV_CURVE_MASTER, 150, 6553 + (32768 - 6553) * 50 / 100, 25, 30, 40, 15},
      {QV_CURVE_MASTER, 500, 1310720, 20, 30, 15, 13},
      {QV_CURVE_MASTER, 600, 1310720, 15, 30, 8, 12},
      {QV_CURVE_MASTER, 99999, 1310720, 6, 15, 4, 8},
      {QV_CURVE_DEATH, -1, 1310720, 15, 30, 8, 12},
      {QV_CURVE_DEATH, 550, 1310720, 6, 15, 4, 8},
      {QV_CURVE_DEATH_300, 0, 1310720, 8, 18, 6, 10},
      {QV_CURVE_DEATH_300, 250, 1310720, 6, 15, 4, 8},
  };
  for (const Case& c : cases) {
    QVGame game = curveAt(c.curve, c.level);
    // No row has a DAS delay of 16, so a match below shows that the call wrote it.
    uint8_t das = 16;
    QVSpeed_updateForPiece036(&game, &das, 0);
    const std::string where = "curve " + std::to_string(c.curve) + " level " + std::to_string(c.level);
    EXPECT_EQ(game.gravity, c.gravity) << where;
    EXPECT_EQ(game.entryDelay, c.entryDelay) << where;
    EXPECT_EQ(game.lockDelay, c.lockDelay) << where;
    EXPECT_EQ(game.clearDelay, c.clearDelay) << where;
    EXPECT_EQ(das, c.dasDelay) << where;
  }
}

TEST(Speed036, RowIndexIsHeldToTheTable) {
  // Division truncates toward zero, so -1 / 100 is already 0; INT32_MIN is the case that needs the
  // lower clamp.
  EXPECT_EQ(QVSpeed_rowIndex036(QV_CURVE_MASTER, -1), 0);
  EXPECT_EQ(QVSpeed_rowIndex036(QV_CURVE_MASTER, INT32_MIN), 0);
  EXPECT_EQ(QVSpeed_rowIndex036(QV_CURVE_MASTER, INT32_MAX), 11);
  EXPECT_EQ(QVSpeed_rowIndex036(QV_CURVE_DEATH, 0), 6);
  EXPECT_EQ(QVSpeed_rowIndex036(QV_CURVE_DEATH_300, 0), 9);
  EXPECT_EQ(QVSpeed_rowIndex036(QV_CURVE_DEATH_300, INT32_MAX), 11);
}

TEST(Speed036, OtherCurvesAreRelease041s) {
  for (uint8_t curve : {QV_CURVE_ZERO, QV_CURVE_EXPONENTIAL, QV_CURVE_NES, QV_CURVE_GAME_BOY, QV_CURVE_RHYTHM_0G}) {
    QVGame ours = curveAt(curve, 60);
    ours.gravity = 5000;
    ours.lines = 57;
    // Copied once the fields are set, so both releases start from equal games and the comparison
    // of whole games shows a difference in any compared field.
    QVGame theirs = ours;
    uint8_t das = 16;
    QVSpeed_updateForPiece036(&ours, &das, 3);
    QVSpeed_updateForPiece041(&theirs, &das, 3);
    EXPECT_TRUE(ours == theirs) << "curve " << int(curve);
  }
}

// At 60 beats a minute the counter gains 61 a step, so the tempo rises in
// the 3778th step (release 0.45: the 3840th).
TEST(Speed036, RhythmTempoRisesInStep3778) {
  QVGame game = curveAt(QV_CURVE_RHYTHM_0G, 60);
  game.state = QV_STATE_ENTRY;
  int risen = 0;
  // The bound lies past the expected step, so a tempo that never rises ends the loop with risen at
  // 0 and fails, where an open loop would hang.
  for (int frame = 1; frame <= 4000 && risen == 0; ++frame) {
    // Cleared each step, so the section bit seen at the rise was set by that very step.
    game.events = 0;
    QVSpeed_updateRhythm036(&game);
    if (game.level != 60) {
      risen = frame;
      EXPECT_EQ(game.level, 70);
      EXPECT_NE(game.events & QV_EVENT_SECTION, 0u);
    }
  }
  EXPECT_EQ(risen, 3778);
  // The tempo is added in all 3778 steps but the extra one in only 3777, since the rising step
  // skips it: 226680 + 3777 - 230399 = 58.
  EXPECT_EQ(game.tempoCounter, 3778u * 60 + 3777 - QV_TEMPO_PERIOD_036);
}

TEST(Speed036, StartConditions) {
  QVGame game{};
  game.wellHeight = 18;
  game.garbage = QV_GARBAGE_DRILL;
  game.gimmick = QVGimmick_from036(4);  // Baboo!
  // The starting values differ from the expected ones, so the change to Zero and the cleared
  // delays show; the lock delay of 23 has to come through untouched.
  game.speedCurve = QV_CURVE_MASTER;
  game.lockDelay = 23;
  game.entryDelay = 9;
  game.clearDelay = 9;
  QVGame_applyStartConditionsWith(&QV_RULES_036, &game);
  EXPECT_EQ(game.speedCurve, QV_CURVE_ZERO) << "Baboo! plays Zero";
  EXPECT_EQ(game.garbagePending, 16);
  EXPECT_EQ(game.holeChange, QV_HOLE_CHANGE_ALWAYS);
  EXPECT_EQ(game.entryDelay, 0);
  EXPECT_EQ(game.clearDelay, 0);
  EXPECT_EQ(game.lockDelay, 23) << "release 0.36 leaves the lock delay to the first piece";
}

TEST(Speed036, ANewGameEndsWithItsLandingRow) {
  QVRuleSet set = QVRuleSet_all036()[0];
  const QVGame game = QVRuleSet_startFor(QV_SIM_RELEASE_036, set, 5);
  QVGame computed = game;
  // A row the well does not have, so a match below can come only from the recomputation and not
  // from the copied value.
  computed.landingRow = 99;
  QVGame_updateLandingRow(&computed);
  EXPECT_EQ(game.landingRow, computed.landingRow);
  EXPECT_NE(game.landingRow, 0) << "the piece left at the top of an empty well lands far below";
}

// Garbage level 1: the deals without I pieces get a row at the locks with
// pieces 10, 17, 24, ...; the others when the next piece is an I.
TEST(Progression036, GarbageOfTheDealsWithoutI) {
  struct Case {
    uint8_t mode;
    uint8_t next;
    std::vector<int> locks;
  };
  const Case cases[] = {
      {QV_RAND_036_SZSZ, QV_PIECE_S, {10, 17, 24}},
      {QV_RAND_036_BAG_6, QV_PIECE_T, {10, 17, 24}},
      {QV_RAND_036_BAG_7, QV_PIECE_T, {}},
      {QV_RAND_036_BAG_7, QV_PIECE_I, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}},
  };
  for (const Case& c : cases) {
    QVGame game{};
    game.randomizer = c.mode;
    QVRandomizer_reset036(&game);
    game.garbage = QV_GARBAGE_LEVEL_1;
    // Set after the reset, so that the next piece is the case's own whatever the reset does to the
    // queue.
    game.queue[1] = c.next;
    std::vector<int> locks;
    for (int pieces = 1; pieces <= 26; ++pieces) {
      // No game is played: the piece count and the lock event are written by hand, and one
      // progression update stands for each lock.
      game.pieces = static_cast<uint16_t>(pieces);
      game.events = QV_EVENT_LOCK;
      const int8_t before = game.garbagePending;
      QVGame_updateProgressionWith(&QV_RULES_036, &game, nullptr, 0);
      // Pending garbage is never taken out here, so a lock that brings a row shows as a change
      // from the value before, not as a nonzero count.
      if (game.garbagePending != before) locks.push_back(pieces);
    }
    EXPECT_EQ(locks, c.locks) << "mode " << int(c.mode);
  }
}

}  // namespace
