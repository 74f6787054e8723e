/*
 * Checks the pay, garbage, events and level changes of line clears, and the points for dropping,
 * against literal numbers. Tables of checks go through play(), which sets the fields for one
 * check, calls QVScore_addLineClear and compares what it added. The game lives on between the rows
 * of one table, so backToBack and the line total behind the level factor come from the rows above,
 * and moving a row changes the expected numbers. Wrap-around cases set the game by hand. Drop
 * tests go through step(), which moves the piece after QVScore_addDropPoints has compared its old
 * and new positions.
 */
#include "core/score.h"

#include <gtest/gtest.h>

#include "core/clear.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// QV scoring expects the same pay for both non-zero values. Guideline tells them apart: a kicked
// T-spin of no line or one line is worth a quarter, such as 300 instead of 1200 at level factor 3.
constexpr uint8_t NO_SPIN = 0;
constexpr uint8_t SPIN = 1;         // last rotation needed no kick
constexpr uint8_t KICKED_SPIN = 2;  // last rotation was kicked

// n full rows starting at row `first`.
constexpr uint32_t rowsOf(int n, int first = 0) { return ((1u << n) - 1u) << first; }

// One check of a piece's chain. `newPiece` starts a new piece's chain, as
// a lock does; the check's T-spin result is `lastRotation`.
struct Check {
  // Bit i stands for well row i, so rowsOf(4, 3) is 0x78, rows 3 to 6.
  uint32_t rows;
  uint8_t lastRotation;
  // False keeps chainLines from the check before, as when a collapse leads to another check of the
  // same piece.
  bool newPiece;
  // Points and garbage are the amounts this check adds; events and backToBack are the whole values
  // after it.
  int32_t points;
  uint16_t garbage;
  // Compared for equality, so an extra event fails as well as a missing one.
  uint32_t events;
  uint8_t backToBack;
};

// googletest builds a new fixture for each test, so no game leaks from one test to the next, but
// all checks inside a test share it.
class ScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Rhythm curves have no level record, so line checks never cross a
    // section and the scores below do not depend on the speed curves.
    game.speedCurve = QV_CURVE_RHYTHM_0G;
    game.wellHeight = 20;
  }

  // Runs the checks in order and compares what each one adds.
  void play(uint8_t scheme, const std::vector<Check>& checks) {
    game.lineScoring = scheme;
    for (size_t i = 0; i < checks.size(); ++i) {
      const Check& check = checks[i];
      SCOPED_TRACE(testing::Message() << "check " << i << " rows 0x" << std::hex << check.rows);
      // Has to come before the chain is saved below, or a new piece would be expected to continue
      // the old chain.
      if (check.newPiece) game.chainLines = 0;
      game.lastRotation = check.lastRotation;
      // Cleared so that only this check's events are compared. The score, lines, garbage and
      // backToBack carry over, which is how a later row can earn back-to-back.
      game.events = 0;
      // The totals are compared as differences in int, which works only while none of them wraps;
      // the wrap tests therefore call QVScore_addLineClear directly.
      const int32_t score = game.score;
      const uint16_t garbage = game.garbageSent;
      const int32_t lines = game.lines;
      const int8_t chain = game.chainLines;
      const int n = QVBits_countOnes(check.rows);
      EXPECT_EQ(QVScore_addLineClear(&game, check.rows), n);
      EXPECT_EQ(game.score - score, check.points);
      EXPECT_EQ(game.garbageSent - garbage, check.garbage);
      EXPECT_EQ(game.events, check.events);
      EXPECT_EQ(game.backToBack, check.backToBack);
      // Lines and chain have to grow by the row count even where the scheme pays nothing.
      EXPECT_EQ(game.lines, lines + n);
      EXPECT_EQ(game.chainLines, chain + n);
    }
  }

  QVGame game{};
};

constexpr uint32_t DIFFICULT = QV_EVENT_DIFFICULT;
// Back-to-back is raised together with the difficult event, not in place of it.
constexpr uint32_t B2B = QV_EVENT_DIFFICULT | QV_EVENT_BACK_TO_BACK;

// ---- QV --------------------------------------------------------------------

