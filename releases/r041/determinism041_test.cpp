/*
 * Runs the shared determinism checks on release 0.41: that games repeat, and that they reach
 * actual play.
 */
#include "core/test_determinism_checks.h"
#include "releases/r041/test_sim041.h"

TEST(Determinism041, SameSeedAndMovesGiveTheSameGameUnderEveryRuleSet) {
  QVDeterminism_checkSameGames(QV_SIM_RELEASE_041);
}

TEST(Determinism041, GamesUnderEveryRuleSetReachTheirPlay) { QVDeterminism_checkGamesReachPlay(QV_SIM_RELEASE_041); }
