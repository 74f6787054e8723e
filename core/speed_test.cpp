/*
 * Drives the speed-curve functions directly on a bare QVGame and checks the levels, gravity and
 * delays they leave in it. The table tests read the curve records; the others start a curve
 * through the fixture, then deal pieces, add lines or run rhythm steps. Lines move the level at
 * once, while the gravity of the new level is checked after the next piece is dealt. For the
 * rhythm curves the level is the tempo, and two counters measure the beats and the time to the
 * next tempo rise.
 */
#include "core/speed.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

constexpr int32_t G(int32_t tableGravity) { return tableGravity * 32; }  // table units to 16.16
constexpr uint8_t KEPT_LOCK_DELAY = 77;  // a lock delay no curve sets
constexpr uint8_t NO_DAS_CAP = 200;      // an auto-repeat delay above every cap

// Each test gets a fresh zeroed game, but play() does not reset it: options, delays and dasDelay
// carry over between the cases of one test unless the case sets them.
class SpeedTest : public ::testing::Test {
 protected:
  QVGame game{};
  uint8_t dasDelay = NO_DAS_CAP;

  // The curve, gimmick and limit go in before QVSpeed_start, which may replace the curve and then
  // sets the level and gravity that belong to it. A limit of 255 cuts no entry delay short, not
  // even a -1 read as 255.
  void play(uint8_t curve, uint8_t gimmick = QV_GIMMICK_MARATHON) {
    game.speedCurve = curve;
    game.gimmick = gimmick;
    game.maxEntryDelay = 255;
    QVSpeed_start(&game);
  }
  void applyAt(int32_t level) {
    game.level = level;
    // Planted before each call, so 77 afterwards means the step left the lock delay alone, and a
    // value from an earlier case cannot pass for a new one.
    game.lockDelay = KEPT_LOCK_DELAY;
    QVSpeed_applyLevel(&game, &dasDelay);
  }
  // Deals a piece; returns whether it raised the section event.
  bool dealPiece() {
    game.events = 0;
    QVSpeed_updateForPiece(&game, &dasDelay);
    return (game.events & QV_EVENT_SECTION) != 0;
  }
  bool rhythmStep() {
    game.events = 0;
    QVSpeed_updateRhythm(&game);
    return (game.events & QV_EVENT_SECTION) != 0;
  }
};

// ---- Tables ----------------------------------------------------------------------