TEST_F(ScoreTest, QVPlainClears) {
  // The amounts fit 100 points a line plus 200 for each garbage line: a four gives 400 + 4 x 200 =
  // 1200. The four right after it sends one line more and pays 1400. The double ends that run, so
  // the last four is back to 1200.
  play(QV_LSCO_QV, {
                       {rowsOf(1), NO_SPIN, true, 100, 0, 0, 0},
                       {rowsOf(2), NO_SPIN, true, 400, 1, 0, 0},
                       {rowsOf(3), NO_SPIN, true, 700, 2, 0, 0},
                       {rowsOf(4), NO_SPIN, true, 1200, 4, DIFFICULT, 1},
                       {rowsOf(4, 3), NO_SPIN, true, 1400, 5, B2B, 1},
                       {rowsOf(2), NO_SPIN, true, 400, 1, 0, 0},
                       {rowsOf(4), NO_SPIN, true, 1200, 4, DIFFICULT, 1},
                   });
}

TEST_F(ScoreTest, QVTSpins) {
  // Garbage is the T-spin table's value plus 1 for back-to-back: the kicked double sends 4 + 1 = 5
  // and pays 200 + 5 x 200 = 1200, with no loss for the kick. The plain single ends the run, so
  // the last triple sends 6 and not 7.
  play(QV_LSCO_QV, {
                       {rowsOf(1), SPIN, true, 500, 2, DIFFICULT, 1},
                       {rowsOf(2), KICKED_SPIN, true, 1200, 5, B2B, 1},
                       {rowsOf(3), SPIN, true, 1700, 7, B2B, 1},
                       {rowsOf(1), NO_SPIN, true, 100, 0, 0, 0},
                       {rowsOf(3), KICKED_SPIN, true, 1500, 6, DIFFICULT, 1},
                   });
}

TEST_F(ScoreTest, QVTSpinDoubleAfterFour) {
  // Fours and T-spins keep one shared run going, so the T-spin double gets the extra garbage line.
  // Its place in the well, rows 5 and 6, makes no difference.
  play(QV_LSCO_QV, {
                       {rowsOf(4), NO_SPIN, true, 1200, 4, DIFFICULT, 1},
                       {rowsOf(2, 5), SPIN, true, 1200, 5, B2B, 1},
                       {rowsOf(1), NO_SPIN, true, 100, 0, 0, 0},
                   });
}

TEST_F(ScoreTest, QVChecksWithoutLinesChangeNothing) {
  // An empty check, with or without a T-spin, does not end a run: backToBack stays 1 through both
  // and the second four still pays 1400.
  play(QV_LSCO_QV, {
                       {rowsOf(4), NO_SPIN, true, 1200, 4, DIFFICULT, 1},
                       {0, SPIN, true, 0, 0, 0, 1},
                       {0, NO_SPIN, true, 0, 0, 0, 1},
                       {rowsOf(4), NO_SPIN, true, 1400, 5, B2B, 1},
                   });
}

// Five rows pay 500 + 4 x 200 = 1300; 32 rows with a T-spin pay 3200 plus 200 for each of 6 + 1
// garbage lines. The full mask is written out because rowsOf(32) would shift a 32-bit value by 32,
// which C++ leaves undefined.
TEST_F(ScoreTest, QVMasksBeyondFourRows) {
  // More than four rows pay by the row count but take the four's garbage.
  play(QV_LSCO_QV, {
                       {rowsOf(5), NO_SPIN, true, 1300, 4, DIFFICULT, 1},
                       {0xFFFFFFFFu, SPIN, true, 3200 + 7 * 200, 7, B2B, 1},
                   });
}

TEST_F(ScoreTest, QVNerfedSpinHalvesTSpinGarbage) {
  // T-spin garbage of 2, 4 and 6 becomes 1, 2 and 3 before the back-to-back line is added, so the
  // double after the T-spin triple sends 2 + 1 = 3 and pays 200 + 3 x 200 = 800. Fours keep their
  // full 4.
  play(QV_LSCO_QV_NERFED, {
                              {rowsOf(1), SPIN, true, 300, 1, DIFFICULT, 1},
                              {rowsOf(2), NO_SPIN, true, 400, 1, 0, 0},
                              {rowsOf(2), KICKED_SPIN, true, 600, 2, DIFFICULT, 1},
                              {rowsOf(1), NO_SPIN, true, 100, 0, 0, 0},
                              {rowsOf(3), SPIN, true, 900, 3, DIFFICULT, 1},
                              {rowsOf(2), SPIN, true, 800, 3, B2B, 1},
                              {rowsOf(4), NO_SPIN, true, 1400, 5, B2B, 1},
                              {rowsOf(1), NO_SPIN, true, 100, 0, 0, 0},
                              {rowsOf(4), NO_SPIN, true, 1200, 4, DIFFICULT, 1},
                          });
}

