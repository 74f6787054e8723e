/*
 * Runs the shared determinism checks on release 0.36's simulation; the checks themselves hold the
 * assertions.
 */
#include "core/test_determinism_checks.h"
#include "releases/r036/test_sim036.h"

TEST(Determinism036, SameSeedAndMovesGiveTheSameGameUnderEveryRuleSet) {
  QVDeterminism_checkSameGames(QV_SIM_RELEASE_036);
}

TEST(Determinism036, GamesUnderEveryRuleSetReachTheirPlay) { QVDeterminism_checkGamesReachPlay(QV_SIM_RELEASE_036); }