TEST(SpeedCurves, RecordsAndSharing) {
  struct Case {
    uint8_t curve;
    const char* name;
    uint8_t kind, sectionLength, stepCount;
  };
  const Case cases[] = {
      {QV_CURVE_ZERO, "Zero", QV_CURVE_KIND_LINES, 10, 1},
      {QV_CURVE_EXPONENTIAL, "Exponential", QV_CURVE_KIND_PIECES, 60, 34},
      {QV_CURVE_MASTER, "Master", QV_CURVE_KIND_PIECES_LINES, 100, 33},
      {QV_CURVE_DEATH, "Death", QV_CURVE_KIND_PIECES_LINES, 100, 6},
      {QV_CURVE_DEATH_300, "Death", QV_CURVE_KIND_PIECES_LINES, 100, 6},
      {QV_CURVE_NES, "NES", QV_CURVE_KIND_LINES, 10, 15},
      {QV_CURVE_GAME_BOY, "Game Boy", QV_CURVE_KIND_LINES, 10, 18},
      {QV_CURVE_GAME_BOY_HEART, "Game Boy", QV_CURVE_KIND_LINES, 10, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QVSpeedCurve* curve = QV_SPEED_CURVES[c.curve];
    ASSERT_NE(curve, nullptr);
    EXPECT_STREQ(curve->name.data(), c.name);
    EXPECT_EQ(curve->name.back(), '\0');
    EXPECT_EQ(curve->kind, c.kind);
    EXPECT_EQ(curve->sectionLength, c.sectionLength);
    EXPECT_EQ(curve->stepCount, c.stepCount);
  }
  EXPECT_EQ(QV_SPEED_CURVES[QV_CURVE_RHYTHM_0G], nullptr);
  EXPECT_EQ(QV_SPEED_CURVES[QV_CURVE_RHYTHM_20G], nullptr);
  // Compares the pointers, not the contents, so a change to the one table reaches both curves.
  EXPECT_EQ(QV_SPEED_CURVES[QV_CURVE_DEATH_300], QV_SPEED_CURVES[QV_CURVE_DEATH]);
  EXPECT_EQ(QV_SPEED_CURVES[QV_CURVE_GAME_BOY_HEART], QV_SPEED_CURVES[QV_CURVE_GAME_BOY]);
}

TEST(SpeedCurves, StepSearchFindsTheLastStepAtOrBelow) {
  const QVSpeedCurve* master = QV_SPEED_CURVES[QV_CURVE_MASTER];
  for (int i = 0; i < master->stepCount; ++i) {
    uint32_t first = master->steps[i].firstLevel;
    EXPECT_EQ(QVSpeedCurve_findStep(master, first), i);
    if (i > 0) {
      // The level just below a step still belongs to the step before it, which fixes both edges of
      // each step.
      EXPECT_EQ(QVSpeedCurve_findStep(master, first - 1), i - 1);
    }
  }
  EXPECT_EQ(QVSpeedCurve_findStep(QV_SPEED_CURVES[QV_CURVE_ZERO], 12345), 0);
  // This is what a level of -1 becomes when compared unsigned, so it must land in the last step
  // and not the first.
  EXPECT_EQ(QVSpeedCurve_findStep(master, UINT32_MAX), master->stepCount - 1);
}

// ---- Start -----------------------------------------------------------------------

TEST_F(SpeedTest, StartSetsGravityAndLevelByCurve) {
  struct Case {
    uint8_t curve;
    int32_t level;
    int32_t gravity;
  };
  // Master, Death and Exponential start at -1, so the first piece dealt brings the level to 0;
  // Death 300+ starts at 300 and its first piece makes it 301. The rhythm curves start at their
  // tempo, 60.
  const Case cases[] = {
      {QV_CURVE_ZERO, 0, 0},          {QV_CURVE_RHYTHM_0G, 60, 0},   {QV_CURVE_EXPONENTIAL, -1, 0},
      {QV_CURVE_RHYTHM_20G, 60, 20 * QV_ROW_UNIT}, {QV_CURVE_MASTER, -1, 0}, {QV_CURVE_DEATH, -1, 0},
      {QV_CURVE_DEATH_300, 300, 0},   {QV_CURVE_NES, 0, 0},          {QV_CURVE_GAME_BOY, 0, 0},
      {QV_CURVE_GAME_BOY_HEART, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.curve));
    game = QVGame{};
    // Junk values show that the start writes these fields, where zeros from the fresh game would
    // pass unnoticed.
    game.level = 999;
    game.gravity = 999;
    game.beatCounter = 999;
    game.tempoCounter = 999;
    play(c.curve);
    EXPECT_EQ(game.speedCurve, c.curve);
    EXPECT_EQ(game.level, c.level);
    EXPECT_EQ(game.gravity, c.gravity);
    if (c.curve == QV_CURVE_RHYTHM_0G || c.curve == QV_CURVE_RHYTHM_20G) {
      EXPECT_EQ(game.beatCounter, 0);
      EXPECT_EQ(game.tempoCounter, 0u);
    }
  }
}

TEST_F(SpeedTest, GimmicksForceTheirCurve) {
  struct Case {
    uint8_t gimmick;
    uint8_t curve;  // the curve played when the option says Master
  };
  const Case cases[] = {
      {QV_GIMMICK_MARATHON, QV_CURVE_MASTER}, {QV_GIMMICK_LINES, QV_CURVE_MASTER},
      {QV_GIMMICK_TIME, QV_CURVE_MASTER},     {QV_GIMMICK_DRILL_ATTACK, QV_CURVE_MASTER},
      {QV_GIMMICK_ITEMS, QV_CURVE_MASTER},    {QV_GIMMICK_BABOO, QV_CURVE_ZERO},
      {6, QV_CURVE_ZERO},                     {7, QV_CURVE_ZERO},
      {QV_GIMMICK_PLAYBACK, QV_CURVE_MASTER},  // beyond the table: nothing forced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.gimmick));
    play(QV_CURVE_MASTER, c.gimmick);
    EXPECT_EQ(game.speedCurve, c.curve);
  }
  // The curve must be replaced before its start values are taken: Rhythm 20G would otherwise leave
  // 20 rows of gravity and level 60.
  play(QV_CURVE_RHYTHM_20G, QV_GIMMICK_BABOO);
  EXPECT_EQ(game.gravity, 0);
  EXPECT_EQ(game.level, 0);
}