TEST_F(ScoreTest, GarbageSentWrapsAtSixteenBits) {
  // 0xFFFF plus the 2 lines of a triple is 0x10001, of which 16 bits keep 1. In play() the int
  // difference would come out as -65534.
  game.garbageSent = 0xFFFF;
  game.lineScoring = QV_LSCO_QV;
  QVScore_addLineClear(&game, rowsOf(3));
  EXPECT_EQ(game.garbageSent, 1);
}

// ---- Fibonacci -------------------------------------------------------------

TEST_F(ScoreTest, FibonacciCountsOverTheChain) {
  // The first four takes entries 0 to 3, 1 + 1 + 1 + 2 = 5 hundred, and the next three lines of
  // the same chain go on from entry 4. The place is read before the check's own lines join the
  // chain. Neither T-spins nor fours raise an event here.
  play(QV_LSCO_FIBONACCI, {
                              {rowsOf(4), SPIN, true, 500, 0, 0, 0},
                              {rowsOf(3), SPIN, false, 300 + 500 + 800, 0, 0, 0},
                              {0, NO_SPIN, false, 0, 0, 0, 0},
                              {rowsOf(2), NO_SPIN, true, 200, 0, 0, 0},
                              {rowsOf(3), NO_SPIN, false, 100 + 200 + 300, 0, 0, 0},
                              {rowsOf(1), NO_SPIN, true, 100, 0, 0, 0},
                          });
}

TEST_F(ScoreTest, FibonacciLongChainPaysTheLastEntry) {
  // Entry 13 is the last one. The fourth check starts at 12, so it takes 144 once and 200 three
  // times, and the final double pays 200 twice.
  play(QV_LSCO_FIBONACCI, {
                              {rowsOf(4), NO_SPIN, true, 500, 0, 0, 0},
                              {rowsOf(4), NO_SPIN, false, 300 + 500 + 800 + 1300, 0, 0, 0},
                              {rowsOf(4), NO_SPIN, false, 2100 + 3400 + 5500 + 8900, 0, 0, 0},
                              {rowsOf(4), NO_SPIN, false, 14400 + 20000 + 20000 + 20000, 0, 0, 0},
                              {rowsOf(2), NO_SPIN, false, 40000, 0, 0, 0},
                          });
}

TEST_F(ScoreTest, FibonacciLeavesBackToBackAlone) {
  // Set by hand to show that this scheme neither ends a run nor extends it.
  game.backToBack = 1;
  play(QV_LSCO_FIBONACCI, {{rowsOf(1), SPIN, true, 100, 0, 0, 1}});
}

TEST_F(ScoreTest, FibonacciNegativeChainStaysInTable) {
  game.lineScoring = QV_LSCO_FIBONACCI;
  // Places -100 and -99 lie before the table, and each pays its first entry, 1 hundred. The chain
  // itself is not reset to 0; it just grows by 2.
  game.chainLines = -100;
  QVScore_addLineClear(&game, rowsOf(2));
  EXPECT_EQ(game.score, 200);
  EXPECT_EQ(game.chainLines, -98);
}

TEST(ScoreFibonacci, TableOffsetAndLength) {
  // The payer serves other tables too: a shorter table read from a later place.
  constexpr std::array<uint16_t, 4> table = {0, 1, 2, 7};
  QVGame game{};
  // The places start at 1 + 1 = 2: the first line pays entry 2, and the other four are held to
  // entry 3.
  game.chainLines = 1;
  QVScore_payFibonacci(&game, 5, table, 1);
  EXPECT_EQ(game.score, 200 + 700 * 4);
  // The payer reads chainLines without moving it. QVScore_addLineClear adds the lines, so they are
  // not counted twice.
  EXPECT_EQ(game.chainLines, 1);
}

// ---- Hotline ---------------------------------------------------------------

TEST_F(ScoreTest, HotlinePaysByRow) {
  // Pay depends on which rows go, not on how many: rows 0 to 3 pay nothing, while 13 to 16 pay 3 +
  // 4 hundred. All 24 rows give 1 + 2 + 3 + 4 + 5 + 6 = 21 hundred.
  play(QV_LSCO_HOTLINE, {
                            {1u << 19, SPIN, true, 600, 0, 0, 0},
                            {rowsOf(4), NO_SPIN, true, 0, 0, 0, 0},
                            {(1u << 4) | (1u << 9), NO_SPIN, true, 300, 0, 0, 0},
                            {rowsOf(4, 13), NO_SPIN, true, 300 + 400, 0, 0, 0},
                            {rowsOf(24), NO_SPIN, true, 2100, 0, 0, 0},
                        });
}

