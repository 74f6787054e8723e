/*
 * Checks the report's wording and figures against literal text, mostly by setting fields of a test
 * player's game and control state and searching the report built from them. A fixed time stands in
 * for the clock, so the date line can be compared too. The last tests call the clock, rate and
 * speed helpers directly, with values at the edges of their ranges.
 */
#include "result/result.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "result/test_player.h"
#include "result/time_stats.h"

namespace {

struct Report : testing::Test {
  QVTestPlayer player;
  QVGame& game = player.game;
  QVControlState& control = player.control;
  const std::time_t april20 = QVTest_utc(2008, 4, 20, 14, 5);

  std::string report(std::time_t when) {
    std::string text;
    const size_t added = QVResult_buildReportAt(&text, &player.view, when);
    // Every report built here starts from an empty string, so the returned count must equal the
    // whole length; the test with "kept" covers a string that already holds text.
    EXPECT_EQ(added, text.size());
    return text;
  }
  std::string report() { return report(april20); }

  // A Marathon game stopped from the pause screen.
  void playExampleGame() {
    game.gimmick = QV_GIMMICK_MARATHON;
    game.level = 12;
    // Time is counted at 60 frames a second: 4 minutes, 3 seconds and 30 frames are 14610 frames,
    // shown as 4:03.50.
    game.frames = 4 * 3600 + 3 * 60 + 30;
    game.activeFrames = 3 * 3600 + 30 * 60;
    game.pieces = 130;
    control.keyPresses = 512;
    game.lines = 40;
    game.clearGravity = QV_GRAV_NAIVE;
    game.clearCounts = {10, 6, 2, 3, 0, 0, 0, 0};
    game.garbageSent = 0;
    game.lineScoring = QV_LSCO_FIBONACCI;
    game.score = 1200;
    player.fillCells(87);
  }
};

TEST_F(Report, MarathonStoppedFromPause) {
  playExampleGame();
  // Rates are cut, not rounded: 512 keys over 130 pieces is 3.938, printed as 3.93.
  EXPECT_EQ(report(),
            "Result:\n"
            "\n"
            "Stopped Marathon at level 12\n"
            "on 2008-04-20 at 14:05\n"
            "Played 130 tetrominoes in 4:03.50 (32.03/min)\n"
            "(active time only: 3:30.00, 37.14/min)\n"
            "Pressed 512 keys (3.93/piece)\n"
            "\n"
            "Made 40 lines\n"
            "(single: 10; double: 6; triple: 2; home run: 3; T single: 0; T double: 0; T triple: 0)\n"
            "Sent 0 garbage (0.00 per minute)\n"
            "Left 87 blocks behind\n"
            "\n"
            "Fibonacci score: 1200\n");
}

TEST_F(Report, AppendsToWhatTheTextHeld) {
  playExampleGame();
  std::string text = "kept";
  const size_t added = QVResult_buildReportAt(&text, &player.view, april20);
  EXPECT_EQ(text, "kept" + report());
  EXPECT_EQ(added, text.size() - 4);
}

TEST_F(Report, ATimeWithoutALocalDateLeavesTheDateOut) {
  playExampleGame();
  // With the date left out, the saved-state note stands alone on its line and keeps its leading
  // space.
  game.fromSavedState = 1;
  // No runtime can give a calendar date for the last second of time_t.
  const std::string text = report(std::numeric_limits<std::time_t>::max());
  EXPECT_NE(text.find("at level 12\n from saved state\nPlayed"), std::string::npos) << text;
  EXPECT_EQ(text.find("\non "), std::string::npos) << text;
}

TEST_F(Report, OutcomeAndReplayWordings) {
  game.gimmick = QV_GIMMICK_LINES;
  control.countdown = 0;
  game.fromSavedState = 1;
  EXPECT_NE(report().find("Cleared 40 lines at level 0\non 2008-04-20 at 14:05 from saved state\n"),
            std::string::npos);
  // Anything at or below 0 counts as cleared, so a countdown that has gone past 0 reads the same
  // as one that stops on it.
  control.countdown = -3;
  EXPECT_NE(report().find("Cleared 40 lines"), std::string::npos);
  control.countdown = 1;
  game.gimmick = QV_GIMMICK_ITEMS;
  EXPECT_NE(report().find("Stopped Vs. w/Items"), std::string::npos);
}

TEST_F(Report, PieceWordsByCountAndSet) {
  struct Case {
    uint8_t pieceSet;
    uint16_t pieces;
    const char* line;
  };
  // The singular is for exactly 1, so 0 takes the plural. The S and Z set is still called
  // tetrominoes, while the full set says pieces.
  for (const Case& c : {Case{QV_PIECES_TETROMINOES, 1, "Played 1 tetromino in"},
                        Case{QV_PIECES_SZ, 0, "Played 0 tetrominoes in"},
                        Case{QV_PIECES_TETROMINOES, 2, "Played 2 tetrominoes in"},
                        Case{QV_PIECES_ALL, 1, "Played 1 piece in"}, Case{QV_PIECES_ALL, 3, "Played 3 pieces in"}}) {
    game.pieceSet = c.pieceSet;
    game.pieces = c.pieces;
    EXPECT_NE(report().find(c.line), std::string::npos) << c.line;
  }
}

// Without a piece there is nothing to divide the keys by, and a fixed 6.66 is printed instead.
// Zero active frames likewise give a rate of 0.00.
TEST_F(Report, NoPieceGivesTheDevilsKeyRate) {
  control.keyPresses = 7;
  EXPECT_NE(report().find("Pressed 7 keys (6.66/piece)\n"), std::string::npos);
  EXPECT_NE(report().find("(active time only: 0:00.00, 0.00/min)\n"), std::string::npos);
}

TEST_F(Report, ClearNamesByClearGravity) {
  // Eight different counts show which counter each name is paired with. Naive gravity prints seven
  // names, so the 8 must not appear; the other gravities print all eight.
  game.clearCounts = {1, 2, 3, 4, 5, 6, 7, 8};
  game.clearGravity = QV_GRAV_NAIVE;
  EXPECT_NE(report().find("\n(single: 1; double: 2; triple: 3; home run: 4; T single: 5; T double: 6; "
                          "T triple: 7)\n"),
            std::string::npos);
  for (uint8_t gravity : {QV_GRAV_STICKY, QV_GRAV_STICKY_BY_COLOR, QV_GRAV_CASCADE}) {
    game.clearGravity = gravity;
    EXPECT_NE(report().find("\n(single: 1; double: 2; triple: 3; quad: 4; 5L: 5; 6L: 6; 7L: 7; 8L+: 8)\n"),
              std::string::npos);
  }
}

TEST_F(Report, GarbageRateAndScoreName) {
  // 7200 frames are two minutes, so 9 garbage makes 4.50 a minute.
  game.frames = 7200;
  game.garbageSent = 9;
  game.lineScoring = QV_LSCO_GUIDELINE;
  game.score = -5;
  const std::string text = report();
  EXPECT_NE(text.find("Sent 9 garbage (4.50 per minute)\n"), std::string::npos);
  EXPECT_NE(text.find("\n\nGuideline score: -5\n"), std::string::npos);
}

// The longest names and the widest counts still give the whole text.
TEST_F(Report, WidestFiguresAreNotCut) {
  game.gimmick = QV_GIMMICK_BABOO;
  game.level = std::numeric_limits<int32_t>::min();
  game.frames = std::numeric_limits<uint32_t>::max();
  game.activeFrames = std::numeric_limits<int32_t>::max();
  game.pieces = std::numeric_limits<uint16_t>::max();
  game.garbageSent = std::numeric_limits<uint16_t>::max();
  control.keyPresses = std::numeric_limits<uint32_t>::max();
  game.lines = std::numeric_limits<int32_t>::max();
  game.clearCounts.fill(std::numeric_limits<uint16_t>::max());
  game.lineScoring = QV_LSCO_QV_NERFED;
  game.score = std::numeric_limits<int32_t>::min();
  const std::string text = report();
  EXPECT_NE(text.find("at level -2147483648\n"), std::string::npos);
  // 4294967295 frames are 1193046 minutes with 1695 frames over: 28 seconds and 15 frames, or 25
  // hundredths. The minutes are not carried into hours.
  EXPECT_NE(text.find("in 1193046:28.25 ("), std::string::npos);
  EXPECT_NE(text.find("Made 2147483647 lines\n"), std::string::npos);
  EXPECT_NE(text.find("T triple: 65535)\n"), std::string::npos);
  EXPECT_NE(text.find("QV (nerfed spin) score: -2147483648\n"), std::string::npos);
}

TEST(TimeStats, ClockAndRates) {
  struct Case {
    uint32_t frames, first, second;
    const char* clock;
    uint32_t rateA, rateB;
  };
  // A rate is count * 360000 / frames, in hundredths per minute: 7 in 1000 frames gives 2520, or
  // 25.20. Zero frames give 0 instead of a division. The clock cuts its hundredths, so the 40
  // frames left after 16 seconds show as .66.
  for (const Case& c : {
           Case{0, 5, 5, "0:00.00", 0, 0},
           Case{3600, 10, 0, "1:00.00", 1000, 0},
           Case{3659, 0, 0, "1:00.98", 0, 0},
           Case{216000, 60, 1, "60:00.00", 100, 1},
           Case{1000, 7, 3, "0:16.66", 2520, 1080},
           // The product needs 64 bits; the quotient is kept in 32.
           Case{1, 65535, 65535, "0:00.01", 65535u * 360000u, 65535u * 360000u},
       }) {
    QVTimeStats stats{};
    QVTimeStats_compute(c.frames, c.first, c.second, &stats);
    std::string clock;
    QVTimeStats_appendClock(&clock, stats);
    EXPECT_EQ(clock, c.clock) << c.frames;
    // In the last case 65535 * 360000 is 23592600000, past 32 bits; the unsigned product in the
    // table wraps just as the stored rate does, to 2117763520.
    EXPECT_EQ(stats.rateA, c.rateA) << c.frames;
    EXPECT_EQ(stats.rateB, c.rateB) << c.frames;
  }
  QVTimeStats hour{};
  QVTimeStats_compute(216000, 0, 0, &hour);
  EXPECT_EQ(hour.minutes, 60u);
  EXPECT_EQ(hour.seconds, 0);
  std::string rate;
  QVHundredths_append(&rate, 2520);
  EXPECT_EQ(rate, "25.20");
}

TEST(ShortSpeed, Texts) {
  for (auto [speed, text] : {std::pair{0, "Instant"}, {1, "1G"}, {2, "1/2G"}, {10, "1/10G"}}) {
    // Starting from "x" shows that the text is appended and that the returned count leaves out
    // what was there before.
    std::string out = "x";
    const size_t added = QVResult_formatSpeed(&out, speed);
    EXPECT_EQ(added, out.size() - 1);
    EXPECT_EQ(out, std::string("x") + text);
  }
}

}  // namespace
