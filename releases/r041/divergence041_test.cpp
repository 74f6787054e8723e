// The same seed and moves under releases 0.45 and 0.41: they part where the
// rules differ (the ceiling, the kicks) and nowhere else.
#include <gtest/gtest.h>

#include <string>

#include "core/rules045.h"
#include "releases/r041/test_sim041.h"

namespace {

// The step at which the two games first differ, -1 when they never do
// before one of them ends; what the move of that step asked for.
struct QVParting {
  int step = -1;
  QVMove move{};
  QVGame ours{};
  QVGame theirs{};
  int stepsCompared = 0;
};

QVParting firstParting(const QVRuleSet& set, uint32_t seed, int steps) {
  QVParting parting;
  QVGame ours = QVRuleSet_startFor(QV_SIM_RELEASE_041, set, seed);
  QVGame theirs = QVRuleSet_startFor(QV_SIM_RELEASE_045, set, seed);
  QVMoveStream stream{seed};
  uint8_t dasOurs = 10;
  uint8_t dasTheirs = 10;
  for (int i = 0; i < steps && ours.state != QV_STATE_OVER && theirs.state != QV_STATE_OVER; ++i) {
    const QVMove move = QVMoveStream_next(&stream);
    QVRuleSet_stepWith(&QV_RULES_041, &ours, move, &dasOurs);
    QVRuleSet_stepWith(&QV_RULES, &theirs, move, &dasTheirs);
    parting.stepsCompared = i + 1;
    // Both end a blocked entry, at steps of their own.
    if (ours.state == QV_STATE_OVER || theirs.state == QV_STATE_OVER) break;
    if (!(ours == theirs)) return {i, move, ours, theirs, i + 1};
  }
  return parting;
}

// NES rotation (one test a row in both), Rhythm 0G, naive gravity, QV
// scoring and pieces entering above the ceiling: rules both releases share.
QVRuleSet sharedRules() {
  QVRuleSet set{"shared"};
  set.rotationSystem = QV_ROTS_NES;
  set.speedCurve = QV_CURVE_RHYTHM_0G;
  set.floorKickLimit = 3;
  return set;
}

TEST(Divergence041, SharedRulesPlayTheSameGame) {
  int compared = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    const QVParting parting = firstParting(sharedRules(), seed, 20000);
    EXPECT_EQ(parting.step, -1) << "seed " << seed;
    compared += parting.stepsCompared;
  }
  EXPECT_GT(compared, 5000) << "games long enough to meet the rules";
}

TEST(Divergence041, TheCeilingPartsThemAtTheFirstEntry) {
  QVRuleSet set = sharedRules();
  set.enterAbove = 0;
  const QVParting parting = firstParting(set, 1, 100);
  ASSERT_EQ(parting.step, 0) << "the first piece enters on the first step";
  QVGame ours = parting.ours;
  ours.y = parting.theirs.y;
  EXPECT_TRUE(ours == parting.theirs) << "only the piece's height differs";
  EXPECT_EQ(QVRow_of(parting.ours.y), QVRow_of(parting.theirs.y) + 1);
  EXPECT_EQ(parting.ours.y & 0xFFFF, 1);
  EXPECT_EQ(parting.theirs.y & 0xFFFF, 0xFFFF);
}

// SRS with every piece: the kick lists differ (L3 kicks, all five entries
// on a first step), so the games part at a turn.
TEST(Divergence041, TheKicksPartThemAtATurn) {
  QVRuleSet set = sharedRules();
  set.rotationSystem = QV_ROTS_SRS;
  set.pieceSet = QV_PIECES_ALL;
  const QVParting parting = firstParting(set, 1, 20000);
  ASSERT_GE(parting.step, 0);
  EXPECT_NE(parting.move.rotation, 0) << "step " << parting.step;
  EXPECT_NE((parting.ours.events ^ parting.theirs.events) & QV_EVENT_ROTATE, 0u) << "one turned, the other not";
}

}  // namespace