TEST_F(ScoreTest, HotlineIgnoresBitsAboveTheWell) {
  // Bits 24 to 31 have no table entry, so row 18 alone pays. They still count as lines: play()
  // expects nine for this mask.
  play(QV_LSCO_HOTLINE, {{0xFF000000u | (1u << 18), NO_SPIN, true, 500, 0, 0, 0}});
}

TEST(ScoreTables, HotlineRows) {
  for (int row = 0; row < QV_WELL_ROWS; ++row) {
    SCOPED_TRACE(row);
    int expected = 0;
    switch (row) {
      case 4: expected = 1; break;
      case 9: expected = 2; break;
      case 13: expected = 3; break;
      case 16: expected = 4; break;
      case 18: expected = 5; break;
      case 19: expected = 6; break;
      default: break;
    }
    EXPECT_EQ(QV_HOTLINE_ROWS[row], expected);
  }
}

// ---- Guideline -------------------------------------------------------------

TEST_F(ScoreTest, GuidelinePlainClears) {
  // The level factor is lines / 10 + 1, taken before the clear. The second four finds 10 lines, so
  // its factor is 2, and back-to-back raises its 8 to 12: 100 x 12 x 2 = 2400.
  play(QV_LSCO_GUIDELINE, {
                              {rowsOf(1), NO_SPIN, true, 100, 0, 0, 0},
                              {rowsOf(2), NO_SPIN, true, 300, 0, 0, 0},
                              {rowsOf(3), NO_SPIN, true, 500, 0, 0, 0},
                              // 6 lines so far: still level factor 1
                              {rowsOf(4), NO_SPIN, true, 800, 0, DIFFICULT, 1},
                              // 10 lines: factor 2
                              {rowsOf(4), NO_SPIN, true, 2400, 0, B2B, 1},
                              {rowsOf(1), NO_SPIN, true, 200, 0, 0, 0},
                          });
}

TEST_F(ScoreTest, GuidelineTSpinsAtFactorThree) {
  // 25 / 10 + 1 = 3, and the last check below still sees only 28 lines, so the factor holds for
  // the whole table.
  game.lines = 25;
  // A T-spin without lines pays only while the chain is 0, which is why the third-row T-spin is
  // not paid again by the check that follows it. Such a T-spin raises no event and leaves
  // backToBack as it was. The kicked double pays 12 x 3/2 = 18 hundred times the factor.
  play(QV_LSCO_GUIDELINE, {
                              {rowsOf(1), KICKED_SPIN, true, 600, 0, DIFFICULT, 1},
                              {rowsOf(1), NO_SPIN, true, 300, 0, 0, 0},
                              {rowsOf(1), SPIN, true, 2400, 0, DIFFICULT, 1},
                              // the check after the collapse sees the same rotation
                              {0, SPIN, false, 0, 0, 0, 1},
                              {0, SPIN, true, 1200, 0, 0, 1},
                              {0, KICKED_SPIN, true, 300, 0, 0, 1},
                              // a kicked double is paid in full, then back-to-back
                              {rowsOf(2), KICKED_SPIN, true, 100 * 18 * 3, 0, B2B, 1},
                          });
}

TEST_F(ScoreTest, GuidelineBackToBack) {
  // The extra half goes to T-spins too: a single rises from 8 to 12, a kicked single from 2 to 3,
  // a triple from 16 to 24. The T-spin of four rows pays 0 yet keeps the run. The plain double
  // then finds 13 lines, so it pays at factor 2 and ends the run.
  play(QV_LSCO_GUIDELINE, {
                              {rowsOf(4), NO_SPIN, true, 800, 0, DIFFICULT, 1},
                              {rowsOf(1), SPIN, true, 1200, 0, B2B, 1},
                              {rowsOf(1), KICKED_SPIN, true, 300, 0, B2B, 1},
                              // the lines now total 6: factor 1
                              {rowsOf(3), SPIN, true, 2400, 0, B2B, 1},
                              // 9 lines: factor 1; a T-spin of four rows is worth nothing
                              {rowsOf(4), SPIN, true, 0, 0, B2B, 1},
                              {rowsOf(2), NO_SPIN, true, 600, 0, 0, 0},
                          });
}

