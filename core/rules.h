// The operations in which the releases' rules differ, as one constant table
// per release. Shared operations call the varying ones through it, so an
// older release reuses the shared code by passing its own table; each entry
// is a whole operation, and the shared building blocks it is made of are
// public, so a release's form of it calls them rather than copying them.
#pragma once

#include <cstdint>

#include "core/game.h"

struct QVRules {
  // Entry and the piece queue (core/entry.h, core/randomizer.h).
  void (*placeAtEntry)(QVGame* game);
  void (*randomizerReset)(QVGame* game);
  uint8_t (*randomizerDeal)(QVGame* game);
  // The step's work in QV_STATE_ENTRY and for the falling piece
  // (core/step.h); firstStep: the piece was dealt or held in last step.
  QVRedraw (*stepEntry)(const QVRules* rules, QVGame* game);
  QVRedraw (*stepActive)(QVGame* game, const QVMove* move, bool firstStep);
  // The line check's scoring and clear-gravity set-ups (core/score.h,
  // core/clear.h).
  int (*addLineClear)(QVGame* game, uint32_t rows);
  void (*startStickyGravity)(QVGame* game, bool byColor);
  void (*startCascadeGravity)(QVGame* game);
  // The speed curves (core/speed.h): the start of a game and the update
  // after a piece is dealt. dasDelay may be null (no cap); keyPresses is
  // the player's count of new key presses.
  void (*speedStart)(QVGame* game);
  void (*speedUpdateForPiece)(QVGame* game, uint8_t* dasDelay, uint32_t keyPresses);
};

// Release 0.45.
extern const QVRules QV_RULES;
