// The rules table is the one way into the operations a release replaces: a
// game played under a second table runs every one of them through it, from
// the new game to the step, the line check and the speed update.
#include <gtest/gtest.h>

#include <array>

#include "core/clear.h"
#include "core/rules045.h"
#include "core/score.h"
#include "core/speed.h"
#include "core/test_ruleset_sim.h"
#include "core/validate.h"

namespace {

// Indexes into calls, one for each table entry except randomizerReset, which is not counted.
// HOOK_COUNT is the array's size.
enum QVHook { START_Y, DEAL, PLACE, ENTRY, ACTIVE, CHECK, LINES, STICKY, CASCADE, CONDITIONS, START, SPEED, RHYTHM, HOOK_COUNT };
// Global because the table holds plain function pointers: a lambda converts to one only without
// captures, so it cannot carry its own counter.
std::array<int, HOOK_COUNT> calls{};

// Release 0.45's operations, counted; the randomizer deals only I and O.
const QVRules QV_COUNTING_RULES = {
    .pieceStartY = [](const QVGame* g) { ++calls[START_Y]; return QV_RULES.pieceStartY(g); },
    .placeAtEntry = [](QVGame* g) { ++calls[PLACE]; QV_RULES.placeAtEntry(g); },
    .randomizerReset = QV_RULES.randomizerReset,
    .randomizerDeal = [](QVGame* g) -> uint8_t {
      // The low bit of one draw picks the piece: odd gives I, even gives O.
      ++calls[DEAL];
      return QVGame_random(g) & 1 ? QV_PIECE_I : QV_PIECE_O;
    },
    .stepEntry = [](const QVRules* r, QVGame* g) { ++calls[ENTRY]; return QVGame_stepEntry(r, g); },
    .stepActive = [](QVGame* g, const QVMove* m, bool first) {
      ++calls[ACTIVE];
      return QVGame_stepActive(g, m, first);
    },
    .stepCheck = [](const QVRules* r, QVGame* g) { ++calls[CHECK]; return QVGame_stepCheck(r, g); },
    .addLineClear = [](QVGame* g, uint32_t rows) { ++calls[LINES]; return QVScore_addLineClear(g, rows); },
    .startStickyGravity = [](QVGame* g, bool byColor) { ++calls[STICKY]; QVGame_startStickyGravity(g, byColor); },
    .startCascadeGravity = [](QVGame* g) { ++calls[CASCADE]; QVGame_startCascadeGravity(g); },
    .applyStartConditions = [](const QVRules* r, QVGame* g) { ++calls[CONDITIONS]; QVGame_prepareStart(r, g); },
    .speedStart = [](QVGame* g) { ++calls[START]; QVSpeed_start(g); },
    .speedUpdateForPiece = [](QVGame* g, uint8_t* das, uint32_t presses) {
      // Called through QV_RULES because the adapter behind this entry is local to rules045.cpp and
      // cannot be named here.
      ++calls[SPEED];
      QV_RULES.speedUpdateForPiece(g, das, presses);
    },
    .speedUpdateRhythm = [](QVGame* g) { ++calls[RHYTHM]; QVSpeed_updateRhythm(g); },
};

}  // namespace

TEST(Rules, AGamePlaysUnderASecondTable) {
  struct Case {
    uint8_t gravity;
    uint8_t curve;
  };
  // Between them the two cases need both clear-gravity set-ups, a curve with a step table and a
  // rhythm curve.
  for (const Case c : {Case{QV_GRAV_STICKY, QV_CURVE_EXPONENTIAL}, Case{QV_GRAV_CASCADE, QV_CURVE_RHYTHM_0G}}) {
    const uint8_t gravity = c.gravity;
    // Without this reset the second case could pass on the first one's calls.
    calls = {};
    QVRuleSet set{"seam"};
    set.clearGravity = gravity;
    set.speedCurve = c.curve;
    uint32_t seed = 7;
    QVGame game = QVRuleSet_startWith(&QV_COUNTING_RULES, set, seed);
    QVMoveStream stream{3};
    uint8_t dasDelay = 10;
    for (int i = 0; i < 20000; ++i) {
      // A finished game is replaced before the step, so each of the 20000 steps acts on a running
      // game, with a new seed for each restart.
      if (game.state == QV_STATE_OVER) game = QVRuleSet_startWith(&QV_COUNTING_RULES, set, ++seed);
      QVRuleSet_stepWith(&QV_COUNTING_RULES, &game, QVMoveStream_next(&stream), &dasDelay);
      // queue[0] may hold the hold box's empty marker while no piece falls.
      for (int slot = 1; slot < QV_QUEUE_LENGTH; ++slot) {
        ASSERT_TRUE(game.queue[slot] == QV_PIECE_I || game.queue[slot] == QV_PIECE_O) << "step " << i;
      }
      ASSERT_EQ(QVGame_validate(&game), 1) << "step " << i;
    }
    // The seed starts at 7 and rises by one per restart, so seed - 6 is the number of games
    // started: after two restarts it is 9, and 9 - 6 = 3.
    EXPECT_EQ(calls[START], static_cast<int>(seed - 6));
    EXPECT_EQ(calls[CONDITIONS], calls[START]);
    EXPECT_GT(calls[START_Y], 8);
    EXPECT_GT(calls[CHECK], 0);
    // Checked both ways: the rhythm update must run under the rhythm curve and stay uncalled under
    // the exponential one.
    EXPECT_EQ(calls[RHYTHM] > 0, c.curve == QV_CURVE_RHYTHM_0G);
    EXPECT_GT(calls[DEAL], 8);
    EXPECT_GT(calls[PLACE], 0);
    EXPECT_GT(calls[ENTRY], 0);
    EXPECT_GT(calls[ACTIVE], 0);
    EXPECT_GT(calls[LINES], 0);
    EXPECT_GT(calls[SPEED], 0);
    // Looks at the set-up for the case's own clear gravity; the other one's count is not checked.
    EXPECT_GT(calls[gravity == QV_GRAV_STICKY ? STICKY : CASCADE], 0) << "a line was cleared";
  }
}