TEST_F(ScoreTest, GuidelineBackToBackFourPaysTwelve) {
  // Gives factor 40 / 10 + 1 = 5, so the back-to-back four is worth 6000.
  game.lines = 40;
  game.backToBack = 1;
  play(QV_LSCO_GUIDELINE, {{rowsOf(4), NO_SPIN, true, 100 * 12 * 5, 0, B2B, 1}});
}

TEST_F(ScoreTest, GuidelineFactorCappedAtTwenty) {
  // 250 lines would make the factor 26; held to 20, a single pays 100 x 20 and a four 800 x 20.
  game.lines = 250;
  play(QV_LSCO_GUIDELINE, {
                              {rowsOf(1), NO_SPIN, true, 2000, 0, 0, 0},
                              {rowsOf(4), NO_SPIN, true, 16000, 0, DIFFICULT, 1},
                          });
}

// ---- 8-bit -----------------------------------------------------------------

TEST_F(ScoreTest, EightBitClears) {
  // The table holds tens of points, so a four pays 120 x 10 x factor. T-spins pay as plain clears.
  // Four rows or more raise the difficult event, but backToBack stays 0, so no run ever starts.
  play(QV_LSCO_8BIT, {
                         {rowsOf(4), SPIN, true, 1200, 0, DIFFICULT, 0},
                         {rowsOf(1), SPIN, true, 40, 0, 0, 0},
                         {rowsOf(2), NO_SPIN, true, 100, 0, 0, 0},
                         {rowsOf(3), NO_SPIN, true, 300, 0, 0, 0},
                         // 10 lines: factor 2
                         {rowsOf(4), NO_SPIN, true, 2400, 0, DIFFICULT, 0},
                         {rowsOf(8), NO_SPIN, true, 2400, 0, DIFFICULT, 0},
                         {0, SPIN, true, 0, 0, 0, 0},
                     });
}

TEST_F(ScoreTest, EightBitFactorUncappedAndBackToBackKept) {
  // 250 / 10 + 1 = 26 applies in full here, and the backToBack set below survives without adding
  // points.
  game.lines = 250;
  game.backToBack = 1;
  play(QV_LSCO_8BIT, {{rowsOf(4), NO_SPIN, true, 1200 * 26, 0, DIFFICULT, 1}});
}

// ---- Common to the schemes -------------------------------------------------

TEST_F(ScoreTest, EveryCheckCountsLinesAndChain) {
  // Runs one past the last scheme, so that an unknown value is held to the same counting.
  for (uint8_t scheme = 0; scheme <= QV_LINE_SCORING_COUNT; ++scheme) {
    SCOPED_TRACE(scheme);
    game = QVGame{};
    game.speedCurve = QV_CURVE_RHYTHM_0G;
    game.lineScoring = scheme;
    // Raised beforehand to show that a check adds its events to those already there instead of
    // replacing them.
    game.events = QV_EVENT_LOCK;
    game.chainLines = 2;
    EXPECT_EQ(QVScore_addLineClear(&game, rowsOf(3, 5)), 3);
    EXPECT_EQ(game.lines, 3);
    EXPECT_EQ(game.chainLines, 5);
    EXPECT_TRUE(game.events & QV_EVENT_LOCK);
    EXPECT_FALSE(game.events & QV_EVENT_SECTION);
  }
}

TEST_F(ScoreTest, UnknownSchemePaysNothing) {
  // An unknown scheme must leave a run standing, even for a clear that other schemes call
  // difficult.
  game.backToBack = 1;
  play(QV_LINE_SCORING_COUNT, {{rowsOf(4), SPIN, true, 0, 0, 0, 1}});
}

TEST_F(ScoreTest, ScoreWrapsWithoutOverflow) {
  game.lineScoring = QV_LSCO_QV;
  // Adding 100 gives 2^31 + 50, which reads as the minimum plus 50 in a signed 32-bit score.
  game.score = std::numeric_limits<int32_t>::max() - 49;
  QVScore_addLineClear(&game, rowsOf(1));
  EXPECT_EQ(game.score, std::numeric_limits<int32_t>::min() + 50);
}

