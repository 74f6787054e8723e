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

// Both file checks below take this one record, so recording and playback run under the same layout
// and step. The step is the whole of a player's step, not the bare rules: it also builds the move,
// updates the progression, marks initial rotation and ends the game at a gimmick's goal, all under
// QV_RULES and QVControlState_entryLocks. A change in any of these can therefore move a game.
const QVRecordedRelease QV_RELEASE_045 = {"0.45", &QV_REPLAY_LAYOUT, QVPlay_stepPlayer};

// A constant pointer to the helper, which gives the rows a short name to call. Its arguments go by
// position, so two neighbouring plain numbers swapped in a row still compile and quietly make
// another game.
constexpr auto controls = QVRecordedGame_controlSettings;

// At one step per tick of the 60 Hz clock, 3500 steps are about 58 seconds of play.
constexpr int QV_MAX_STEPS = 3500;

// Builds the list afresh on each call. Both file tests call it, so a row edited here changes what
// is recorded and what is played back together.
std::vector<QVGameCase> gameCases() {
  // Each row gives the rules, a number in hex, the control settings, the key script's numbers and
  // a mask of events. The rules name only what differs from the defaults of QVRuleSet, so a
  // changed default reaches each row that leaves that field out. Designated fields must keep the
  // order of their declaration. The step sets QV_EVENT_INITIAL_ROTATION only when the controls
  // have initial rotation on, so a row with that bit in its mask depends on its settings too. The
  // closing true stands only in the Baboo! and Lines rows, whose gimmicks have a goal.
  return QVGameCase_makeAll(
      QV_SIM_RELEASE_045, QV_MAX_STEPS,
      {
          {{.name = "marathon-srs", .lineScoring = QV_LSCO_GUIDELINE, .dropScoring = QV_DSCO_CONTINUOUS},
           0x5EED0001,
           controls(10, 2, 0, QV_DROP_SLIDE, QV_DROP_LOCK, 0, 1, 0),
           {.seed = 101, .erraticEvery = 6, .holdEvery = 6, .softEvery = 4, .tapShifts = 0},
           QV_RECORDED_CLEARS | QV_EVENT_HOLD | QV_EVENT_INITIAL_ROTATION},
          {{.name = "baboo-tengen",
            .randomizer = QV_RAND_HISTORY_6_ROLLS,
            .rotationSystem = QV_ROTS_TENGEN,
            .gimmick = QV_GIMMICK_BABOO,
            .maxEntryDelay = 4},
           0x5EED0002,
           controls(8, 1, 2, QV_DROP_LOCK_ON_RELEASE, QV_DROP_LOCK_ON_RELEASE, 1, 1, 0),
           {.seed = 102, .erraticEvery = 10, .holdEvery = 8, .softEvery = 3, .tapShifts = 1},
           QV_RECORDED_CLEARS,
           true},
          {{.name = "lines40-hold-garbage",
            .randomizer = QV_RAND_DOUBLE_BAG,
            .holdMode = QV_HOLD_RANDOM,
            .rotationSystem = QV_ROTS_SEGA,
            .lockdown = QV_LOCK_ENTRY_RESET,
            .lineScoring = QV_LSCO_HOTLINE,
            .tspinMode = QV_TSPIN_IMMOBILE,
            .garbage = QV_GARBAGE_LEVEL_1,
            .gimmick = QV_GIMMICK_LINES},
           0x5EED0003,
           controls(12, 3, 1, QV_DROP_LOCK, QV_DROP_LOCK, 0, 0, 0),
           {.seed = 103, .erraticEvery = 0, .holdEvery = 3, .softEvery = 5, .tapShifts = 0},
           QV_RECORDED_CLEARS | QV_EVENT_HOLD,
           true},
          {{.name = "square-cascade-climbing",
            .pieceSet = QV_PIECES_NO_I,
            .randomizer = QV_RAND_BAG_PLUS_ONE,
            .holdMode = QV_HOLD_TO_NEXT,
            .rotationSystem = QV_ROTS_CLIMBING,
            .lockdown = QV_LOCK_STEP_RESET,
            .clearGravity = QV_GRAV_CASCADE,
            .gluing = QV_GLUE_SQUARE,
            .lineScoring = QV_LSCO_FIBONACCI},
           0x5EED0004,
           controls(10, 1, 0, QV_DROP_SLIDE, QV_DROP_SLIDE, 1, 1, 1),
           {.seed = 104, .erraticEvery = 5, .holdEvery = 5, .softEvery = 6, .tapShifts = 0},
           QV_RECORDED_CLEARS | QV_EVENT_HOLD},
          {{.name = "wide-sticky-colour-all-pieces",
            .width = 12,
            .pieceSet = QV_PIECES_ALL,
            .randomizer = QV_RAND_STRICT_HISTORY,
            .rotationSystem = QV_ROTS_OST_M4,
            .lockDelaySetting = QV_LOCK_DELAY_NEVER,
            .clearGravity = QV_GRAV_STICKY_BY_COLOR,
            .gluing = QV_GLUE_STICKY_BY_COLOR,
            .lineScoring = QV_LSCO_QV_NERFED,
            .dropScoring = QV_DSCO_DROP},
           0x5EED0005,
           controls(9, 0, 1, QV_DROP_LOCK_ON_RELEASE, QV_DROP_LOCK, 0, 1, 0),
           {.seed = 105, .erraticEvery = 4, .holdEvery = 4, .softEvery = 3, .tapShifts = 1},
           QV_RECORDED_CLEARS},
          {{.name = "death-20g-arika",
            .speedCurve = QV_CURVE_DEATH,
            .randomizer = QV_RAND_HISTORY_6_ROLLS,
            .rotationSystem = QV_ROTS_ARIKA,
            .lockdown = QV_LOCK_STEP_RESET,
            .tspinMode = QV_TSPIN_3_CORNER_NO_KICK},
           0x5EED0006,
           controls(14, 1, 0, QV_DROP_SLIDE, QV_DROP_LOCK, 1, 1, 0),
           {.seed = 106, .erraticEvery = 14, .holdEvery = 5, .softEvery = 0, .tapShifts = 0},
           QV_RECORDED_CLEARS | QV_EVENT_INITIAL_ROTATION},
          {{.name = "nes-classic",
            .enterAbove = 0,
            .speedCurve = QV_CURVE_NES,
            .randomizer = QV_RAND_MEMORYLESS,
            .holdMode = QV_HOLD_OFF,
            .rotationSystem = QV_ROTS_NES,
            .lockdown = QV_LOCK_CLASSIC,
            .lineScoring = QV_LSCO_8BIT,
            .dropScoring = QV_DSCO_SOFT1_HARD2,
            .tspinMode = QV_TSPIN_OFF},
           0x5EED0007,
           controls(16, 6, 0, QV_DROP_SLIDE, QV_DROP_SLIDE, 0, 0, 1),
           {.seed = 107, .erraticEvery = 7, .holdEvery = 0, .softEvery = 3, .tapShifts = 0},
           QV_RECORDED_CLEARS},
          {{.name = "derby-sticky-game-boy-deep-drop",
            .speedCurve = QV_CURVE_GAME_BOY_HEART,
            .rotationSystem = QV_ROTS_GAME_BOY,
            .deepDrop = 1,
            .clearGravity = QV_GRAV_STICKY,
            .gluing = QV_GLUE_STICKY,
            .garbage = QV_GARBAGE_HOME_RUN_DERBY},
           0x5EED0008,
           controls(10, 2, 0, QV_DROP_LOCK, QV_DROP_LOCK, 0, 1, 0),
           {.seed = 108, .erraticEvery = 8, .holdEvery = 5, .softEvery = 4, .tapShifts = 0},
           QV_RECORDED_CLEARS},
          {{.name = "items-rhythm-narrow",
            .width = 8,
            .height = 16,
            .speedCurve = QV_CURVE_RHYTHM_0G,
            .gimmick = QV_GIMMICK_ITEMS},
           0x5EED0009,
           controls(10, 2, 1, QV_DROP_SLIDE, QV_DROP_LOCK, 0, 1, 0),
           {.seed = 109, .erraticEvery = 7, .holdEvery = 4, .softEvery = 5, .tapShifts = 1},
           QV_RECORDED_CLEARS},
      });
}

