// Release 0.36's report: its opening, its two lines of settings, release
// 0.41's play lines and the blocks left before the score, whatever the
// stack; and the scores file that takes report after report.
#include "releases/r036/screens/result036.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "files/test_temp_folder.h"
#include "releases/r036/randomizer036.h"
#include "result/result.h"
#include "result/test_player.h"
#include "result/time_stats.h"

namespace {

// A few of release 0.36's value names, as its option list gives them.
const char* names036(int option, int32_t value) {
  // Each list is indexed by the option's value, so the order of its names matters. The map is
  // built once, and the names are string literals, so the returned pointers stay valid after the
  // call.
  static const std::map<int, std::vector<const char*>> lists = {
      {QV_OPT036_SPEED_CURVE,
       {"Zero", "Rhythm Zero", "Exponential", "Rhythm", "Master", "Death", "Death 300+", "NES", "Game Boy",
        "Game Boy Heart"}},
      {QV_OPT036_RANDOMIZER,
       {"7-piece Bag", "14-piece Bag", "Move to Back", "History 6 Rolls", "Memoryless", "SZSZ", "6-piece Bag",
        "10-piece Bag", "10-piece Memoryless"}},
      {QV_OPT036_ROTATION, {"SRS", "Sega 1988", "Arika", "Tengen", "NES", "Game Boy", "OST M4"}},
      {QV_OPT036_LOCKDOWN, {"Classic", "Entry reset", "Step reset", "Move reset"}},
      {QV_OPT036_CLEAR_GRAVITY, {"Naive", "Sticky", "Sticky by color", "Cascade"}},
      {QV_OPT036_SCORING, {"QV", "TNT64", "Hotline", "TDS", "NES", "QV (nerfed spin)"}},
      {QV_OPT036_DROP_SCORING, {"None", "Continuous", "Drop", "Soft x1 Hard x2"}},
      {QV_OPT036_TSPIN, {"Off", "Immobile", "3-corner T", "3-corner T no kick"}},
      {QV_OPT036_SIDEWAYS_SPEED, {"Instant", "1G (60 Hz)", "1/2G (30 Hz)"}},
      {QV_OPT036_SHADOW, {"Fainter color", "Faint color", "Color", "Monochrome", "None", "No falling piece either"}},
  };
  const auto list = lists.find(option);
  // The order of the tests matters: the list is looked at only once it is known to exist, and a
  // negative value is refused before the cast below could turn it into a huge index.
  if (list == lists.end() || value < 0 || value >= static_cast<int32_t>(list->second.size())) return nullptr;
  return list->second[static_cast<size_t>(value)];
}

// A game of release 0.36 as its options leave the records.
struct Game036 : QVTestPlayer {
  // Sets up the game whose full report TheWholeText spells out. The other tests change single
  // fields of it, so a new value here changes the text they expect too.
  Game036() {
    game.gimmick = QV_GIMMICK_LINES;
    control.countdown = 0;  // the 40 lines are cleared
    game.speedCurve = QV_CURVE_MASTER;
    game.level = 12;
    game.rotationSystem = 0;
    // 30 frames, printed as "500 ms" before the lockdown's name.
    game.lockDelaySetting = 30;
    game.lockdown = QV_LOCK_MOVE_RESET;
    setRandomizer(QV_RAND_036_BAG_7);
    game.tspinMode = 2;
    game.clearGravity = QV_GRAV_NAIVE;
    game.dropScoring = 0;
    game.maxEntryDelay = 6;
    control.dasDelay = 11;
    control.dasSpeed = 1;
    view.shadowStyle = QV_SHADOW_FAINT;
    view.previewCount = 3;
    // At 60 frames a second this is 2:00.00 of play, and the 3600 active frames are 1:00.00. The
    // 60 pieces therefore come to 30.00 per minute and 60.00 per active minute, and the 150 keys
    // to 2.50 per tetromino.
    game.frames = 7200;
    game.activeFrames = 3600;
    game.pieces = 60;
    control.keyPresses = 150;
    game.lines = 10;
    game.clearCounts = {4, 1, 1, 0, 0, 0, 0, 0};
    game.garbageSent = 0;
    game.lineScoring = QV_LSCO_QV;
    game.score = 1234;
    // The well is emptied before it is filled, so exactly the five new cells are counted as "Left
    // 5 blocks behind".
    game.cells = {};
    fillCells(5);
  }
  // The record's piece set follows its randomizer, as the rules keep it.
  void setRandomizer(uint8_t mode) {
    game.randomizer = mode;
    game.pieceSet = QVRandomizer_pieceSet036(mode);
  }
  std::string report() const {
    std::string text;
    // A fixed date keeps the text the same on every run; the undated call would put the current
    // time in it.
    QVResult_buildReportAt036(&text, &view, QVTest_utc(2007, 5, 21, 13, 45), names036);
    return text;
  }
};

// The report's line that begins with `start`, or "" when there is none.
std::string lineOf(const std::string& report, const std::string& start) {
  // Walks the text line by line. Lines are returned without their newline, and an empty start
  // matches the first line, whatever it holds.
  for (size_t at = 0; at < report.size();) {
    const size_t end = report.find('\n', at);
    // On a last line without a newline, end is npos and the length is far too large, which substr
    // cuts to what is left.
    const std::string line = report.substr(at, end - at);
    // Searching backwards from position 0 can match only at the line's beginning, so this is a
    // prefix test.
    if (line.rfind(start, 0) == 0) return line;
    // Without this stop, npos + 1 would wrap to 0 and the scan would begin again at the top.
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return "";
}

// Pins each character of the report, blank lines and line breaks included, so any change of
// wording, order or rounding shows up here first.
TEST(Report036, TheWholeText) {
  const Game036 g;
  EXPECT_EQ(g.report(),
            "\n\nCleared 40 lines at level 12\non 2007-05-21 at 13:45\n"
            "(rot=SRS, lock=500 ms Move reset, rnd=7-piece Bag, spin=3-corner T, speed=Master)\n"
            "(grav=Naive, drop=None, are=100 ms, das=183 ms 1G (60 Hz), shadow=Faint color, next=3 pieces)\n"
            "\nPlayed for 2:00.00 (active 1:00.00)\n"
            "Played 60 tetrominoes (30.00 per minute,\n60.00 per active minute)\n"
            "Pressed 150 keys (2.50 per tetromino)\n\n"
            "Made 10 lines\n"
            "(single: 4; double: 1; triple: 1; home run: 0; T single: 0; T double: 0; T triple: 0)\n"
            "Sent 0 garbage (0.00 per minute)\n"
            "Left 5 blocks behind\n\n"
            "QV score: 1234\n");
}

// A countdown of zero or less reads "Cleared" and one above zero "Stopped"; the curve decides
// whether the level follows. A lock delay of 0 leaves just the lockdown's name, 3 frames give "50
// ms" before it, and 128 and 255 both give "Never" in its place.
TEST(Report036, OutcomeLevelAndLockFollowTheRecord) {
  struct Case {
    const char* what;
    uint8_t gimmick;
    int countdown;
    uint8_t curve;
    uint8_t lockDelay;
    uint8_t lockdown;
    std::string first;  // the outcome line
    std::string lock;   // what stands between "lock=" and ", rnd"
  };
  const Case cases[] = {
      {"Rhythm shows the level", QV_GIMMICK_MARATHON, 100, QV_CURVE_RHYTHM_20G, 0, QV_LOCK_CLASSIC,
       "Stopped Marathon at level 12", "Classic"},
      {"Death shows it", QV_GIMMICK_TIME, 0, QV_CURVE_DEATH, 128, QV_LOCK_STEP_RESET, "Cleared 180 seconds at level 12",
       "Never"},
      {"Exponential does not", QV_GIMMICK_ITEMS, -3, QV_CURVE_EXPONENTIAL, 255, QV_LOCK_CLASSIC,
       "Cleared Vs. w/Items", "Never"},
      {"nor does Death 300+", QV_GIMMICK_BABOO, 1, QV_CURVE_DEATH_300, 3, QV_LOCK_ENTRY_RESET, "Stopped Baboo!",
       "50 ms Entry reset"},
      {"nor NES", QV_GIMMICK_BABOO, 1, QV_CURVE_NES, 0, QV_LOCK_MOVE_RESET, "Stopped Baboo!", "Move reset"},
      {"a gimmick release 0.36 lacks has no name", QV_GIMMICK_DRILL_ATTACK, 1, QV_CURVE_ZERO, 0, QV_LOCK_MOVE_RESET,
       "Stopped ", "Move reset"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh game, so nothing set for one leaks into the next.
    Game036 g;
    g.game.gimmick = c.gimmick;
    g.control.countdown = static_cast<int8_t>(c.countdown);
    g.game.speedCurve = c.curve;
    g.game.lockDelaySetting = c.lockDelay;
    g.game.lockdown = c.lockdown;
    const std::string report = g.report();
    EXPECT_EQ(report.substr(0, 2), "\n\n") << c.what;
    // The two opening newlines are skipped, and the empty prefix then picks the outcome line
    // whatever it says.
    EXPECT_EQ(lineOf(report.substr(2), ""), c.first) << c.what;
    const std::string rot = lineOf(report, "(rot=");
    // "(rot=SRS, lock=" is 15 characters long, so the lock text starts at index 15. This holds
    // because the cases leave the rotation system at 0, "SRS".
    EXPECT_EQ(rot.substr(15, rot.find(", rnd") - 15), c.lock) << c.what << ": " << rot;
  }
}

// The 10-piece randomizers say "piece" and the others here "tetromino", each with its plural for a
// count of 2. The game lasts two minutes, so one piece is 0.50 per minute.
TEST(Report036, ThePieceWordFollowsTheRandomizer) {
  struct Case {
    uint8_t randomizer;
    uint16_t pieces;
    const char* line;
  };
  const Case cases[] = {
      {QV_RAND_036_BAG_10, 1, "Played 1 piece (0.50 per minute,"},
      {QV_RAND_036_MEMORYLESS_10, 2, "Played 2 pieces (1.00 per minute,"},
      {QV_RAND_036_BAG_7, 1, "Played 1 tetromino (0.50 per minute,"},
      {QV_RAND_036_BAG_6, 2, "Played 2 tetrominoes (1.00 per minute,"},
      {QV_RAND_036_SZSZ, 1, "Played 1 tetromino (0.50 per minute,"},
  };
  for (const Case& c : cases) {
    Game036 g;
    // Goes through the helper so that the piece set changes along with the randomizer.
    g.setRandomizer(c.randomizer);
    g.game.pieces = c.pieces;
    // The count is part of the prefix because "Played " alone would stop at the earlier line
    // "Played for 2:00.00".
    EXPECT_EQ(lineOf(g.report(), "Played " + std::to_string(c.pieces) + " "), c.line) << int{c.randomizer};
  }
}

// Whatever shape the stack has, the report must end with the blocks line, one empty line and the
// score.
TEST(Report036, BlocksLeftStandBeforeTheScoreWhateverTheStack) {
  struct Case {
    const char* what;
    int blocks;  // cells filled from the bottom, row by row
    bool zigzag;
  };
  const Case cases[] = {{"an empty well", 0, false},
                        {"110 blocks, a secret grade in release 0.45", 110, false},
                        {"a zigzag of single holes", 0, true},
                        {"one row of a column left open", 9, false}};
  for (const Case& c : cases) {
    Game036 g;
    // Removes the five cells that the constructor filled, so that the case alone decides the
    // stack.
    g.game.cells = {};
    g.fillCells(c.blocks);
    if (c.zigzag) {
      for (int row = 0; row < 10; ++row) {
        // Leaves one hole in each row, a column further right each time: column 1 in row 0, column
        // 10 in row 9. The other nine cells of the row are filled, 90 in all.
        for (int column = 1; column < 11; ++column) g.game.cells[row][column] = column == 1 + row ? 0 : 0x11;
      }
    }
    const std::string report = g.report();
    const std::string tail = "blocks behind\n\nQV score: 1234\n";
    // Guards the unsigned subtraction below, which would wrap if the report were shorter than the
    // tail.
    ASSERT_GE(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail) << c.what;
    // The expected number comes from the same counting function as the report, so this checks the
    // line's wording; the fixed count of 5 is checked in TheWholeText.
    EXPECT_EQ(lineOf(report, "Left "), "Left " + std::to_string(QVResult_countBlocks(&g.game)) + " blocks behind")
        << c.what;
    EXPECT_EQ(report.find("Grade"), std::string::npos) << c.what;
    EXPECT_EQ(report.find("Result:"), std::string::npos) << c.what;
  }
}

// Values beyond the lists must leave a gap and not stop the report. With no scoring name the last
// line begins with the space that would have followed it.
TEST(Report036, NamesOutsideTheListsAreLeftEmpty) {
  Game036 g;
  g.game.rotationSystem = 200;
  g.game.lineScoring = 77;
  const std::string report = g.report();
  EXPECT_EQ(lineOf(report, "(rot=").substr(0, 11), "(rot=, lock");
  EXPECT_EQ(lineOf(report, " score"), " score: 1234");
}

TEST(Scores036, ReportsFollowEachOtherTwoEmptyLinesApart) {
  QVTempFolder folder;
  // The scores file is written to the current folder, so the test moves into a temporary one and
  // keeps the old path to go back to.
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(folder.path);
  Game036 g;
  const std::string first = g.report();
  g.game.score = 99;
  const std::string second = g.report();
  QVResult_appendToScoresFile041(first);
  QVResult_appendToScoresFile041(second);
  std::ifstream in(QV_SCORES_FILE);
  // Stream buffer iterators keep each newline, which formatted reading would skip. The extra
  // parentheses stop the line from being parsed as a function declaration.
  const std::string scores((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Appending adds nothing of its own: the file is the two reports end to end.
  EXPECT_EQ(scores, first + second);
  // One newline ends the first report and two open the second, which makes the two empty lines
  // between them.
  EXPECT_NE(scores.find("QV score: 1234\n\n\nCleared 40 lines"), std::string::npos);
  // The checks above are EXPECTs, which carry on after a failure, so the old folder is restored
  // even when one of them fails.
  std::filesystem::current_path(old);
}

}  // namespace
