// Release 0.41's speed curves and line scoring: the curves' formulas and
// tables at their edges, the level by lines, indexes held inside their
// tables, and its Fibonacci.
#include "releases/r041/speed041.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/score.h"
#include "releases/r041/rules041.h"
#include "releases/r041/score041.h"

namespace {

// The curve and gimmick are set before the start call, which reads them. An entry delay limit of
// 30 is above every row's value, so the rows' own delays show through, and a lockdown other than
// classic keeps lock delays from being forced to 0.
QVGame started(uint8_t curve, uint8_t gimmick = QV_GIMMICK_MARATHON) {
  QVGame game{};
  game.speedCurve = curve;
  game.gimmick = gimmick;
  game.maxEntryDelay = 30;
  game.lockdown = QV_LOCK_MOVE_RESET;
  QVSpeed_start041(&game);
  return game;
}

// Clears the events first, so that a section event seen afterwards belongs to this piece.
void deal(QVGame* game, uint8_t* das = nullptr, uint32_t presses = 0) {
  game->events = 0;
  QVSpeed_updateForPiece041(game, das, presses);
}

// The Baboo! case asks for Master but must start as Zero, so its level is 0 and not Master's -1.
// Death 300+ also starts at 0, unlike Death.
TEST(Speed041, CurvesStart) {
  struct Case {
    uint8_t curve, gimmick;
    uint8_t playedCurve;
    int32_t gravity, level;
  };
  for (const Case& c : {Case{QV_CURVE_EXPONENTIAL, 0, QV_CURVE_EXPONENTIAL, 1092, 0},
                        Case{QV_CURVE_RHYTHM_20G, 0, QV_CURVE_RHYTHM_20G, QV_GRAVITY_20G, 60},
                        Case{QV_CURVE_MASTER, 0, QV_CURVE_MASTER, 0, -1}, Case{QV_CURVE_DEATH, 0, QV_CURVE_DEATH, 0, -1},
                        Case{QV_CURVE_DEATH_300, 0, QV_CURVE_DEATH_300, 0, 0},
                        Case{QV_CURVE_GAME_BOY_HEART, 0, QV_CURVE_GAME_BOY_HEART, 0, 0},
                        Case{QV_CURVE_MASTER, QV_GIMMICK_BABOO, QV_CURVE_ZERO, 0, 0}}) {
    const QVGame game = started(c.curve, c.gimmick);
    EXPECT_EQ(game.speedCurve, c.playedCurve) << int{c.curve};
    EXPECT_EQ(game.gravity, c.gravity) << int{c.curve};
    EXPECT_EQ(game.level, c.level) << int{c.curve};
  }
}

TEST(Speed041, MasterWaitsAt99ForLines) {
  QVGame game = started(QV_CURVE_MASTER);
  uint8_t das = 20;
  deal(&game, &das);
  EXPECT_EQ(game.gravity, 885) << "the first piece at level -1";
  EXPECT_EQ(das, 16);
  EXPECT_EQ(game.entryDelay, 25);
  deal(&game, &das);
  EXPECT_EQ(game.gravity, 1092);
  // The first piece brings the level to 0 and the 100th to 99; the remaining 50 must leave it
  // there.
  for (int piece = 3; piece <= 150; ++piece) deal(&game, &das);
  EXPECT_EQ(game.level, 99);
  game.events = 0;
  EXPECT_EQ(QVScore_addLineClear041(&game, 1u << 3), 1);
  EXPECT_EQ(game.level, 100);
  EXPECT_TRUE(game.events & QV_EVENT_SECTION);
  // Level 100 is the first of row 1, so the gravity is exactly that row's gravityFrom.
  deal(&game, &das);
  EXPECT_EQ(game.gravity, 21845);
}

TEST(Speed041, DeathRows) {
  struct Case {
    uint8_t curve;
    int32_t level;
    uint8_t entry, lock, clear;
  };
  // Level 250 in Death 300+ is hundred 2, row 13 + 2 = 15. Death at 999 is held to the same row,
  // so both expect the same delays.
  for (const Case& c : {Case{QV_CURVE_DEATH_300, 0, 8, 18, 6}, Case{QV_CURVE_DEATH_300, 100, 7, 15, 5},
                        Case{QV_CURVE_DEATH_300, 250, 6, 15, 4}, Case{QV_CURVE_DEATH, 0, 18, 30, 8},
                        Case{QV_CURVE_DEATH, 999, 6, 15, 4}}) {
    QVGame game = started(c.curve);
    // Set after the start, which would reset it.
    game.level = c.level;
    deal(&game);
    EXPECT_EQ(game.gravity, QV_GRAVITY_20G);
    EXPECT_EQ(game.entryDelay, c.entry) << c.level;
    EXPECT_EQ(game.lockDelay, c.lock) << c.level;
    EXPECT_EQ(game.clearDelay, c.clear) << c.level;
  }
}

TEST(Speed041, NesAndGameBoyByLines) {
  struct Case {
    uint8_t curve;
    int32_t lines;
    int32_t gravity, level;
  };
  // NES at 95 lines uses entry 9, 6 frames per row: 65536 / 6 = 10922. At 5000 lines the index 500
  // is held to 29, the last entry.
  for (const Case& c : {Case{QV_CURVE_NES, 95, 10922, 9}, Case{QV_CURVE_NES, 290, 65536, 29},
                        Case{QV_CURVE_NES, 5000, 65536, 29}, Case{QV_CURVE_GAME_BOY, 0, 65536 / 53, 0},
                        Case{QV_CURVE_GAME_BOY_HEART, 0, 6553, 0}, Case{QV_CURVE_GAME_BOY_HEART, 100, 21845, 10},
                        Case{QV_CURVE_GAME_BOY_HEART, 480, 21845, 10},
                        // Line totals no game reaches stay inside the tables.
                        Case{QV_CURVE_NES, -500, 65536 / 48, 0},
                        Case{QV_CURVE_GAME_BOY, std::numeric_limits<int32_t>::max(), 65536 / 3, 20}}) {
    QVGame game = started(c.curve);
    game.lines = c.lines;
    deal(&game);
    EXPECT_EQ(game.gravity, c.gravity) << int{c.curve} << " at " << c.lines;
    EXPECT_EQ(game.level, c.level) << int{c.curve} << " at " << c.lines;
    EXPECT_EQ(game.lockDelay, 10);
    // Each game starts at level 0, so the event is due exactly when the row of tens is above 0.
    EXPECT_EQ((game.events & QV_EVENT_SECTION) != 0, c.level > 0);
  }
}

TEST(Speed041, ExponentialReaches20GAtThe613thPiece) {
  QVGame game = started(QV_CURVE_EXPONENTIAL);
  deal(&game);
  EXPECT_EQ(game.gravity, 1104);
  EXPECT_EQ(game.lockDelay, 40);
  for (int piece = 2; piece <= 612; ++piece) deal(&game);
  EXPECT_LT(game.gravity, QV_GRAVITY_20G);
  // This piece still grows by the fraction, because the branch looks at the gravity before the
  // update. The fixed step and the shrinking lock delay begin with the next piece.
  deal(&game);
  EXPECT_GE(game.gravity, QV_GRAVITY_20G) << "the 613th";
  const int32_t at613 = game.gravity;
  deal(&game);
  EXPECT_EQ(game.gravity, at613 + 15360);
  // 800 rows' worth of gravity over a little more than 20 rows per step: 39.5 at most, cut to 39.
  EXPECT_EQ(game.lockDelay, 39);
}

// Growing 15360 a piece, the gravity stops short of wrapping a fall.
TEST(Speed041, ExponentialSaturates) {
  QVGame game = started(QV_CURVE_EXPONENTIAL);
  // Within one step of the maximum, so the next piece must land on it exactly instead of adding
  // 15360.
  game.gravity = QV_GRAVITY_MAX_041 - 100;
  deal(&game);
  EXPECT_EQ(game.gravity, QV_GRAVITY_MAX_041);
  deal(&game);
  EXPECT_EQ(game.gravity, QV_GRAVITY_MAX_041);
  // The lock quotient is 52428800 / 2^30, which truncates to 0.
  EXPECT_EQ(game.lockDelay, 0);
}

// Rows from levels no game reaches are held to the curve's own rows, and
// no delay divides by a gravity or a tempo of 0.
TEST(Speed041, ValuesOutsidePlayStayInsideTheTables) {
  struct Case {
    uint8_t curve;
    int32_t level;
    int row;
  };
  constexpr int32_t high = std::numeric_limits<int32_t>::max();
  constexpr int32_t low = std::numeric_limits<int32_t>::min();
  // The extreme levels check both ends of the clamp: Death at the lowest int32 must give its own
  // first row, 10, and not a Master row.
  for (const Case& c : {Case{QV_CURVE_MASTER, -1, 0}, Case{QV_CURVE_MASTER, -250, 0}, Case{QV_CURVE_MASTER, high, 9},
                        Case{QV_CURVE_DEATH, low, 10}, Case{QV_CURVE_DEATH, 720, 15}, Case{QV_CURVE_DEATH_300, low, 13},
                        Case{QV_CURVE_DEATH_300, high, 15}}) {
    EXPECT_EQ(QVSpeed_rowIndex041(c.curve, c.level), c.row) << int{c.curve} << " at " << c.level;
    QVGame game = started(c.curve);
    game.level = c.level;
    deal(&game);  // the level wraps rather than overflows
  }
  // A gravity of 0 stays in the slow branch, which takes the constant lock delay and never divides
  // by the gravity.
  QVGame zero = started(QV_CURVE_ZERO);
  deal(&zero);
  EXPECT_EQ(zero.gravity, 0);
  EXPECT_EQ(zero.lockDelay, 40);
  QVGame rhythm = started(QV_CURVE_RHYTHM_0G);
  // Overwrites the level that the start gave; with 0 the lock delay must keep the 7 set below.
  rhythm.level = 0;
  rhythm.lockDelay = 7;
  deal(&rhythm);
  EXPECT_EQ(rhythm.lockDelay, 7);
}

// The gimmick turns Exponential into Zero at the start, and the branch those two curves share
// copies the presses into the level.
TEST(Speed041, BabooLevelIsTheKeyPresses) {
  QVGame game = started(QV_CURVE_EXPONENTIAL, QV_GIMMICK_BABOO);
  deal(&game, nullptr, 123);
  EXPECT_EQ(game.level, 123);
}

// Zero counts the four lines but leaves its level alone. Death 300+ goes from 98 to 100 with two
// rows, which crosses a hundred and raises the event.
TEST(Speed041, OnlyHundredLevelCurvesCountLines) {
  QVGame zero = started(QV_CURVE_ZERO);
  QVScore_addLineClear041(&zero, 0xF);
  EXPECT_EQ(zero.level, 0);
  EXPECT_EQ(zero.lines, 4);
  QVGame death = started(QV_CURVE_DEATH_300);
  death.level = 98;
  QVScore_addLineClear041(&death, 0x3);
  EXPECT_EQ(death.level, 100);
  EXPECT_TRUE(death.events & QV_EVENT_SECTION);
}

TEST(Score041, Fibonacci) {
  struct Case {
    int8_t chainLines;
    uint32_t rows;
    int32_t points;
  };
  // Each set bit of rows is one cleared row. The lines already in the chain change the points: two
  // rows are worth 200 after 0 and 300 after 2. A negative chain must score 0.
  for (const Case& c : {Case{0, 0x1, 100}, Case{0, 0x3, 200}, Case{0, 0x7, 300}, Case{0, 0xF, 500},
                        Case{8, 0x1, 800}, Case{2, 0x3, 300}, Case{-5, 0x1, 0}}) {
    QVGame game{};
    game.lineScoring = QV_LSCO_FIBONACCI;
    game.chainLines = c.chainLines;
    QVScore_addLineClear041(&game, c.rows);
    EXPECT_EQ(game.score, c.points) << int{c.chainLines} << " then " << c.rows;
  }
}

}  // namespace
