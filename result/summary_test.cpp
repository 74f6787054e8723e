/*
 * Checks the options summary against literal text, once as a whole for the default options and
 * otherwise one line at a time. A test changes fields of the player's records through the
 * fixture's references, then rebuilds the summary and picks a line by its prefix. Since the
 * records keep their values between the cases of a loop, a later check in the same test sees what
 * the last case left behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "result/result.h"
#include "result/test_player.h"

namespace {

// The player comes first because the references after it bind to its records, the same ones its
// view points to, so an edit through them shows in the next summary.
struct Summary : testing::Test {
  QVTestPlayer player;
  QVGame& game = player.game;
  QVControlState& control = player.control;

  std::string summary() {
    std::string text;
    const size_t added = QVResult_buildOptionsSummary(&text, &player.view);
    EXPECT_EQ(added, text.size());
    return text;
  }
  // The one line of the summary that starts with the prefix.
  std::string line(const std::string& prefix) {
    // The added newline lets the very first line match a prefix like the others.
    std::string text(1, '\n');
    text += summary();
    const size_t start = text.find("\n" + prefix);
    if (start == std::string::npos) return "(no line " + prefix + ")";
    // The match starts at the newline before the line, so the text begins one further on and the
    // length leaves out both newlines.
    return text.substr(start + 1, text.find('\n', start + 1) - start - 1);
  }
};

TEST_F(Summary, DefaultOptions) {
  // 10 frames are 166.67 ms, so the expected 166 also pins the truncation.
  game.clearDelay = 10;
  EXPECT_EQ(summary(),
            "Options\n"
            "\n"
            "Well: 10x20, Enter: Above\n"
            "Speed: Exponential, ARE: 0 ms\n"
            "Randomizer: Bag of Tetrominoes\n"
            "Hold: On, empty, Rotation: SRS+initial\n"
            "Lock: Move reset, Deep: Off\n"
            "Line clear: 166 ms Naive, Gluing: Off\n"
            "Drop score: None, T-spin: 3-corner T\n"
            "Garbage: Off, DAS: 166 ms 1G\n"
            "Soft drop: 1G Slide, Hard drop: Lock\n"
            "Shadow: Fainter color, Next: 6\n");
}

TEST_F(Summary, WellAndEntryWordings) {
  game.leftWall = 4;
  game.rightWall = 8;
  game.wellHeight = 8;
  game.enterAbove = 0;
  player.view.hideBlocks = 1;
  EXPECT_EQ(line("Well:"), "Well: 4x8 invisible, Enter: Below");
}

TEST_F(Summary, FloorKickAndInitialRotationWordings) {
  struct Case {
    uint8_t limit;
    uint8_t initialRotation;
    const char* line;
  };
  // 19 is the last limit printed and 20 the first left out; +initial appears with or without a
  // kick count.
  for (const Case& c : {Case{0, 0, "Hold: On, empty, Rotation: SRS 0 FK"}, Case{5, 1, "Hold: On, empty, Rotation: SRS 5 FK+initial"},
                        Case{19, 0, "Hold: On, empty, Rotation: SRS 19 FK"}, Case{20, 0, "Hold: On, empty, Rotation: SRS"},
                        Case{QV_FLOOR_KICKS_UNLIMITED, 1, "Hold: On, empty, Rotation: SRS+initial"}}) {
    game.floorKickLimit = c.limit;
    control.initialRotation = c.initialRotation;
    EXPECT_EQ(line("Hold:"), c.line);
  }
}

TEST_F(Summary, LockDelayWordings) {
  struct Case {
    uint8_t delay;
    uint8_t lockdown;
    const char* line;
  };
  // A delay of 0 prints no time, 1 gives 50 / 3 = 16 and 127 gives 6350 / 3 = 2116; 255 reads
  // Never like the named setting.
  for (const Case& c : {Case{0, QV_LOCK_STEP_RESET, "Lock: Step reset, Deep: Off"},
                        Case{30, QV_LOCK_MOVE_RESET, "Lock: 500 ms Move reset, Deep: Off"},
                        Case{1, QV_LOCK_CLASSIC, "Lock: 16 ms Classic, Deep: Off"},
                        Case{127, QV_LOCK_ENTRY_RESET, "Lock: 2116 ms Entry reset, Deep: Off"},
                        Case{QV_LOCK_DELAY_NEVER, QV_LOCK_MOVE_RESET, "Lock: Never, Deep: Off"},
                        Case{255, QV_LOCK_CLASSIC, "Lock: Never, Deep: Off"}}) {
    game.lockDelaySetting = c.delay;
    game.lockdown = c.lockdown;
    EXPECT_EQ(line("Lock:"), c.line);
  }
  // The delay is still 255 from the last case, so the line differs in Deep alone.
  game.deepDrop = 1;
  EXPECT_EQ(line("Lock:"), "Lock: Never, Deep: On");
}

// Values with no text of their own are written as their codes.
TEST_F(Summary, ValuesNamedByTheirCodes) {
  game.speedCurve = QV_CURVE_ZERO;
  game.garbage = QV_GARBAGE_LEVEL_3;
  game.dropScoring = QV_DSCO_NONE;
  control.dasSpeed = 0;
  control.dasDelay = 120;
  EXPECT_EQ(line("Speed:"), "Speed: Zero, ARE: 0 ms");
  EXPECT_EQ(line("Garbage:"), "Garbage: Lv.3, DAS: 2000 ms Instant");
  EXPECT_EQ(line("Drop score:"), "Drop score: None, T-spin: 3-corner T");
}

TEST_F(Summary, EveryOtherField) {
  game.maxEntryDelay = 120;
  game.randomizer = QV_RAND_HISTORY_6_ROLLS;
  game.pieceSet = QV_PIECES_ALL;
  game.holdMode = QV_HOLD_TO_NEXT;
  game.rotationSystem = QV_ROTS_CLIMBING;
  game.clearGravity = QV_GRAV_CASCADE;
  game.gluing = QV_GLUE_STICKY_BY_COLOR;
  game.dropScoring = QV_DSCO_SOFT1_HARD2;
  game.tspinMode = QV_TSPIN_3_CORNER_NO_KICK;
  // A stored 2 means three frames a row, shown as 1/3G.
  control.softDropSpeed = 2;
  control.softDropLock = QV_DROP_LOCK_ON_RELEASE;
  control.hardDropLock = QV_DROP_SLIDE;
  player.view.shadowStyle = QV_SHADOW_OFF_NO_PIECE;
  player.view.previewCount = 0;
  EXPECT_EQ(line("Speed:"), "Speed: Exponential, ARE: 2000 ms");
  EXPECT_EQ(line("Randomizer:"), "Randomizer: History 6 rolls of All pieces");
  EXPECT_EQ(line("Hold:"), "Hold: Hold to next, Rotation: Climbing+initial");
  EXPECT_EQ(line("Line clear:"), "Line clear: 0 ms Cascade, Gluing: Sticky by color");
  EXPECT_EQ(line("Drop score:"), "Drop score: Soft x1, Hard x2, T-spin: 3-corner T no kick");
  EXPECT_EQ(line("Soft drop:"), "Soft drop: 1/3G Lock on release, Hard drop: Slide");
  EXPECT_EQ(line("Shadow:"), "Shadow: Off, hide falling piece too, Next: 0");
}

}  // namespace