TEST_F(ScoreTest, HugeLineTotalWraps) {
  // 8-bit's factor is uncapped; a four near the top of the line count
  // pays more than 32 bits hold, and the line count itself wraps.
  game.lineScoring = QV_LSCO_8BIT;
  game.lines = std::numeric_limits<int32_t>::max() - 1;
  QVScore_addLineClear(&game, rowsOf(4));
  // Worked out in 64 bits because the full amount is 1200 x 214748365 = 257698038000. That is 60 x
  // 2^32 + 240, so the score ends at 240.
  const uint64_t points = 1200ull * (static_cast<uint64_t>(std::numeric_limits<int32_t>::max() - 1) / 10 + 1);
  EXPECT_EQ(static_cast<uint32_t>(game.score), static_cast<uint32_t>(points));
  // The count reaches 2^31 + 2, which reads as 2 above the minimum.
  EXPECT_EQ(game.lines, std::numeric_limits<int32_t>::min() + 2);
}

TEST(ScoreTables, LineTables) {
  // The values are written out again, so a change to a table in the header fails here until this
  // copy follows.
  EXPECT_EQ(QV_LINE_GARBAGE, (QVLineTable{0, 0, 1, 2, 4}));
  EXPECT_EQ(QV_TSPIN_GARBAGE, (QVLineTable{0, 2, 4, 6, 6}));
  EXPECT_EQ(QV_GUIDELINE_LINES, (QVLineTable{0, 1, 3, 5, 8}));
  EXPECT_EQ(QV_GUIDELINE_TSPINS, (QVLineTable{4, 8, 12, 16, 0}));
  EXPECT_EQ(QV_8BIT_LINES, (QVLineTable{0, 4, 10, 30, 120}));
  EXPECT_EQ(QV_FIBONACCI, (std::array<uint16_t, 14>{1, 1, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 200}));
}

TEST(ScoreTables, LineIndexStaysInTables) {
  // Negative counts land on entry 0 and counts above 4 on entry 4, the last place in a five-entry
  // table.
  EXPECT_EQ(QVScore_lineIndex(-3), 0);
  EXPECT_EQ(QVScore_lineIndex(0), 0);
  EXPECT_EQ(QVScore_lineIndex(3), 3);
  EXPECT_EQ(QVScore_lineIndex(4), 4);
  EXPECT_EQ(QVScore_lineIndex(32), 4);
}

// ---- Sections crossed by lines ---------------------------------------------

// Every line check advances the curves that count lines, and a crossing
// raises the section event whatever the scheme pays.
TEST(ScoreSections, LineChecksCrossSectionsOfTheCurve) {
  struct Case {
    uint8_t curve;
    int32_t level;
    uint32_t rows;
    int32_t after;
    bool section;
  };
  // A crossing means that level / section length rises: Master 99 + 2 = 101 goes from 0 to 1 with
  // length 100. Reaching the boundary exactly is enough, as 97 + 3 = 100 shows on Death.
  const Case cases[] = {
      {QV_CURVE_MASTER, 99, rowsOf(2), 101, true},  // a double at the level that waits
      {QV_CURVE_MASTER, 98, rowsOf(1), 99, false},
      {QV_CURVE_MASTER, 99, 0, 99, false},  // a check without lines moves nothing
      {QV_CURVE_MASTER, 199, rowsOf(4), 203, true},
      {QV_CURVE_DEATH, 97, rowsOf(3), 100, true},
      {QV_CURVE_DEATH_300, 399, rowsOf(1), 400, true},
      {QV_CURVE_ZERO, 9, rowsOf(1), 10, true},
      {QV_CURVE_NES, 8, rowsOf(1), 9, false},
      {QV_CURVE_NES, 8, rowsOf(2), 10, true},
      {QV_CURVE_GAME_BOY_HEART, 109, rowsOf(4), 113, true},
      {QV_CURVE_EXPONENTIAL, 59, rowsOf(4), 59, false},  // counts pieces only
      {QV_CURVE_RHYTHM_20G, 60, rowsOf(4), 60, false},   // the level is the tempo
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "curve " << int{c.curve} << " level " << c.level);
    for (uint8_t scheme = 0; scheme < QV_LINE_SCORING_COUNT; ++scheme) {
      SCOPED_TRACE(testing::Message() << "scheme " << int{scheme});
      // A new game for each scheme, because the check moves the level away from the case's start.
      QVGame game{};
      game.speedCurve = c.curve;
      game.level = c.level;
      game.lineScoring = scheme;
      game.events = QV_EVENT_LOCK;
      QVScore_addLineClear(&game, c.rows);
      EXPECT_EQ(game.level, c.after);
      EXPECT_EQ((game.events & QV_EVENT_SECTION) != 0, c.section);
      EXPECT_TRUE(game.events & QV_EVENT_LOCK);
    }
  }
}

