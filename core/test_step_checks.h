// What every step of the rules must keep, for the fuzz targets that run
// games: the record stays one that validation accepts (so a replay could
// carry it; that covers the queue holding pieces), and the rules write no
// cell outside the walls.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/game.h"
#include "core/validate.h"

// The checks run after every step and always pass until a fault: no
// coverage feedback from them, which would only slow the fuzzer.
#define QV_FUZZ_CHECK __attribute__((no_sanitize("coverage")))

// A release's check of its records (QVGame_findInvalidField for 0.45).
using QVRecordCheck = const char* (*)(const QVGame* game);

// nullptr when the record after a step is sound under the release's ranges;
// else what went wrong. start is the record the game ran from.
QV_FUZZ_CHECK inline const char* QVGame_findBrokenRuleBy(QVRecordCheck check, const QVGame* game, const QVGame* start) {
  if (check(game) != nullptr) return "the record fails validation";
  if (game->leftWall != start->leftWall || game->rightWall != start->rightWall) return "the walls moved";
  uint8_t changed = 0;
  for (int row = 0; row < QV_WELL_ROWS; ++row) {
    for (int column = 0; column < game->leftWall; ++column) {
      changed |= game->cells[row][column] ^ start->cells[row][column];
    }
    for (int column = game->rightWall; column < QV_WELL_COLUMNS; ++column) {
      changed |= game->cells[row][column] ^ start->cells[row][column];
    }
  }
  return changed ? "a cell outside the walls changed" : nullptr;
}
QV_FUZZ_CHECK inline const char* QVGame_findBrokenRule(const QVGame* game, const QVGame* start) {
  return QVGame_findBrokenRuleBy(QVGame_findInvalidField, game, start);
}

// Stops the fuzz target with the broken rule and the step it broke at.
QV_FUZZ_CHECK inline void QVGame_requireSoundBy(QVRecordCheck check, const QVGame* game, const QVGame* start, int step) {
  if (const char* broken = QVGame_findBrokenRuleBy(check, game, start)) {
    const char* field = check(game);
    std::fprintf(stderr, "after step %d: %s%s%s (state %u)\n", step, broken, field ? ": " : "", field ? field : "",
                 static_cast<unsigned>(game->state));
    std::abort();
  }
}
QV_FUZZ_CHECK inline void QVGame_requireSound(const QVGame* game, const QVGame* start, int step) {
  QVGame_requireSoundBy(QVGame_findInvalidField, game, start, step);
}
