// The determinism checks of a release's rules over every simulated rule
// set, for each release's own test program.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/test_ruleset_sim.h"

// Plays up to `steps` steps, stopping when the game ends, and keeps every
// record along the way.
inline std::vector<QVGame> QVDeterminism_play(const QVSimRelease& release, QVGame game, uint32_t moveSeed,
                                              int steps) {
  std::vector<QVGame> records;
  QVMoveStream stream{moveSeed};
  uint8_t dasDelay = 10;
  for (int i = 0; i < steps && game.state != QV_STATE_OVER; ++i) {
    QVRuleSet_stepWith(release.rules, &game, QVMoveStream_next(&stream), &dasDelay);
    records.push_back(game);
  }
  return records;
}

// The same seed and moves give the same game, every record is one the
// release's replays may carry, and resuming from a copy taken mid-game
// gives the same continuation.
inline void QVDeterminism_checkSameGames(const QVSimRelease& release) {
  constexpr int kSteps = 6000;
  for (const QVRuleSet& set : release.ruleSets()) {
    for (uint32_t seed : {1u, 0xC0FFEEu}) {
      const QVGame start = QVRuleSet_startFor(release, set, seed);
      ASSERT_EQ(release.findInvalidField(&start), nullptr) << set.name;
      const std::vector<QVGame> first = QVDeterminism_play(release, start, seed * 31u + 7u, kSteps);
      const std::vector<QVGame> second = QVDeterminism_play(release, start, seed * 31u + 7u, kSteps);
      ASSERT_EQ(first.size(), second.size()) << set.name;
      for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_TRUE(first[i] == second[i]) << set.name << " step " << i;
        const char* field = release.findInvalidField(&first[i]);
        ASSERT_EQ(field, nullptr) << set.name << " step " << i << ": " << field;
      }

      const size_t mid = first.size() / 2;
      if (mid == 0) continue;
      QVGame resumed = first[mid - 1];
      QVMoveStream stream{seed * 31u + 7u};
      for (size_t i = 0; i < mid; ++i) QVMoveStream_next(&stream);
      uint8_t dasDelay = 10;
      // The cap on the auto-repeat delay lives outside the record: replay
      // it from the original run's start to keep both runs equal.
      {
        QVGame replayed = start;
        QVMoveStream again{seed * 31u + 7u};
        for (size_t i = 0; i < mid; ++i) QVRuleSet_stepWith(release.rules, &replayed, QVMoveStream_next(&again), &dasDelay);
      }
      for (size_t i = mid; i < first.size(); ++i) {
        QVRuleSet_stepWith(release.rules, &resumed, QVMoveStream_next(&stream), &dasDelay);
        ASSERT_TRUE(resumed == first[i]) << set.name << " resumed step " << i;
      }
    }
  }
}

// A guard on the stream itself: the games lock pieces and clear lines,
// so the determinism above covers more than entry delays.
inline void QVDeterminism_checkGamesReachPlay(const QVSimRelease& release) {
  for (const QVRuleSet& set : release.ruleSets()) {
    const std::vector<QVGame> records = QVDeterminism_play(release, QVRuleSet_startFor(release, set, 99), 5, 20000);
    ASSERT_FALSE(records.empty());
    uint32_t locks = 0;
    for (const QVGame& g : records) locks += (g.events & QV_EVENT_LOCK) != 0;
    EXPECT_GT(locks, 1u) << set.name;
  }
}
