// Release 0.41's report and scores file, from records set as a game
// leaves them, with the option list's value names handed in.
#include "releases/r041/screens/result041.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "files/test_temp_folder.h"
#include "result/result.h"
#include "result/test_player.h"

namespace {

// The value names of the options the report reads, as release 0.41's
// list has them (entries past those the tests use are left out).
const std::map<int, std::vector<const char*>> NAMES = {
    {QV_OPT041_SPEED_CURVE,
     {"Zero", "Rhythm Zero", "Exponential", "Rhythm", "Master", "Death", "Death 300+", "NES", "Game Boy",
      "Game Boy Heart"}},
    {QV_OPT041_PIECE_SET, {"Tetrominoes", "No sticks", "S and Z only", "iCheat(tm)", "All pieces"}},
    {QV_OPT041_RANDOMIZER, {"Memoryless", "Bag"}},
    {QV_OPT041_HOLD, {"Off", "Empty"}},
    {QV_OPT041_ROTATION, {"SRS", "Sega 1988"}},
    {QV_OPT041_LOCKDOWN, {"Classic", "Entry reset", "Step reset", "Move reset"}},
    {QV_OPT041_DEEP_DROP, {"Off", "On"}},
    {QV_OPT041_CLEAR_GRAVITY, {"Naive", "Sticky"}},
    {QV_OPT041_GLUING, {"Off"}},
    {QV_OPT041_SCORING, {"QV", "TNT64"}},
    {QV_OPT041_DROP_SCORING, {"None"}},
    {QV_OPT041_TSPIN, {"Off", "Immobile", "3-corner T"}},
    {QV_OPT041_GARBAGE, {"None"}},
    {QV_OPT041_SIDEWAYS_SPEED, {"Instant", "1G (60 Hz)"}},
    {QV_OPT041_SOFT_DROP, {"Slide", "Lock"}},
    {QV_OPT041_HARD_DROP, {"Slide", "Lock"}},
    {QV_OPT041_SHADOW, {"Fainter color", "Faint color"}},
};

// Answers null for an option without names, a negative value or one past the end. The sign is
// checked before the cast, which would turn -1 into a huge index.
const char* testNames(int option, int32_t value) {
  const auto found = NAMES.find(option);
  if (found == NAMES.end() || value < 0 || static_cast<size_t>(value) >= found->second.size()) return nullptr;
  return found->second[static_cast<size_t>(value)];
}

// The stopped Marathon game of the release's own example figures.
struct Report041 : testing::Test {
  // Declared first because the references below are bound from it, in the order of declaration.
  QVTestPlayer player;
  QVGame& game = player.game;
  QVControlState& control = player.control;
  QVPlayerView& view = player.view;

  // The whole-text test spells out the text of this record, so a change here has to be matched
  // there; the other tests start from the same record and alter a few fields.
  void SetUp() override {
    game.gimmick = QV_GIMMICK_MARATHON;
    game.speedCurve = QV_CURVE_EXPONENTIAL;
    game.level = 12;
    game.leftWall = 1;
    game.rightWall = 11;
    game.wellHeight = 20;
    game.enterAbove = 1;
    game.maxEntryDelay = 30;
    game.randomizer = 1;
    game.pieceSet = 0;
    game.holdMode = 1;
    game.rotationSystem = 0;
    // Above 19, so the report leaves the kick limit out.
    game.floorKickLimit = 255;
    game.lockDelaySetting = 0;
    game.lockdown = 3;
    game.deepDrop = 0;
    game.clearDelay = 0;
    game.clearGravity = QV_GRAV_NAIVE;
    game.gluing = 0;
    game.dropScoring = 0;
    game.tspinMode = 2;
    game.garbage = 0;
    // At 60 frames a second, 243.5 s or 4:03.50; the 12600 active ones make 210 s or 3:30.00.
    game.frames = 14610;
    game.activeFrames = 12600;
    game.pieces = 130;
    game.lines = 40;
    // The 9 in the last slot must not turn up in the text: the naive gravity prints seven counts.
    game.clearCounts = {10, 6, 2, 3, 0, 0, 0, 9};
    game.garbageSent = 0;
    game.lineScoring = 0;
    game.score = 1200;
    game.cells = {};
    player.fillCells(87);
    // Above 0, so the outcome reads "Stopped".
    control.countdown = 100;
    // 512 / 130 is 3.938..., which the report cuts to 3.93 and does not round.
    control.keyPresses = 512;
    control.initialRotation = 1;
    control.dasDelay = 10;
    control.dasSpeed = 1;
    control.softDropSpeed = 1;
    control.softDropLock = 0;
    control.hardDropLock = 1;
    view.hideBlocks = 0;
    view.shadowStyle = 1;
    view.previewCount = 3;
  }