// The same through the line check of a locked piece: two full rows on a
// Master game waiting at level 99.
TEST(ScoreSections, MasterDoubleAt99RaisesTheSectionInTheLineCheck) {
  QVGame game{};
  // The left wall is the first column of the well and the right wall is one past the last, so
  // columns 3 to 6 make a full row of four cells.
  game.leftWall = 3;
  game.rightWall = 7;
  game.wellHeight = 20;
  game.speedCurve = QV_CURVE_MASTER;
  game.level = 99;
  game.lineScoring = QV_LSCO_QV;
  game.state = QV_STATE_CHECK;
  for (int row = 0; row < 2; ++row) {
    for (int column = game.leftWall; column < game.rightWall; ++column) game.cells[row][column] = 1 << 4;
  }
  // Row 2 holds a single cell but is named in checkRows as well, so the line check has to tell
  // full rows from candidates and report 2 lines, not 3.
  game.cells[2][game.leftWall] = 1 << 4;
  game.checkRows = rowsOf(3);
  QVGame_checkLines(&game);
  EXPECT_EQ(game.state, QV_STATE_CLEARING);
  EXPECT_EQ(game.lines, 2);
  EXPECT_EQ(game.score, 400);
  EXPECT_EQ(game.level, 101);
  EXPECT_TRUE(game.events & QV_EVENT_SECTION);
  EXPECT_TRUE(game.events & QV_EVENT_LINES);
}

// ---- Drop scoring ----------------------------------------------------------

constexpr int32_t SOFT = 8 * 8192;                // one row per step
constexpr int32_t HARD = QV_DROP_HARD * 8192;     // more than the well

// The piece starts at row 18 with its landing row at 2, so it can cross 16 rows at most. Positions
// are fixed point and count up from the floor, so falling lowers y.
class DropScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.wellHeight = 20;
    game.landingRow = 2;
    game.y = QVRow_toFixed(18);
  }

  // One step that moves the piece down by `rows` (fractions allowed, held
  // to the landing row) and returns what the drop scoring reported.
  QVRedraw step(int32_t drop, int32_t fall) {
    // drop is what the player asks for and fall is how far the piece would move. They are passed
    // apart because gravity can add to the fall and the floor can cut it short.
    int32_t newY = game.y - fall;
    const int32_t landY = QVRow_toFixed(game.landingRow);
    if (newY < landY) newY = landY;
    // Called while game.y is still the old position, since the rows crossed lie between it and
    // newY.
    const QVRedraw redraw = QVScore_addDropPoints(&game, drop, newY);
    game.y = newY;
    return redraw;
  }

  QVGame game{};
};

TEST_F(DropScoreTest, NoInputForfeitsRows) {
  for (uint8_t scheme = 0; scheme < QV_DROP_SCORING_COUNT; ++scheme) {
    SCOPED_TRACE(scheme);
    game.dropScoring = scheme;
    // Stands for rows collected by earlier input, which a step with a zero or negative request
    // must discard.
    game.dropRows = 7;
    EXPECT_EQ(step(0, QV_ROW_UNIT), 0u);
    EXPECT_EQ(step(-SOFT, QV_ROW_UNIT), 0u);
    EXPECT_EQ(game.dropRows, 0);
    EXPECT_EQ(game.score, 0);
  }
}

TEST_F(DropScoreTest, NoneCountsRowsButPaysNothing) {
  game.dropScoring = QV_DSCO_NONE;
  EXPECT_EQ(step(SOFT, QV_ROW_UNIT), 0u);
  // 24 rows are held to the 15 that are left, so with the first row the count is 16 although
  // nothing is paid.
  EXPECT_EQ(step(HARD, 24 * QV_ROW_UNIT), 0u);
  EXPECT_EQ(game.dropRows, 16);
  EXPECT_EQ(game.score, 0);
}

TEST_F(DropScoreTest, DropPaysEveryRow) {
  game.dropScoring = QV_DSCO_DROP;
  EXPECT_EQ(step(SOFT, QV_ROW_UNIT), QV_REDRAW_SCORE);
  EXPECT_EQ(game.score, 1);
  EXPECT_EQ(step(SOFT, 0), QV_REDRAW_SCORE);  // held against a gravity of nothing
  EXPECT_EQ(game.score, 1);
  // From row 17 the landing row is 15 rows away, taking the score from 1 to 16.
  EXPECT_EQ(step(HARD, 24 * QV_ROW_UNIT), QV_REDRAW_SCORE);
  EXPECT_EQ(game.score, 16);
  EXPECT_EQ(game.dropRows, 16);
}

