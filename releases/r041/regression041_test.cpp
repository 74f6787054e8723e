// Whole games of release 0.41 recorded in releases/r041/testdata/replays
// and played back through its replay reader, the controls and its rules.
// The games are chosen for what 0.41 does its own way: the kick lists and
// free-cell runs, entry under the ceiling and block out at entry, its speed
// curves, Fibonacci scoring and the timer of Sticky and Cascade. When a rule
// is changed on purpose, record the files again (see the README there).
#include <gtest/gtest.h>

#include <vector>

#include "releases/r041/play_step041.h"
#include "releases/r041/replay041.h"
#include "releases/r041/test_sim041.h"
#include "runner/test_recorded_games_checks.h"

namespace {

const QVRecordedRelease QV_RELEASE_041 = {"0.41", &QV_REPLAY_LAYOUT_041, QVPlay_stepPlayer041};

constexpr auto controls = QVRecordedGame_controlSettings;

constexpr int QV_MAX_STEPS = 4000;
constexpr uint32_t QV_CLEARS = QV_EVENT_LOCK | QV_EVENT_LINES;

QVGameCase gameCase(const QVRuleSet& rules, uint32_t seed, const QVControlState& control,
                    const QVKeyBotHabits& habits, uint32_t mustRaise, bool endsAtGoal = false) {
  return {{rules.name, QVRuleSet_startFor(QV_SIM_RELEASE_041, rules, seed), control, habits, QV_MAX_STEPS},
          mustRaise,
          endsAtGoal};
}

// Arika's centre-column runs, the level that waits at x99 for lines, the
// delays of the Master rows and its cap on the auto-repeat delay.
QVGameCase masterCase() {
  QVRuleSet rules{"master-arika"};
  rules.speedCurve = QV_CURVE_MASTER;
  rules.rotationSystem = QV_ROTS_ARIKA;
  rules.randomizer = QV_RAND_HISTORY_6_ROLLS;
  rules.lockdown = QV_LOCK_STEP_RESET;
  rules.maxEntryDelay = 30;
  return gameCase(rules, 0x41000001, controls(20, 1, 0, QV_DROP_SLIDE, QV_DROP_LOCK, 0, 1, 0),
                  {.seed = 201, .erraticEvery = 12, .holdEvery = 6, .softEvery = 4, .tapShifts = 0},
                  QV_CLEARS | QV_EVENT_SECTION | QV_EVENT_INITIAL_ROTATION);
}

// Tengen's one-offset rows; pieces enter under the ceiling and the game
// ends by a block out at entry under Exponential's rising gravity.
QVGameCase tengenCeilingCase() {
  QVRuleSet rules{"exponential-tengen-under-ceiling"};
  rules.rotationSystem = QV_ROTS_TENGEN;
  rules.enterAbove = 0;
  rules.lockdown = QV_LOCK_ENTRY_RESET;
  return gameCase(rules, 0x41000002, controls(10, 2, 1, QV_DROP_LOCK_ON_RELEASE, QV_DROP_LOCK, 1, 1, 0),
                  {.seed = 202, .erraticEvery = 4, .holdEvery = 7, .softEvery = 3, .tapShifts = 1},
                  QV_CLEARS | QV_EVENT_HOLD);
}

// Death 300+ from level 0 with its short delays; chains scored by
// Fibonacci.
QVGameCase death300Case() {
  QVRuleSet rules{"death300-srs-fibonacci"};
  rules.speedCurve = QV_CURVE_DEATH_300;
  rules.lineScoring = QV_LSCO_FIBONACCI;
  rules.lockdown = QV_LOCK_MOVE_RESET;
  rules.floorKickLimit = 2;
  return gameCase(rules, 0x41000003, controls(12, 1, 0, QV_DROP_SLIDE, QV_DROP_LOCK, 1, 1, 0),
                  {.seed = 203, .erraticEvery = 10, .holdEvery = 5, .softEvery = 0, .tapShifts = 0}, QV_CLEARS);
}

// NES by lines with the squares glued and Cascade's timer before its
// first fall.
QVGameCase nesCascadeCase() {
  QVRuleSet rules{"nes-cascade-square"};
  rules.speedCurve = QV_CURVE_NES;
  rules.rotationSystem = QV_ROTS_NES;
  rules.clearGravity = QV_GRAV_CASCADE;
  rules.gluing = QV_GLUE_SQUARE;
  rules.lockdown = QV_LOCK_CLASSIC;
  rules.holdMode = QV_HOLD_OFF;
  rules.lineScoring = QV_LSCO_8BIT;
  return gameCase(rules, 0x41000004, controls(16, 6, 0, QV_DROP_SLIDE, QV_DROP_SLIDE, 0, 0, 1),
                  {.seed = 204, .erraticEvery = 6, .holdEvery = 0, .softEvery = 3, .tapShifts = 0},
                  QV_CLEARS | QV_EVENT_SECTION);
}

// Sticky clear gravity with its timer and no clear delay of its own; Sega
// turns of every piece, the two-block I on the S lists among them.
QVGameCase stickySegaCase() {
  QVRuleSet rules{"sticky-sega-all-pieces"};
  rules.rotationSystem = QV_ROTS_SEGA;
  rules.pieceSet = QV_PIECES_ALL;
  rules.gluing = QV_GLUE_STICKY;
  rules.clearGravity = QV_GRAV_STICKY;
  rules.speedCurve = QV_CURVE_GAME_BOY_HEART;
  rules.lineScoring = QV_LSCO_GUIDELINE;
  rules.width = 12;
  return gameCase(rules, 0x41000005, controls(10, 2, 0, QV_DROP_LOCK, QV_DROP_LOCK, 0, 1, 0),
                  {.seed = 205, .erraticEvery = 5, .holdEvery = 4, .softEvery = 4, .tapShifts = 0}, QV_CLEARS);
}

// SRS with every piece, whose three-block L kicks in 0.41, to the 40-line
// goal under Death.
QVGameCase srsSmallPiecesCase() {
  QVRuleSet rules{"lines40-death-srs-all-pieces"};
  rules.gimmick = QV_GIMMICK_LINES;
  rules.pieceSet = QV_PIECES_ALL;
  rules.clearGravity = QV_GRAV_STICKY_BY_COLOR;
  rules.gluing = QV_GLUE_STICKY_BY_COLOR;
  rules.speedCurve = QV_CURVE_DEATH;
  rules.lineScoring = QV_LSCO_FIBONACCI;
  return gameCase(rules, 0x41000006, controls(10, 1, 0, QV_DROP_SLIDE, QV_DROP_LOCK, 0, 1, 0),
                  {.seed = 206, .erraticEvery = 8, .holdEvery = 6, .softEvery = 5, .tapShifts = 0}, QV_CLEARS,
                  true);
}

std::vector<QVGameCase> gameCases() {
  return {masterCase(), tengenCeilingCase(), death300Case(), nesCascadeCase(), stickySegaCase(),
          srsSmallPiecesCase()};
}

// Set QV_RECORD_REPLAYS to a folder to record the games there instead; this
// runs first, so the playback below then checks what was just written.
TEST(RecordedGames041, RecordingAgainGivesTheSameFiles) {
  QVRecordedGames_checkRecordingAgain(QV_RELEASE_041, gameCases(), QV_RECORDED_GAMES_DIR);
}

TEST(RecordedGames041, PlayBackToTheirDigests) {
  QVRecordedGames_checkPlayback(QV_RELEASE_041, gameCases(), QV_RECORDED_GAMES_DIR);
}

}  // namespace
