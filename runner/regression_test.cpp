// Whole games of release 0.45 recorded in runner/testdata/replays and played
// back through the replay reader, the controls and the rules. A failure
// names the game that moved and the stretch of steps where it did; when a
// rule is changed on purpose, record the files again (see the README there).
#include <gtest/gtest.h>

#include <vector>

#include "core/test_ruleset_sim.h"
#include "runner/play_step.h"
#include "runner/replay.h"
#include "runner/test_recorded_games_checks.h"
#include "runner/test_support.h"

namespace {

const QVRecordedRelease QV_RELEASE_045 = {"0.45", &QV_REPLAY_LAYOUT, QVPlay_stepPlayer};

constexpr auto controls = QVRecordedGame_controlSettings;

constexpr int QV_MAX_STEPS = 3500;
constexpr uint32_t QV_CLEARS = QV_EVENT_LOCK | QV_EVENT_LINES;

QVGameCase gameCase(const QVRuleSet& rules, uint32_t seed, const QVControlState& control,
                    const QVKeyBotHabits& habits, uint32_t mustRaise, bool endsAtGoal = false) {
  return {{rules.name, QVRuleSet_start(rules, seed), control, habits, QV_MAX_STEPS}, mustRaise, endsAtGoal};
}

QVGameCase marathonCase() {
  QVRuleSet rules{"marathon-srs"};
  rules.lineScoring = QV_LSCO_GUIDELINE;
  rules.dropScoring = QV_DSCO_CONTINUOUS;
  return gameCase(rules, 0x5EED0001, controls(10, 2, 0, QV_DROP_SLIDE, QV_DROP_LOCK, 0, 1, 0),
                  {.seed = 101, .erraticEvery = 6, .holdEvery = 6, .softEvery = 4, .tapShifts = 0},
                  QV_CLEARS | QV_EVENT_HOLD | QV_EVENT_INITIAL_ROTATION);
}

QVGameCase babooCase() {
  QVRuleSet rules{"baboo-tengen"};
  rules.gimmick = QV_GIMMICK_BABOO;
  rules.rotationSystem = QV_ROTS_TENGEN;
  rules.randomizer = QV_RAND_HISTORY_6_ROLLS;
  rules.maxEntryDelay = 4;
  return gameCase(rules, 0x5EED0002,
                  controls(8, 1, 2, QV_DROP_LOCK_ON_RELEASE, QV_DROP_LOCK_ON_RELEASE, 1, 1, 0),
                  {.seed = 102, .erraticEvery = 10, .holdEvery = 8, .softEvery = 3, .tapShifts = 1}, QV_CLEARS,
                  true);
}

QVGameCase holdGarbageCase() {
  QVRuleSet rules{"lines40-hold-garbage"};
  rules.gimmick = QV_GIMMICK_LINES;
  rules.holdMode = QV_HOLD_RANDOM;
  rules.garbage = QV_GARBAGE_LEVEL_1;
  rules.rotationSystem = QV_ROTS_SEGA;
  rules.randomizer = QV_RAND_DOUBLE_BAG;
  rules.lineScoring = QV_LSCO_HOTLINE;
  rules.tspinMode = QV_TSPIN_IMMOBILE;
  rules.lockdown = QV_LOCK_ENTRY_RESET;
  return gameCase(rules, 0x5EED0003, controls(12, 3, 1, QV_DROP_LOCK, QV_DROP_LOCK, 0, 0, 0),
                  {.seed = 103, .erraticEvery = 0, .holdEvery = 3, .softEvery = 5, .tapShifts = 0},
                  QV_CLEARS | QV_EVENT_HOLD, true);
}

QVGameCase squareCase() {
  QVRuleSet rules{"square-cascade-climbing"};
  rules.gluing = QV_GLUE_SQUARE;
  rules.clearGravity = QV_GRAV_CASCADE;
  rules.lineScoring = QV_LSCO_FIBONACCI;
  rules.randomizer = QV_RAND_BAG_PLUS_ONE;
  rules.rotationSystem = QV_ROTS_CLIMBING;
  rules.pieceSet = QV_PIECES_NO_I;
  rules.lockdown = QV_LOCK_STEP_RESET;
  rules.holdMode = QV_HOLD_TO_NEXT;
  return gameCase(rules, 0x5EED0004, controls(10, 1, 0, QV_DROP_SLIDE, QV_DROP_SLIDE, 1, 1, 1),
                  {.seed = 104, .erraticEvery = 5, .holdEvery = 5, .softEvery = 6, .tapShifts = 0},
                  QV_CLEARS | QV_EVENT_HOLD);
}

QVGameCase stickyCase() {
  QVRuleSet rules{"wide-sticky-colour-all-pieces"};
  rules.width = 12;
  rules.pieceSet = QV_PIECES_ALL;
  rules.gluing = QV_GLUE_STICKY_BY_COLOR;
  rules.clearGravity = QV_GRAV_STICKY_BY_COLOR;
  rules.lockDelaySetting = QV_LOCK_DELAY_NEVER;
  rules.rotationSystem = QV_ROTS_OST_M4;
  rules.lineScoring = QV_LSCO_QV_NERFED;
  rules.dropScoring = QV_DSCO_DROP;
  rules.randomizer = QV_RAND_STRICT_HISTORY;
  return gameCase(rules, 0x5EED0005, controls(9, 0, 1, QV_DROP_LOCK_ON_RELEASE, QV_DROP_LOCK, 0, 1, 0),
                  {.seed = 105, .erraticEvery = 4, .holdEvery = 4, .softEvery = 3, .tapShifts = 1}, QV_CLEARS);
}

QVGameCase twentyGCase() {
  QVRuleSet rules{"death-20g-arika"};
  rules.speedCurve = QV_CURVE_DEATH;
  rules.rotationSystem = QV_ROTS_ARIKA;
  rules.randomizer = QV_RAND_HISTORY_6_ROLLS;
  rules.lockdown = QV_LOCK_STEP_RESET;
  rules.tspinMode = QV_TSPIN_3_CORNER_NO_KICK;
  return gameCase(rules, 0x5EED0006, controls(14, 1, 0, QV_DROP_SLIDE, QV_DROP_LOCK, 1, 1, 0),
                  {.seed = 106, .erraticEvery = 14, .holdEvery = 5, .softEvery = 0, .tapShifts = 0},
                  QV_CLEARS | QV_EVENT_INITIAL_ROTATION);
}

QVGameCase classicCase() {
  QVRuleSet rules{"nes-classic"};
  rules.speedCurve = QV_CURVE_NES;
  rules.rotationSystem = QV_ROTS_NES;
  rules.randomizer = QV_RAND_MEMORYLESS;
  rules.holdMode = QV_HOLD_OFF;
  rules.lockdown = QV_LOCK_CLASSIC;
  rules.lineScoring = QV_LSCO_8BIT;
  rules.dropScoring = QV_DSCO_SOFT1_HARD2;
  rules.enterAbove = 0;
  rules.tspinMode = QV_TSPIN_OFF;
  return gameCase(rules, 0x5EED0007, controls(16, 6, 0, QV_DROP_SLIDE, QV_DROP_SLIDE, 0, 0, 1),
                  {.seed = 107, .erraticEvery = 7, .holdEvery = 0, .softEvery = 3, .tapShifts = 0}, QV_CLEARS);
}

QVGameCase derbyCase() {
  QVRuleSet rules{"derby-sticky-game-boy-deep-drop"};
  rules.garbage = QV_GARBAGE_HOME_RUN_DERBY;
  rules.rotationSystem = QV_ROTS_GAME_BOY;
  rules.speedCurve = QV_CURVE_GAME_BOY_HEART;
  rules.deepDrop = 1;
  rules.gluing = QV_GLUE_STICKY;
  rules.clearGravity = QV_GRAV_STICKY;
  return gameCase(rules, 0x5EED0008, controls(10, 2, 0, QV_DROP_LOCK, QV_DROP_LOCK, 0, 1, 0),
                  {.seed = 108, .erraticEvery = 8, .holdEvery = 5, .softEvery = 4, .tapShifts = 0}, QV_CLEARS);
}

QVGameCase itemsCase() {
  QVRuleSet rules{"items-rhythm-narrow"};
  rules.gimmick = QV_GIMMICK_ITEMS;
  rules.speedCurve = QV_CURVE_RHYTHM_0G;
  rules.width = 8;
  rules.height = 16;
  return gameCase(rules, 0x5EED0009, controls(10, 2, 1, QV_DROP_SLIDE, QV_DROP_LOCK, 0, 1, 0),
                  {.seed = 109, .erraticEvery = 7, .holdEvery = 4, .softEvery = 5, .tapShifts = 1}, QV_CLEARS);
}

std::vector<QVGameCase> gameCases() {
  return {marathonCase(), babooCase(),   holdGarbageCase(), squareCase(), stickyCase(),
          twentyGCase(),  classicCase(), derbyCase(),       itemsCase()};
}

// Set QV_RECORD_REPLAYS to a folder to record the games there instead; this
// runs first, so the playback below then checks what was just written.
TEST(RecordedGames, RecordingAgainGivesTheSameFiles) {
  QVRecordedGames_checkRecordingAgain(QV_RELEASE_045, gameCases(), QV_RECORDED_GAMES_DIR);
}

TEST(RecordedGames, PlayBackToTheirDigests) {
  QVRecordedGames_checkPlayback(QV_RELEASE_045, gameCases(), QV_RECORDED_GAMES_DIR);
}

TEST(RecordedGames, DigestFollowsTheFieldsNotThePadding) {
  const QVGame playing = QVTest_playingGame();
  std::vector<uint8_t> header(QV_REPLAY_HEADER_SIZE);
  QVReplay_encodeHeader(&QV_REPLAY_LAYOUT, &playing, header.data());
  auto decoded = [&](uint8_t fill) {
    QVGame game = QVTest_filledGame(fill);
    game.dropScoring = QV_DSCO_DROP;
    game.dropRows = 3;
    game.fromSavedState = 0;
    EXPECT_EQ(QVReplay_decodeHeader(&QV_REPLAY_LAYOUT, header.data(), header.size(), &game), 1);
    return game;
  };
  const QVGame a = decoded(0x00);
  QVGame b = decoded(0xFF);
  EXPECT_EQ(QVGame_digest(a), QVGame_digest(b));
  // A field no snapshot stores still counts.
  b.collapseKind ^= 1;
  EXPECT_NE(QVGame_digest(a), QVGame_digest(b));
}

}  // namespace
