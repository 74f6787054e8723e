// Whole games of release 0.36 recorded in releases/r036/testdata/replays in
// its own replay form, played back through the replay reader and release
// 0.36's step of the play loop (runner/test_recorded_games.h does the work). When a
// rule is changed on purpose, record the files again (see the README there).
#include <gtest/gtest.h>

#include <vector>

#include "releases/r036/play_loop036.h"
#include "releases/r036/randomizer036.h"
#include "releases/r036/replay036.h"
#include "releases/r036/rules036.h"
#include "releases/r036/test_sim036.h"
#include "runner/test_recorded_games_checks.h"

namespace {

// Release 0.36's own step of the play loop: its controls, rules and
// countdowns.
const QVRecordedRelease QV_RELEASE_036 = {"0.36", &QV_REPLAY_LAYOUT_036, QVPlay_stepPlayer036};

constexpr auto controls = QVRecordedGame_controlSettings;

constexpr int QV_MAX_STEPS = 3500;

QVGameCase gameCase(const char* name, void (*rules)(QVRuleSet* set), uint32_t seed, const QVControlState& control,
                    const QVKeyBotHabits& habits, uint32_t mustRaise, bool endsAtGoal = false) {
  QVRuleSet set = QVRuleSet_all036()[0];
  set.name = name;
  rules(&set);
  return QVGameCase_make(QV_SIM_RELEASE_036, QV_MAX_STEPS, {set, seed, control, habits, mustRaise, endsAtGoal});
}

std::vector<QVGameCase> gameCases() {
  return {
      // Squares that form and clear in one check.
      gameCase("marathon-squares-srs",
               [](QVRuleSet* s) {
                 s->gluing = QV_GLUE_SQUARE;
                 s->lineScoring = QV_LSCO_GUIDELINE;
                 s->dropScoring = QV_DSCO_CONTINUOUS;
               },
               0x36360001, controls(10, 2, 0, QV_DROP_SLIDE, QV_DROP_LOCK, 0, 1, 0),
               {.seed = 201, .erraticEvery = 6, .holdEvery = 6, .softEvery = 4, .tapShifts = 0}, QV_RECORDED_CLEARS),
      // The first piece by two bits, the Arika single cells, Master's rows.
      gameCase("lines40-history-arika-master",
               [](QVRuleSet* s) {
                 s->gimmick = QV_GIMMICK_LINES;
                 s->randomizer = QV_RAND_036_HISTORY_6_ROLLS;
                 s->rotationSystem = QV_ROTS_ARIKA;
                 s->speedCurve = QV_CURVE_MASTER;
                 s->lockdown = QV_LOCK_STEP_RESET;
               },
               0x36360002, controls(14, 1, 0, QV_DROP_SLIDE, QV_DROP_LOCK, 0, 1, 0),
               {.seed = 202, .erraticEvery = 0, .holdEvery = 3, .softEvery = 5, .tapShifts = 0},
               QV_RECORDED_CLEARS | QV_EVENT_HOLD, true),
      // Move to Back, Tengen without the wall push, Baboo!'s key count.
      gameCase("baboo-move-to-back-tengen",
               [](QVRuleSet* s) {
                 s->gimmick = QV_GIMMICK_BABOO;
                 s->randomizer = QV_RAND_036_MOVE_TO_BACK;
                 s->rotationSystem = QV_ROTS_TENGEN;
                 s->maxEntryDelay = 4;
               },
               0x36360003, controls(8, 1, 2, QV_DROP_LOCK_ON_RELEASE, QV_DROP_LOCK_ON_RELEASE, 1, 1, 0),
               {.seed = 203, .erraticEvery = 10, .holdEvery = 8, .softEvery = 3, .tapShifts = 1},
               QV_RECORDED_CLEARS, true),
      // The rhythm's tempo counter and SZSZ's garbage every seventh lock.
      gameCase("items-rhythm-szsz-garbage",
               [](QVRuleSet* s) {
                 s->gimmick = QV_GIMMICK_ITEMS;
                 s->speedCurve = QV_CURVE_RHYTHM_0G;
                 s->randomizer = QV_RAND_036_SZSZ;
                 s->garbage = QV_GARBAGE_LEVEL_1;
                 s->width = 8;
                 s->height = 16;
               },
               0x36360004, controls(10, 2, 1, QV_DROP_SLIDE, QV_DROP_LOCK, 0, 1, 0),
               {.seed = 204, .erraticEvery = 7, .holdEvery = 4, .softEvery = 5, .tapShifts = 1}, QV_RECORDED_CLEARS),
      // The small pieces of the 10-piece bag falling by Cascade.
      gameCase("time-ten-piece-bag-cascade",
               [](QVRuleSet* s) {
                 s->gimmick = QV_GIMMICK_TIME;
                 s->randomizer = QV_RAND_036_BAG_10;
                 s->clearGravity = QV_GRAV_CASCADE;
                 s->lineScoring = QV_LSCO_FIBONACCI;
                 s->holdMode = QV_HOLD_RANDOM;
               },
               0x36360005, controls(10, 1, 0, QV_DROP_SLIDE, QV_DROP_SLIDE, 0, 1, 0),
               {.seed = 205, .erraticEvery = 5, .holdEvery = 5, .softEvery = 6, .tapShifts = 0}, QV_RECORDED_CLEARS),
      // Death 300+'s rows, Drill garbage, pieces that start inside the well.
      gameCase("death300-six-bag-drill-sega-low-entry",
               [](QVRuleSet* s) {
                 s->speedCurve = QV_CURVE_DEATH_300;
                 s->randomizer = QV_RAND_036_BAG_6;
                 s->garbage = QV_GARBAGE_DRILL;
                 s->rotationSystem = QV_ROTS_SEGA;
                 s->enterAbove = 0;
                 s->clearGravity = QV_GRAV_STICKY;
               },
               0x36360006, controls(12, 1, 0, QV_DROP_SLIDE, QV_DROP_LOCK, 0, 1, 0),
               {.seed = 206, .erraticEvery = 9, .holdEvery = 5, .softEvery = 0, .tapShifts = 0}, QV_RECORDED_CLEARS),
  };
}

// Set QV_RECORD_REPLAYS to a folder to record the games there instead; this
// runs first, so the playback below then checks what was just written.
TEST(RecordedGames036, RecordingAgainGivesTheSameFiles) {
  QVRecordedGames_checkRecordingAgain(QV_RELEASE_036, gameCases(), QV_RECORDED_GAMES_DIR);
}

TEST(RecordedGames036, PlayBackToTheirDigests) {
  QVRecordedGames_checkPlayback(QV_RELEASE_036, gameCases(), QV_RECORDED_GAMES_DIR);
}

}  // namespace
