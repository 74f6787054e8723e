/*
 * Runs the record checks from both sides: games produced by the rules must pass, and games with
 * one broken setting must be refused under the right field name. The tests that don't play a game
 * start from validGame and alter its result, so a refusal can be traced to the alteration. Since
 * the search stops at the first failing check, the expected names also pin down the order of the
 * checks wherever one change could upset several.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/entry.h"
#include "core/test_ruleset_sim.h"
#include "core/validate.h"

namespace {

// Configures a record from a rule set and resets it, returning it by value so that each caller can
// damage its own copy.
QVGame validGame() {
  QVGame game = QVRuleSet_configure(QVRuleSet{"valid"}, 1);
  QVGame_reset(&game);
  return game;
}

}  // namespace

TEST(Validate, AcceptsGamesTheRulesProduce) {
  QVGame game = validGame();
  EXPECT_EQ(QVGame_validate(&game), 1);
  EXPECT_EQ(QVGame_findInvalidField(&game), nullptr);
  QVGame_newPiece(&game, false);
  EXPECT_EQ(QVGame_validate(&game), 1);
  // The empty marker waiting in slot 0 during an entry delay is legal.
  game.state = QV_STATE_ENTRY;
  QVGame_newPiece(&game, true);
  // Stops here if no marker was placed; otherwise the check below would pass without having met
  // the case it is meant for.
  ASSERT_EQ(game.queue[0], QV_EMPTY_PIECE);
  EXPECT_EQ(QVGame_validate(&game), 1);

  // Each width from the narrowest to the full plane, centred with the odd column left over on the
  // right: width 5 gives (12 - 5) >> 1 = 3, so the walls are 3 and 8.
  for (uint8_t width = 4; width <= 12; ++width) {
    QVGame sized = validGame();
    sized.leftWall = static_cast<uint8_t>((12 - width) >> 1);
    sized.rightWall = static_cast<uint8_t>(sized.leftWall + width);
    // The hole must lie between the walls, and the column from the reset may fall outside a narrow
    // well. The left wall's own column is the first one inside.
    sized.holeColumn = sized.leftWall;
    // The cast prints the width as a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(QVGame_validate(&sized), 1) << int(width);
  }
}

TEST(Validate, AcceptsAPieceClimbingFarAboveTheCeiling) {
  // Climbing turns against the wall lift the piece a row each time, until
  // its blocks' rows no longer fit a signed byte.
  QVRuleSet rules{"climbing"};
  rules.rotationSystem = QV_ROTS_CLIMBING;
  rules.speedCurve = QV_CURVE_ZERO;
  QVGame game = QVRuleSet_start(rules, 1);
  // Lives outside the loop because every step is handed the same counter by address.
  uint8_t dasDelay = 10;
  int highest = 0;
  // The two moves alternate, so each is applied 150 times, which leaves room to reach the height
  // demanded below at one row per turn.
  for (int step = 0; step < 300; ++step) {
    const QVMove move = step % 2 ? QVMove{1, 1, 0, 0} : QVMove{-1, 0, 0, 0};
    QVRuleSet_step(&game, move, &dasDelay);
    // Checked after every step, not just at the end, so a failure names the first step and row
    // that the limits reject.
    ASSERT_EQ(QVGame_validate(&game), 1) << "step " << step << " row " << QVRow_of(game.y);
    highest = std::max(highest, QVRow_of(game.y));
  }
  // Proves the climb really happened: a piece that stayed low would pass every check above without
  // testing the upper limit of 127.
  EXPECT_GE(highest, 120);
}

// Each case breaks one rule, sometimes by setting several fields. A zero level is refused only
// under a rhythm curve, and a bad kind in the memory only at an index the randomizer reads: with
// bagCount 3, entries 0 to 2 are scanned, so entry 1 counts. The two chain cases sit on either
// side of the limit.
TEST(Validate, RefusesEveryFieldThatWouldIndexOrLoopOutOfRange) {
  struct Case {
    const char* name;
    const char* field;  // the field the refusal names; null: taken
    std::function<void(QVGame&)> corrupt;
  };
  const Case cases[] = {
      {"state", "state", [](QVGame& g) { g.state = 7; }},
      {"rotation system", "rotationSystem", [](QVGame& g) { g.rotationSystem = QV_ROTS_COUNT; }},
      {"piece set", "pieceSet", [](QVGame& g) { g.pieceSet = QV_PIECE_SET_COUNT; }},
      {"randomizer", "randomizer", [](QVGame& g) { g.randomizer = QV_RANDOMIZER_COUNT; }},
      {"history over a single kind", "randomizer", [](QVGame& g) { g.pieceSet = QV_PIECES_I; g.randomizer = QV_RAND_STRICT_HISTORY; }},
      {"bag count above the bag", "bagCount", [](QVGame& g) { g.bagCount = 8; }},
      {"bag count above the memory", "bagCount", [](QVGame& g) { g.randomizer = QV_RAND_DOUBLE_BAG; g.bagCount = 21; }},
      {"bag holds a non-piece", "randomizerMemory", [](QVGame& g) { g.bagCount = 3; g.randomizerMemory[1] = 12; }},
      {"history holds a non-piece", "randomizerMemory", [](QVGame& g) { g.randomizer = QV_RAND_HISTORY_6_ROLLS; g.randomizerMemory[5] = 10; }},
      {"queue kind", "queue", [](QVGame& g) { g.queue[3] = 10; }},
      {"empty marker in a later slot", "queue", [](QVGame& g) { g.queue[4] = QV_EMPTY_PIECE; }},
      {"empty marker while falling", "queue", [](QVGame& g) { g.state = QV_STATE_FALLING; g.queue[0] = QV_EMPTY_PIECE; }},
      {"hold kind", "holdPiece", [](QVGame& g) { g.holdPiece = 10; }},
      {"hold below empty", "holdPiece", [](QVGame& g) { g.holdPiece = -2; }},
      {"orientation", "orientation", [](QVGame& g) { g.orientation = 4; }},
      {"width below 4", "leftWall, rightWall", [](QVGame& g) { g.leftWall = 4; g.rightWall = 7; g.holeColumn = 4; }},
      {"walls crossed", "leftWall, rightWall", [](QVGame& g) { g.leftWall = 8; g.rightWall = 4; }},
      {"right wall past the plane", "leftWall, rightWall", [](QVGame& g) { g.leftWall = 3; g.rightWall = 13; g.holeColumn = 12; }},
      {"well height low", "wellHeight", [](QVGame& g) { g.wellHeight = 7; }},
      {"well height high", "wellHeight", [](QVGame& g) { g.wellHeight = 21; }},
      {"hole outside the walls", "holeColumn", [](QVGame& g) { g.holeColumn = 11; }},
      {"speed curve", "speedCurve", [](QVGame& g) { g.speedCurve = QV_CURVE_COUNT; }},
      {"rhythm tempo zero", "level", [](QVGame& g) { g.speedCurve = QV_CURVE_RHYTHM_0G; g.level = 0; }},
      {"rhythm tempo negative", "level", [](QVGame& g) { g.speedCurve = QV_CURVE_RHYTHM_20G; g.level = -5; }},
      {"gimmick", "gimmick", [](QVGame& g) { g.gimmick = QV_GIMMICK_COUNT; }},
      {"lockdown", "lockdown", [](QVGame& g) { g.lockdown = QV_LOCKDOWN_COUNT; }},
      {"garbage", "garbage", [](QVGame& g) { g.garbage = QV_GARBAGE_COUNT; }},
      {"t-spin mode", "tspinMode", [](QVGame& g) { g.tspinMode = QV_TSPIN_COUNT; }},
      {"clear gravity", "clearGravity", [](QVGame& g) { g.clearGravity = QV_CLEAR_GRAVITY_COUNT; }},
      {"gluing", "gluing", [](QVGame& g) { g.gluing = QV_GLUING_COUNT; }},
      {"line scoring", "lineScoring", [](QVGame& g) { g.lineScoring = QV_LINE_SCORING_COUNT; }},
      {"drop scoring", "dropScoring", [](QVGame& g) { g.dropScoring = QV_DROP_SCORING_COUNT; }},
      {"hold mode", "holdMode", [](QVGame& g) { g.holdMode = QV_HOLD_MODE_COUNT; }},
      {"piece far above", "y", [](QVGame& g) { g.y = 30000 * QV_ROW_UNIT; }},
      {"piece far below", "y", [](QVGame& g) { g.y = -100 * QV_ROW_UNIT; }},
      {"rising gravity", "gravity", [](QVGame& g) { g.gravity = -1; }},
      {"gravity past a hard drop", "gravity", [](QVGame& g) { g.gravity = 25 * QV_ROW_UNIT; }},
      {"t-spin result", "lastRotation", [](QVGame& g) { g.lastRotation = 3; }},
      {"negative chain", "chainLines", [](QVGame& g) { g.chainLines = -1; }},
      {"chain a well's rows could not wrap", nullptr, [](QVGame& g) { g.chainLines = INT8_MAX - QV_WELL_ROWS; }},
      {"chain that the next could wrap", "chainLines", [](QVGame& g) { g.chainLines = INT8_MAX - QV_WELL_ROWS + 1; }},
      {"collapse kind", "collapseKind", [](QVGame& g) { g.collapseKind = 2; }},
  };
  for (const Case& c : cases) {
    // A fresh game each time, as damage left from an earlier case could be reported first and hide
    // the field under test.
    QVGame game = validGame();
    c.corrupt(game);
    EXPECT_EQ(QVGame_validate(&game), c.field ? 0 : 1) << c.name;
    // Compares the text, not the pointers, and treats two nulls as equal, which is how the
    // accepted case passes.
    EXPECT_STREQ(QVGame_findInvalidField(&game), c.field) << c.name;
  }
}
