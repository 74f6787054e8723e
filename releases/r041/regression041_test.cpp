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

std::vector<QVGameCase> gameCases() {
  return QVGameCase_makeAll(
      QV_SIM_RELEASE_041, QV_MAX_STEPS,
      {
          // Arika's centre-column runs, the level that waits at x99 for
          // lines, the delays of the Master rows and its cap on the
          // auto-repeat delay.
          {{.name = "master-arika",
            .speedCurve = QV_CURVE_MASTER,
            .randomizer = QV_RAND_HISTORY_6_ROLLS,
            .rotationSystem = QV_ROTS_ARIKA,
            .lockdown = QV_LOCK_STEP_RESET,
            .maxEntryDelay = 30},
           0x41000001,
           controls(20, 1, 0, QV_DROP_SLIDE, QV_DROP_LOCK, 0, 1, 0),
           {.seed = 201, .erraticEvery = 12, .holdEvery = 6, .softEvery = 4, .tapShifts = 0},
           QV_RECORDED_CLEARS | QV_EVENT_SECTION | QV_EVENT_INITIAL_ROTATION},
          // Tengen's one-offset rows; pieces enter under the ceiling and the
          // game ends by a block out at entry under Exponential's rising
          // gravity.
          {{.name = "exponential-tengen-under-ceiling",
            .enterAbove = 0,
            .rotationSystem = QV_ROTS_TENGEN,
            .lockdown = QV_LOCK_ENTRY_RESET},
           0x41000002,
           controls(10, 2, 1, QV_DROP_LOCK_ON_RELEASE, QV_DROP_LOCK, 1, 1, 0),
           {.seed = 202, .erraticEvery = 4, .holdEvery = 7, .softEvery = 3, .tapShifts = 1},
           QV_RECORDED_CLEARS | QV_EVENT_HOLD},
          // Death 300+ from level 0 with its short delays; chains scored by
          // Fibonacci.
          {{.name = "death300-srs-fibonacci",
            .speedCurve = QV_CURVE_DEATH_300,
            .floorKickLimit = 2,
            .lockdown = QV_LOCK_MOVE_RESET,
            .lineScoring = QV_LSCO_FIBONACCI},
           0x41000003,
           controls(12, 1, 0, QV_DROP_SLIDE, QV_DROP_LOCK, 1, 1, 0),
           {.seed = 203, .erraticEvery = 10, .holdEvery = 5, .softEvery = 0, .tapShifts = 0},
           QV_RECORDED_CLEARS},
          // NES by lines with the squares glued and Cascade's timer before
          // its first fall.
          {{.name = "nes-cascade-square",
            .speedCurve = QV_CURVE_NES,
            .holdMode = QV_HOLD_OFF,
            .rotationSystem = QV_ROTS_NES,
            .lockdown = QV_LOCK_CLASSIC,
            .clearGravity = QV_GRAV_CASCADE,
            .gluing = QV_GLUE_SQUARE,
            .lineScoring = QV_LSCO_8BIT},
           0x41000004,
           controls(16, 6, 0, QV_DROP_SLIDE, QV_DROP_SLIDE, 0, 0, 1),
           {.seed = 204, .erraticEvery = 6, .holdEvery = 0, .softEvery = 3, .tapShifts = 0},
           QV_RECORDED_CLEARS | QV_EVENT_SECTION},
          // Sticky clear gravity with its timer and no clear delay of its
          // own; Sega turns of every piece, the two-block I on the S lists
          // among them.
          {{.name = "sticky-sega-all-pieces",
            .width = 12,
            .speedCurve = QV_CURVE_GAME_BOY_HEART,
            .pieceSet = QV_PIECES_ALL,
            .rotationSystem = QV_ROTS_SEGA,
            .clearGravity = QV_GRAV_STICKY,
            .gluing = QV_GLUE_STICKY,
            .lineScoring = QV_LSCO_GUIDELINE},
           0x41000005,
           controls(10, 2, 0, QV_DROP_LOCK, QV_DROP_LOCK, 0, 1, 0),
           {.seed = 205, .erraticEvery = 5, .holdEvery = 4, .softEvery = 4, .tapShifts = 0},
           QV_RECORDED_CLEARS},
          // SRS with every piece, whose three-block L kicks in 0.41, to the
          // 40-line goal under Death.
          {{.name = "lines40-death-srs-all-pieces",
            .speedCurve = QV_CURVE_DEATH,
            .pieceSet = QV_PIECES_ALL,
            .clearGravity = QV_GRAV_STICKY_BY_COLOR,
            .gluing = QV_GLUE_STICKY_BY_COLOR,
            .lineScoring = QV_LSCO_FIBONACCI,
            .gimmick = QV_GIMMICK_LINES},
           0x41000006,
           controls(10, 1, 0, QV_DROP_SLIDE, QV_DROP_LOCK, 0, 1, 0),
           {.seed = 206, .erraticEvery = 8, .holdEvery = 6, .softEvery = 5, .tapShifts = 0},
           QV_RECORDED_CLEARS,
           true},
      });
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
