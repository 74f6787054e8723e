/*
 * Runs the shared determinism checks under the QV_SIM_RELEASE_045 rules, one check per test.
 */
#include "core/test_determinism_checks.h"

TEST(Determinism, SameSeedAndMovesGiveTheSameGameUnderEveryRuleSet) {
  QVDeterminism_checkSameGames(QV_SIM_RELEASE_045);
}

TEST(Determinism, GamesUnderEveryRuleSetReachTheirPlay) { QVDeterminism_checkGamesReachPlay(QV_SIM_RELEASE_045); }