// ---- Gravity and delays by level ---------------------------------------------------

// With "are" at its largest and no option overrides, the delays are the curve's.
TEST_F(SpeedTest, ApplyLevelReadsTheStepInForce) {
  // In the rows below, an entry delay of 255 is a table value of -1 read unsigned, and a clear
  // delay of 255 follows from it. NO_DAS_CAP and KEPT_LOCK_DELAY mean that the step neither capped
  // the auto-repeat delay nor set the lock delay.
  struct Case {
    uint8_t curve;
    int32_t level;
    int32_t gravity;
    uint8_t entryDelay, dasDelay, lockDelay, clearDelay;
  };
  const Case cases[] = {
      {QV_CURVE_ZERO, 0, 0, 255, NO_DAS_CAP, KEPT_LOCK_DELAY, 255},
      {QV_CURVE_ZERO, 5000, 0, 255, NO_DAS_CAP, KEPT_LOCK_DELAY, 255},

      {QV_CURVE_EXPONENTIAL, 0, G(34), 255, NO_DAS_CAP, 40, 255},
      {QV_CURVE_EXPONENTIAL, 29, G(34), 255, NO_DAS_CAP, 40, 255},
      {QV_CURVE_EXPONENTIAL, 30, G(48), 255, NO_DAS_CAP, 40, 255},
      {QV_CURVE_EXPONENTIAL, 599, G(24966), 255, NO_DAS_CAP, 40, 255},
      {QV_CURVE_EXPONENTIAL, 600, QV_GRAVITY_20G, 255, NO_DAS_CAP, 40, 255},
      {QV_CURVE_EXPONENTIAL, 630, QV_GRAVITY_20G, 255, NO_DAS_CAP, 30, 255},
      {QV_CURVE_EXPONENTIAL, 989, QV_GRAVITY_20G, 255, NO_DAS_CAP, 7, 255},
      {QV_CURVE_EXPONENTIAL, 990, QV_GRAVITY_20G, 255, NO_DAS_CAP, 6, 255},

      {QV_CURVE_MASTER, 0, G(32), 25, 16, 30, 40},
      {QV_CURVE_MASTER, 99, G(512), 25, 16, 30, 40},
      {QV_CURVE_MASTER, 199, G(1152), 25, 16, 30, 40},
      {QV_CURVE_MASTER, 200, G(32), 25, 16, 30, 40},  // falls back
      {QV_CURVE_MASTER, 251, G(2048), 25, 16, 30, 40},
      {QV_CURVE_MASTER, 449, G(10240), 25, 16, 30, 40},
      {QV_CURVE_MASTER, 450, G(6144), 25, 16, 30, 40},  // falls back again
      {QV_CURVE_MASTER, 500, QV_GRAVITY_20G, 25, 10, 30, 25},
      {QV_CURVE_MASTER, 600, QV_GRAVITY_20G, 25, 10, 30, 16},
      {QV_CURVE_MASTER, 700, QV_GRAVITY_20G, 16, 10, 30, 12},
      {QV_CURVE_MASTER, 800, QV_GRAVITY_20G, 12, 10, 30, 6},
      {QV_CURVE_MASTER, 999, QV_GRAVITY_20G, 12, 8, 17, 6},

      {QV_CURVE_DEATH, 0, QV_GRAVITY_20G, 18, 12, 30, 8},
      {QV_CURVE_DEATH, 100, QV_GRAVITY_20G, 14, 12, 26, 0},  // a clear delay of 0 is used as it is
      {QV_CURVE_DEATH, 200, QV_GRAVITY_20G, 14, 11, 22, 0},
      {QV_CURVE_DEATH_300, 300, QV_GRAVITY_20G, 8, 10, 18, 6},
      {QV_CURVE_DEATH_300, 400, QV_GRAVITY_20G, 7, 8, 15, 5},
      {QV_CURVE_DEATH_300, 500, QV_GRAVITY_20G, 6, 8, 15, 4},

      {QV_CURVE_NES, 0, G(42), 10, NO_DAS_CAP, KEPT_LOCK_DELAY, 30},
      {QV_CURVE_NES, 100, G(409), 10, NO_DAS_CAP, KEPT_LOCK_DELAY, 30},
      {QV_CURVE_NES, 289, G(1024), 10, NO_DAS_CAP, KEPT_LOCK_DELAY, 30},
      {QV_CURVE_NES, 290, G(2048), 10, NO_DAS_CAP, KEPT_LOCK_DELAY, 30},

      {QV_CURVE_GAME_BOY, 0, G(38), 0, NO_DAS_CAP, KEPT_LOCK_DELAY, 90},
      {QV_CURVE_GAME_BOY_HEART, 100, G(204), 0, NO_DAS_CAP, KEPT_LOCK_DELAY, 90},
      {QV_CURVE_GAME_BOY_HEART, 159, G(341), 0, NO_DAS_CAP, KEPT_LOCK_DELAY, 90},
      {QV_CURVE_GAME_BOY_HEART, 200, G(682), 0, NO_DAS_CAP, KEPT_LOCK_DELAY, 90},

      // Levels past every table (a replay may carry any value) read the last step.
      {QV_CURVE_MASTER, 65535, QV_GRAVITY_20G, 12, 8, 17, 6},
      {QV_CURVE_MASTER, 65536, QV_GRAVITY_20G, 12, 8, 17, 6},
      {QV_CURVE_MASTER, -1, QV_GRAVITY_20G, 12, 8, 17, 6},
      {QV_CURVE_DEATH, INT32_MIN, QV_GRAVITY_20G, 6, 8, 15, 4},
      {QV_CURVE_GAME_BOY, INT32_MAX, G(682), 0, NO_DAS_CAP, KEPT_LOCK_DELAY, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "curve " << int{c.curve} << " level " << c.level);
    play(c.curve);
    // Reset for each row because a cap only lowers the delay, so an 8 left by one case would hide
    // the caps of the next.
    dasDelay = NO_DAS_CAP;
    applyAt(c.level);
    // A level past the table selects the last step but is not itself clamped.
    EXPECT_EQ(game.level, c.level);
    EXPECT_EQ(game.gravity, c.gravity);
    EXPECT_EQ(game.entryDelay, c.entryDelay);
    EXPECT_EQ(dasDelay, c.dasDelay);
    EXPECT_EQ(game.lockDelay, c.lockDelay);
    EXPECT_EQ(game.clearDelay, c.clearDelay);
  }
}