TEST_F(DropScoreTest, RowsCountWholeRowsCrossed) {
  // Gravity's share counts: from 17.5 to 16.75 the piece enters row 16.
  game.dropScoring = QV_DSCO_DROP;
  game.y = QVRow_toFixed(17) + QV_ROW_UNIT / 2;
  step(SOFT / 8, 3 * QV_ROW_UNIT / 4);
  EXPECT_EQ(game.score, 1);
  // 16.75 less 0.125 is 16.625, still in row 16, so no row is added.
  step(SOFT / 8, QV_ROW_UNIT / 8);
  EXPECT_EQ(game.score, 1);
}

TEST_F(DropScoreTest, SoftOnceHardTwice) {
  game.dropScoring = QV_DSCO_SOFT1_HARD2;
  // Row 14 down to row 2 is 12 rows, paid twice for 24.
  game.y = QVRow_toFixed(14);
  EXPECT_EQ(step(HARD, 24 * QV_ROW_UNIT), QV_REDRAW_SCORE);
  EXPECT_EQ(game.score, 24);

  game = QVGame{};
  // The new game has lost the well height, landing row and y of the fixture, so they are set
  // again.
  SetUp();
  game.dropScoring = QV_DSCO_SOFT1_HARD2;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(step(SOFT, QV_ROW_UNIT), QV_REDRAW_SCORE);
  EXPECT_EQ(game.score, 3);
}

TEST_F(DropScoreTest, HardDropStartsAtTheWellHeight) {
  struct Case {
    int32_t drop;
    int32_t points;
  };
  // The request decides, not the distance: each case falls 4 rows, from 6 to 2, but a request one
  // unit short of 20 rows pays them once and not twice.
  const Case cases[] = {
      {QVRow_toFixed(20) - 1, 4},
      {QVRow_toFixed(20), 8},
      {QVRow_toFixed(20) + 1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drop);
    game = QVGame{};
    SetUp();
    game.dropScoring = QV_DSCO_SOFT1_HARD2;
    game.y = QVRow_toFixed(6);
    step(c.drop, 30 * QV_ROW_UNIT);
    EXPECT_EQ(game.score, c.points);
  }
}

TEST_F(DropScoreTest, ContinuousPaysOnLandingWithInputHeld) {
  game.dropScoring = QV_DSCO_CONTINUOUS;
  // Rows are only collected on the way down, so there is no score to redraw yet.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(step(SOFT, QV_ROW_UNIT), 0u);
  EXPECT_EQ(game.dropRows, 5);
  EXPECT_EQ(step(0, QV_ROW_UNIT), 0u);  // let go: the rows are forfeit
  // Three rows above the landing row, so the third step lands and pays the 3 rows collected since
  // the input was let go.
  game.y = QVRow_toFixed(5);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(step(SOFT, QV_ROW_UNIT), 0u);
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(step(SOFT, QV_ROW_UNIT), QV_REDRAW_SCORE);
  EXPECT_EQ(game.score, 3);
  EXPECT_EQ(game.dropRows, 0);
  // Held on the floor: nothing more to pay, but the score is reported.
  EXPECT_EQ(step(SOFT, 0), QV_REDRAW_SCORE);
  EXPECT_EQ(game.score, 3);
}

TEST_F(DropScoreTest, ContinuousHardDrop) {
  game.dropScoring = QV_DSCO_CONTINUOUS;
  EXPECT_EQ(step(SOFT, QV_ROW_UNIT), 0u);
  // The soft row and the 15 hard rows are paid together on landing at one point each; a hard drop
  // is not doubled here.
  EXPECT_EQ(step(HARD, 24 * QV_ROW_UNIT), QV_REDRAW_SCORE);
  EXPECT_EQ(game.score, 16);
}

TEST_F(DropScoreTest, UnknownSchemePaysNothing) {
  game.dropScoring = QV_DROP_SCORING_COUNT;
  EXPECT_EQ(step(HARD, 24 * QV_ROW_UNIT), 0u);
  EXPECT_EQ(game.score, 0);
}

}  // namespace