  std::string report() {
    // A fresh string each time, since the builder appends; the fixed time keeps the date line
    // constant.
    std::string text;
    QVResult_buildReportAt041(&text, &view, QVTest_utc(2007, 12, 18, 14, 5), testNames);
    return text;
  }
  // The report's line n, counted from 0.
  std::string line(size_t n) {
    const std::string text = report();
    size_t start = 0;
    // Each turn steps past one newline. The report must have a line n: with no newline left to
    // find, the search would start again at the top.
    for (size_t i = 0; i < n; ++i) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
  }
};

TEST_F(Report041, TheWholeTextWithTheSettingsInParentheses) {
  EXPECT_EQ(report(),
            "Result:\n\nStopped Marathon\non 2007-12-18 at 14:05\n"
            "(Well: 10x20, Enter: Above, Speed: Exponential, ARE: 500 ms, Randomizer: Bag of Tetrominoes)\n"
            "(Hold: Empty, Rotation: SRS initial, Lock: Move reset, Deep: Off)\n"
            "(Line clear: 0 ms Naive, Gluing: Off, Drop score: None, T-spin: 3-corner T, Garbage: None)\n"
            "(DAS: 166 ms 1G (60 Hz), Soft drop: 2G Slide, Hard drop: Lock, Shadow: Faint color, Next: 3)\n"
            "\nPlayed for 4:03.50 (active 3:30.00)\n"
            "Played 130 tetrominoes (32.03 per minute,\n"
            "37.14 per active minute)\n"
            "Pressed 512 keys (3.93 per tetromino)\n\n"
            "Made 40 lines\n"
            "(single: 10; double: 6; triple: 2; home run: 3; T single: 0; T double: 0; T triple: 0)\n"
            "Sent 0 garbage (0.00 per minute)\n"
            "Left 87 blocks behind\n\nQV score: 1200\n");
}

// The record keeps level 12 throughout, so its absence from the other outcomes comes from the
// curve alone.
TEST_F(Report041, TheLevelOnlyUnderRhythmMasterAndDeath) {
  struct Case {
    uint8_t curve;
    const char* outcome;
  };
  const Case cases[] = {
      {QV_CURVE_EXPONENTIAL, "Stopped Marathon"}, {QV_CURVE_NES, "Stopped Marathon"},
      {QV_CURVE_ZERO, "Stopped Marathon"},        {QV_CURVE_GAME_BOY, "Stopped Marathon"},
      {QV_CURVE_MASTER, "Stopped Marathon at level 12"}, {QV_CURVE_RHYTHM_20G, "Stopped Marathon at level 12"},
      {QV_CURVE_DEATH, "Stopped Marathon at level 12"},
  };
  for (const Case& c : cases) {
    game.speedCurve = c.curve;
    EXPECT_EQ(line(2), c.outcome) << int{c.curve};
  }
  game.speedCurve = QV_CURVE_NES;
  // The settings line still names the curve, though the outcome shows no level for it.
  EXPECT_NE(report().find("Speed: NES,"), std::string::npos);
}

TEST_F(Report041, OutcomeGimmickAndSavedState) {
  game.gimmick = QV_GIMMICK_LINES;
  control.countdown = 0;
  game.fromSavedState = 1;
  EXPECT_EQ(line(2), "Cleared 40 lines");
  EXPECT_EQ(line(3), "on 2007-12-18 at 14:05 from saved state");
  // A gimmick no game has (a damaged record) names nothing.
  game.gimmick = 77;
  // The space after the word belongs to the format, so it stays when the name is empty.
  EXPECT_EQ(line(2), "Cleared ");
}

TEST_F(Report041, RotationLockAndDropTexts) {
  struct Case {
    uint8_t floorKicks;
    uint8_t initial;
    uint8_t lockDelay;
    const char* line;
  };
  // A limit of 0 is still printed, as "0 FK"; only large ones are dropped. A lock delay of 30
  // frames gives 500 ms, and 128 is enough for "Never", which also drops the lockdown's name.
  const Case cases[] = {
      {255, 1, 0, "(Hold: Empty, Rotation: SRS initial, Lock: Move reset, Deep: Off)"},
      {0, 0, 0, "(Hold: Empty, Rotation: SRS 0 FK, Lock: Move reset, Deep: Off)"},
      {5, 1, 30, "(Hold: Empty, Rotation: SRS 5 FK initial, Lock: 500 ms Move reset, Deep: Off)"},
      {255, 0, 128, "(Hold: Empty, Rotation: SRS, Lock: Never, Deep: Off)"},
  };
  for (const Case& c : cases) {
    game.floorKickLimit = c.floorKicks;
    control.initialRotation = c.initial;
    game.lockDelaySetting = c.lockDelay;
    EXPECT_EQ(line(5), c.line);
  }
  // Soft drop speed 0 is a whole row a step.
  control.softDropSpeed = 0;
  EXPECT_EQ(line(7), "(DAS: 166 ms 1G (60 Hz), Soft drop: 1G Slide, Hard drop: Lock, Shadow: Faint color, Next: 3)");
}

TEST_F(Report041, ChainSizesUnderTheOtherClearGravities) {
  game.clearGravity = 1;
  // Eight different counts, so a swapped or skipped slot would show.
  game.clearCounts = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(line(15), "(single: 1; double: 2; triple: 3; quad: 4; x5: 5; x6: 6; x7: 7; x8+: 8)");
  EXPECT_EQ(line(6), "(Line clear: 0 ms Sticky, Gluing: Off, Drop score: None, T-spin: 3-corner T, Garbage: None)");
}

TEST_F(Report041, NoSecretGradeAndAnOpenTopZigzagCounts) {
  // Two neighbouring counts get the same plain wording, as this release's rules give no grade for
  // blocks.
  for (int blocks : {110, 111}) {
    game.cells = {};
    player.fillCells(blocks);
    EXPECT_EQ(line(17), "Left " + std::to_string(blocks) + " blocks behind");
  }
  // Two rows of ">" whose second hole has nothing above it: release 0.45
  // counts one row, this release both.
  game.cells = {};
  for (int row = 0; row < 2; ++row) {
    for (int column = game.leftWall; column < game.rightWall; ++column) {
      // Row 0 has its hole in the first column and row 1 in the second. Row 1 therefore covers the
      // hole of row 0, while nothing lies over its own.
      if (column != game.leftWall + row) game.cells[row][column] = 0x11;
    }
  }
  EXPECT_EQ(QVResult_countZigzagRows(&game), 1u);
  EXPECT_EQ(QVResult_countZigzagRows041(&game), 2u);
  EXPECT_EQ(line(17), "Made 2 rows of > for grade 8");
}

TEST_F(Report041, TwoGamesLeaveTwoReportsBackToBackInTheCurrentFolder) {
  QVTempFolder folder;
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  // The scores file is named without a folder, so the test moves into a temporary one and must
  // move back before it ends.
  ASSERT_EQ(chdir(folder.path.c_str()), 0);
  const std::string first = report();
  QVResult_appendToScoresFile041(first);
  // A different score makes the two reports differ, so their order in the file is checked too.
  game.score = 99;
  const std::string second = report();
  QVResult_appendToScoresFile041(second);
  std::ifstream in(QV_SCORES_FILE, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(chdir(before), 0);
  EXPECT_EQ(written, first + second);
  // "QV score: 1200" and its newline are 15 characters, so the second report starts right where
  // the first ends.
  EXPECT_EQ(written.find("QV score: 1200\nResult:"), first.size() - 15);
}

TEST_F(Report041, AScoresFileThatCannotBeOpenedTakesNothing) {
  QVTempFolder folder;
  const std::string blocked = folder.path + "/" + QV_SCORES_FILE;
  // A folder under the file's name makes the open fail whatever the user's rights, which a
  // read-only file would not do for root.
  ASSERT_EQ(mkdir(blocked.c_str(), 0700), 0);
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  ASSERT_EQ(chdir(folder.path.c_str()), 0);
  QVResult_appendToScoresFile041(report());
  ASSERT_EQ(chdir(before), 0);
  // The append returns nothing to test, so the check is that the folder is still there.
  struct stat status {};
  ASSERT_EQ(stat(blocked.c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
}

}  // namespace