TEST_F(SpeedTest, EntryDelayIsCappedByAre) {
  play(QV_CURVE_DEATH);
  game.maxEntryDelay = 12;
  applyAt(0);
  EXPECT_EQ(game.entryDelay, 12);  // 18 capped
  applyAt(300);
  EXPECT_EQ(game.entryDelay, 8);

  play(QV_CURVE_NES);
  game.maxEntryDelay = 0;
  applyAt(0);
  EXPECT_EQ(game.entryDelay, 0);
  EXPECT_EQ(game.clearDelay, 30);

  play(QV_CURVE_EXPONENTIAL);
  // Here the entry delay of -1 reads as 255 and is cut to 30; the clear delay is taken after that
  // cut, or it would be 255.
  game.maxEntryDelay = 30;
  applyAt(0);
  EXPECT_EQ(game.entryDelay, 30);
  EXPECT_EQ(game.clearDelay, 30);  // follows the entry delay
}

TEST_F(SpeedTest, DelayOptionsOverrideTheCurve) {
  struct Case {
    uint8_t lockSetting, clearSetting;
    uint8_t lockDelay, clearDelay;
  };
  // A setting of 0 keeps the curve's 30 and 40. The largest lock settings end at 127, the most
  // that fits the signed 8-bit timer a landed piece counts down; 255 stored there would turn into
  // -1 and lock the piece at once.
  const Case cases[] = {
      {0, 0, 30, 40},  {20, 0, 20, 40}, {127, 0, 127, 40},
      {QV_LOCK_DELAY_NEVER, 0, 127, 40}, {255, 0, 127, 40}, {0, 5, 30, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "sldt " << int{c.lockSetting} << " clrd " << int{c.clearSetting});
    play(QV_CURVE_MASTER);
    game.lockDelaySetting = c.lockSetting;
    game.clearDelaySetting = c.clearSetting;
    applyAt(0);
    EXPECT_EQ(game.lockDelay, c.lockDelay);
    EXPECT_EQ(game.clearDelay, c.clearDelay);
  }
}