// Set QV_RECORD_REPLAYS to a folder to record the games there instead; this
// runs first, so the playback below then checks what was just written.
TEST(RecordedGames, RecordingAgainGivesTheSameFiles) {
  // The order rests on GoogleTest running a suite's tests as they are defined; a shuffled run does
  // not keep it.
  QVRecordedGames_checkRecordingAgain(QV_RELEASE_045, gameCases(), QV_RECORDED_GAMES_DIR);
}

TEST(RecordedGames, PlayBackToTheirDigests) {
  // Takes the same cases and folder as the test above, so the rows and the files they are checked
  // against stay matched.
  QVRecordedGames_checkPlayback(QV_RELEASE_045, gameCases(), QV_RECORDED_GAMES_DIR);
}

// Decodes one header into two records filled beforehand with different bytes. Whatever decoding
// leaves untouched still differs between them, so equal digests show that the digest reads none of
// it.
TEST(RecordedGames, DigestFollowsTheFieldsNotThePadding) {
  const QVGame playing = QVTest_playingGame();
  // The encoder gets a bare pointer and no size, so the buffer must already hold a full header.
  std::vector<uint8_t> header(QV_REPLAY_HEADER_SIZE);
  QVReplay_encodeHeader(&QV_REPLAY_LAYOUT, &playing, header.data());
  // Drop scoring, the drop rows and the saved-state mark are set by hand to the same values for
  // both fills, so that the fill cannot show through them.
  auto decoded = [&](uint8_t fill) {
    QVGame game = QVTest_filledGame(fill);
    game.dropScoring = QV_DSCO_DROP;
    game.dropRows = 3;
    game.fromSavedState = 0;
    EXPECT_EQ(QVReplay_decodeHeader(&QV_REPLAY_LAYOUT, header.data(), header.size(), &game), 1);
    return game;
  };
  const QVGame a = decoded(0x00);
  // Not const, as one of its fields is changed below.
  QVGame b = decoded(0xFF);
  EXPECT_EQ(QVGame_digest(a), QVGame_digest(b));
  // A field no snapshot stores still counts.
  b.collapseKind ^= 1;
  // Flipping the lowest bit gives a different value whatever the field held. This guards the
  // equality above, which a digest that skipped fields would also pass. Together the two checks
  // show that decoding sets this field to the same value under either fill.
  EXPECT_NE(QVGame_digest(a), QVGame_digest(b));
}

}  // namespace