// Rhythm curves take their lock delay from the beat instead of a table, so this loop covers both
// ways and checks that the options win over either.
TEST_F(SpeedTest, LockDelayNeverHoldsUnderEveryCurve) {
  for (uint8_t curve = 0; curve < QV_CURVE_COUNT; ++curve) {
    SCOPED_TRACE(static_cast<int>(curve));
    play(curve);
    game.lockDelaySetting = QV_LOCK_DELAY_NEVER;
    game.clearDelaySetting = 5;
    dealPiece();
    EXPECT_EQ(game.lockDelay, 127);
    EXPECT_EQ(game.clearDelay, 5);
  }
}

TEST_F(SpeedTest, DasCapLowersOnlyALongerDelayAndStays) {
  struct Case {
    uint8_t before, after;
  };
  for (const Case& c : {Case{16, 12}, Case{13, 12}, Case{12, 12}, Case{10, 10}}) {
    play(QV_CURVE_DEATH);
    dasDelay = c.before;
    applyAt(0);
    EXPECT_EQ(dasDelay, c.after) << "delay " << int{c.before};
  }
  // A later step with a higher cap, or none, does not give the delay back.
  play(QV_CURVE_DEATH);
  dasDelay = 16;
  applyAt(500);
  EXPECT_EQ(dasDelay, 8);
  applyAt(0);
  EXPECT_EQ(dasDelay, 8);
  game.speedCurve = QV_CURVE_NES;
  applyAt(0);
  EXPECT_EQ(dasDelay, 8);
  // Without a control state nothing is capped, the rest still applies.
  game.speedCurve = QV_CURVE_DEATH;
  game.level = 0;
  QVSpeed_applyLevel(&game, nullptr);
  EXPECT_EQ(game.entryDelay, 18);
}

TEST_F(SpeedTest, RhythmPiecesTakeTheirDelaysFromAre) {
  play(QV_CURVE_RHYTHM_0G);
  game.maxEntryDelay = 33;
  game.entryDelay = 1;
  game.clearDelay = 2;
  dealPiece();
  EXPECT_EQ(game.entryDelay, 33);
  EXPECT_EQ(game.clearDelay, 33);
}

// ---- Level and sections -------------------------------------------------------------

TEST_F(SpeedTest, MasterWaitsAtTheLastLevelOfASection) {
  play(QV_CURVE_MASTER);
  // From -1, piece 1 gives level 0 and piece 100 gives 99.
  for (int piece = 1; piece <= 100; ++piece) {
    EXPECT_FALSE(dealPiece());
    EXPECT_EQ(game.level, piece - 1);
  }
  for (int piece = 0; piece < 5; ++piece) EXPECT_FALSE(dealPiece());
  EXPECT_EQ(game.level, 99);
  // A call for zero lines must not lift the level off its wait or report a section.
  EXPECT_EQ(QVSpeed_advanceByLines(&game, 0), 0);
  EXPECT_EQ(game.level, 99);
  // Lines pass where pieces wait: 99 + 2 is 101, in the next section.
  EXPECT_EQ(QVSpeed_advanceByLines(&game, 2), 1);  // a double at 99
  EXPECT_EQ(game.level, 101);
  EXPECT_EQ(QVSpeed_advanceByLines(&game, 3), 0);
  EXPECT_EQ(game.level, 104);

  // Up to 199 one per piece, then the gravity falls back with the next section.
  for (int piece = 0; piece < 100; ++piece) EXPECT_FALSE(dealPiece());
  EXPECT_EQ(game.level, 199);
  EXPECT_EQ(game.gravity, G(1152));
  EXPECT_EQ(QVSpeed_advanceByLines(&game, 1), 1);
  // The line already reported the crossing to 200, so the deal that moves on to 201 raises no
  // event; it does bring in the new section's gravity.
  EXPECT_FALSE(dealPiece());
  EXPECT_EQ(game.level, 201);
  EXPECT_EQ(game.gravity, G(32));
}

TEST_F(SpeedTest, Death300WaitsAt399) {
  play(QV_CURVE_DEATH_300);
  for (int piece = 0; piece < 150; ++piece) EXPECT_FALSE(dealPiece());
  // 99 of the pieces take the level from 300 to 399 and the other 51 wait there.
  EXPECT_EQ(game.level, 399);
  EXPECT_EQ(game.entryDelay, 8);
  EXPECT_EQ(QVSpeed_advanceByLines(&game, 4), 1);
  EXPECT_FALSE(dealPiece());
  EXPECT_EQ(game.level, 404);
  EXPECT_EQ(game.entryDelay, 7);
}

TEST_F(SpeedTest, ExponentialCountsPiecesOnly) {
  play(QV_CURVE_EXPONENTIAL);
  for (int piece = 1; piece <= 60; ++piece) EXPECT_FALSE(dealPiece()) << "piece " << piece;
  EXPECT_EQ(game.level, 59);
  EXPECT_TRUE(dealPiece());  // the 61st
  EXPECT_EQ(game.level, 60);
  EXPECT_EQ(game.gravity, G(68));
  EXPECT_EQ(QVSpeed_advanceByLines(&game, 4), 0);
  EXPECT_EQ(game.level, 60);

  int sections = 0;
  for (int piece = 0; piece < 540; ++piece) sections += dealPiece() ? 1 : 0;
  EXPECT_EQ(game.level, 600);
  // Levels 120, 180 and so on up to 600 are nine section starts.
  EXPECT_EQ(sections, 9);
  EXPECT_EQ(game.gravity, QV_GRAVITY_20G);
}

TEST_F(SpeedTest, LineCurvesCountLinesOnly) {
  struct Case {
    uint8_t curve;
    int32_t level;  // after start
  };
  for (const Case& c : {Case{QV_CURVE_ZERO, 0}, Case{QV_CURVE_NES, 0}, Case{QV_CURVE_GAME_BOY, 0},
                        Case{QV_CURVE_GAME_BOY_HEART, 100}}) {
    SCOPED_TRACE(static_cast<int>(c.curve));
    play(c.curve);
    for (int piece = 0; piece < 30; ++piece) EXPECT_FALSE(dealPiece());
    EXPECT_EQ(game.level, c.level);
    EXPECT_EQ(QVSpeed_advanceByLines(&game, 4), 0);
    EXPECT_EQ(QVSpeed_advanceByLines(&game, 4), 0);
    EXPECT_EQ(game.level, c.level + 8);
    EXPECT_EQ(QVSpeed_advanceByLines(&game, 2), 1);  // reaches the next ten
    // Standing on a section's first level is not a new crossing: at 10, zero lines report nothing.
    EXPECT_EQ(QVSpeed_advanceByLines(&game, 0), 0);
    EXPECT_EQ(QVSpeed_advanceByLines(&game, 9), 0);
    EXPECT_EQ(QVSpeed_advanceByLines(&game, 1), 1);
    EXPECT_EQ(game.level, c.level + 20);
  }
  play(QV_CURVE_NES);
  QVSpeed_advanceByLines(&game, 29);
  EXPECT_FALSE(dealPiece());
  EXPECT_EQ(game.gravity, G(53));
  QVSpeed_advanceByLines(&game, 1);
  EXPECT_FALSE(dealPiece());
  EXPECT_EQ(game.gravity, G(62));
}

// Levels are divided into sections as unsigned numbers. At INT32_MAX under Death, 4 lines reach
// 2147483651, still in section 21474836, while 53 reach 2147483700, where the next begins.
// Wrapping from -1 to 0 counts as no new section.
TEST_F(SpeedTest, LevelArithmeticWrapsUnsigned) {
  struct Case {
    uint8_t curve;
    int32_t level;
    int lines;  // < 0: advance by a piece instead
    int32_t after;
    int crossed;
  };
  const Case cases[] = {
      {QV_CURVE_MASTER, -1, -1, 0, 0},  // 4294967295 mod 100 is 95: not a section end
      {QV_CURVE_EXPONENTIAL, -1, -1, 0, 0},
      {QV_CURVE_EXPONENTIAL, INT32_MAX, -1, INT32_MIN, 0},
      {QV_CURVE_EXPONENTIAL, 59, -1, 60, 1},
      {QV_CURVE_NES, -1, 1, 0, 0},
      {QV_CURVE_NES, INT32_MAX, 1, INT32_MIN, 0},
      {QV_CURVE_DEATH, INT32_MAX, 4, INT32_MIN + 3, 0},
      {QV_CURVE_DEATH, INT32_MAX, 53, INT32_MIN + 52, 1},
      {QV_CURVE_DEATH, 2147483599, -1, 2147483599, 0},  // unsigned 2147483599 ends a section
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "curve " << int{c.curve} << " level " << c.level);
    play(c.curve);
    game.level = c.level;
    int crossed = c.lines < 0 ? QVSpeed_advanceByPiece(&game) : QVSpeed_advanceByLines(&game, c.lines);
    EXPECT_EQ(game.level, c.after);
    EXPECT_EQ(crossed, c.crossed);
  }
}

TEST_F(SpeedTest, UnknownCurveLeavesTheSpeedAlone) {
  // No curve has index 200, so there is no table: the limit of 20 becomes both the entry and the
  // clear delay, and the level, gravity, lock delay and auto-repeat delay stay.
  game.speedCurve = 200;
  game.maxEntryDelay = 20;
  QVSpeed_start(&game);
  EXPECT_EQ(game.gravity, 0);
  EXPECT_EQ(game.level, 0);
  game.gravity = 1234;
  game.lockDelay = KEPT_LOCK_DELAY;
  EXPECT_EQ(QVSpeed_advanceByPiece(&game), 0);
  EXPECT_EQ(QVSpeed_advanceByLines(&game, 4), 0);
  EXPECT_FALSE(dealPiece());
  EXPECT_EQ(game.level, 0);
  EXPECT_EQ(game.gravity, 1234);
  EXPECT_EQ(game.entryDelay, 20);
  EXPECT_EQ(game.clearDelay, 20);
  EXPECT_EQ(game.lockDelay, KEPT_LOCK_DELAY);
  EXPECT_EQ(dasDelay, NO_DAS_CAP);
}

// ---- Rhythm curves -------------------------------------------------------------------

class SpeedRhythmTest : public SpeedTest {
 protected:
  // Runs steps until the beat comes; returns how many it took.
  int stepsToBeat() {
    // The bound turns a beat that never comes into -1 instead of an endless loop.
    for (int steps = 1; steps <= 10000; ++steps) {
      QVSpeed_updateRhythm(&game);
      // A deal takes 3600 from the counter and each step adds the tempo; while it is negative the
      // beat is still to come.
      if (game.beatCounter >= 0) return steps;
    }
    return -1;
  }
};

TEST_F(SpeedRhythmTest, PieceGetsOneBeat) {
  play(QV_CURVE_RHYTHM_0G);
  game.state = QV_STATE_FALLING;
  dealPiece();
  EXPECT_EQ(game.beatCounter, -3600);
  EXPECT_EQ(game.lockDelay, 60);
  EXPECT_EQ(game.gravity, 0);
  // 59 steps at tempo 60 bring -3600 to -60, one step short.
  for (int step = 1; step < 60; ++step) {
    QVSpeed_updateRhythm(&game);
    EXPECT_EQ(game.gravity, 0) << "step " << step;
  }
  QVSpeed_updateRhythm(&game);
  EXPECT_EQ(game.beatCounter, 0);
  EXPECT_EQ(game.gravity, 24 * QV_ROW_UNIT);

  // For a landed piece the beat ends the lock delay: it zeroes the timer, and the active step in
  // core/step.cpp locks a landed piece whose timer is 0.
  game.state = QV_STATE_LANDED;
  game.timer = 30;
  QVSpeed_updateRhythm(&game);
  EXPECT_EQ(game.timer, 0);
}

TEST_F(SpeedRhythmTest, BeatTouchesOnlyFallingAndLandedPieces) {
  // The counter starts at 0, so the first step is already on a beat; the state alone keeps the
  // timer and gravity as they were.
  for (uint32_t state : {QV_STATE_IDLE, QV_STATE_ENTRY, QV_STATE_CHECK, QV_STATE_CLEARING, QV_STATE_OVER}) {
    SCOPED_TRACE(state);
    play(QV_CURVE_RHYTHM_0G);
    game.state = state;
    game.timer = 9;
    game.gravity = 5;
    QVSpeed_updateRhythm(&game);
    EXPECT_EQ(game.timer, 9);
    EXPECT_EQ(game.gravity, 5);
  }
}

TEST_F(SpeedRhythmTest, Rhythm20GKeepsTwentyRowsBetweenBeats) {
  play(QV_CURVE_RHYTHM_20G);
  // Cleared to show that the deal itself sets 20 rows again, as it must after a beat has put the
  // gravity at 24.
  game.gravity = 0;
  dealPiece();
  EXPECT_EQ(game.gravity, QV_GRAVITY_20G);
  EXPECT_EQ(game.lockDelay, 60);
}

// The counter carries what is left of a beat, so at tempos that do not divide
// 3600 the beats alternate in length and never drift.
TEST_F(SpeedRhythmTest, BeatsKeepTimeOverWholeBeats) {
  struct Case {
    int32_t tempo;
    int beats;
    int steps;  // from the first piece to the last beat
  };
  // Steps are beats * 3600 / tempo: 7 beats at 70 take 25200 / 70 = 360. The first beat takes 52
  // steps and leaves 40 over, so the second starts at -3560 and takes 51.
  for (const Case& c : {Case{60, 10, 600}, Case{70, 7, 360}, Case{90, 5, 200}, Case{110, 11, 360}}) {
    SCOPED_TRACE(c.tempo);
    play(QV_CURVE_RHYTHM_0G);
    game.level = c.tempo;
    int total = 0;
    for (int beat = 0; beat < c.beats; ++beat) {
      dealPiece();  // each piece is dealt as the previous beat comes
      int steps = stepsToBeat();
      EXPECT_TRUE(steps == 3600 / c.tempo || steps == 3600 / c.tempo + 1) << "beat " << beat;
      total += steps;
    }
    EXPECT_EQ(total, c.steps);
  }
}

TEST_F(SpeedRhythmTest, EarlyPiecesEarnAtMostFiveBeatsOfCredit) {
  play(QV_CURVE_RHYTHM_0G);
  for (int32_t expected : {-3600, -7200, -10800, -14400, -18000, -18000, -18000}) {
    dealPiece();
    EXPECT_EQ(game.beatCounter, expected);
  }
  // The limit is tested before the beat is taken off: -17999 is still above -18000, so a full 3600
  // goes and the counter ends below the limit at -21599. From there a deal changes nothing.
  game.beatCounter = -17999;
  dealPiece();
  EXPECT_EQ(game.beatCounter, -21599);
  dealPiece();
  EXPECT_EQ(game.beatCounter, -21599);
}

TEST_F(SpeedRhythmTest, TempoRisesEverySixtyFourBeats) {
  play(QV_CURVE_RHYTHM_0G);
  // One rise takes 64 * 3600 = 230400 units, which is 3840 steps at 60. No piece is dealt here, so
  // the tempo rises with steps alone.
  for (int step = 1; step < 3840; ++step) ASSERT_FALSE(rhythmStep()) << "step " << step;
  EXPECT_TRUE(rhythmStep());
  EXPECT_EQ(game.level, 70);
  EXPECT_EQ(game.tempoCounter, 0u);
  dealPiece();
  EXPECT_EQ(game.lockDelay, 51);

  // At 70 the next rise is 230400 / 70 steps later, the remainder carried.
  int steps = 1;
  while (!rhythmStep()) ++steps;
  EXPECT_EQ(steps, 3292);  // 3292 * 70 = 230440
  EXPECT_EQ(game.level, 80);
  EXPECT_EQ(game.tempoCounter, 40u);
}

TEST_F(SpeedRhythmTest, RhythmCurvesIgnoreLinesAndPieceCounting) {
  play(QV_CURVE_RHYTHM_20G);
  EXPECT_EQ(QVSpeed_advanceByLines(&game, 4), 0);
  EXPECT_EQ(QVSpeed_advanceByPiece(&game), 0);
  EXPECT_FALSE(dealPiece());
  EXPECT_EQ(game.level, 60);
}

TEST_F(SpeedRhythmTest, HostileTemposNeitherTrapNorOverflow) {
  play(QV_CURVE_RHYTHM_0G);
  // A tempo of 0 would make the lock delay a division by zero.
  game.level = 0;  // no beat to measure: the lock delay stays
  game.lockDelay = KEPT_LOCK_DELAY;
  dealPiece();
  EXPECT_EQ(game.lockDelay, KEPT_LOCK_DELAY);

  game.level = INT32_MAX;
  game.beatCounter = INT32_MAX;
  game.tempoCounter = UINT32_MAX;
  rhythmStep();
  // INT32_MAX twice is 4294967294, which wraps to -2. The tempo counter wraps to 2147483646, still
  // past 230400, so the tempo rises by 10 and wraps as well.
  EXPECT_EQ(game.beatCounter, -2);
  EXPECT_EQ(game.level, INT32_MIN + 9);
  dealPiece();
  // The quotient is 0, so a huge negative tempo gives a lock delay of 0.
  EXPECT_EQ(game.lockDelay, static_cast<uint8_t>(3600 / (INT32_MIN + 9)));

  game.level = -60;
  game.beatCounter = 0;
  rhythmStep();
  EXPECT_EQ(game.beatCounter, -60);
}

}  // namespace
