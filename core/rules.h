// The operations in which the releases' rules differ, as one constant table
// per release. Shared operations call the varying ones through it, so an
// older release reuses the shared code by passing its own table; each entry
// is a whole operation, and the shared building blocks it is made of are
// public, so a release's form of it calls them rather than copying them.
// This is the record only: each release's table is in a file of its own
// (core/rules045.h for release 0.45), so an operation that takes a table
// needs none of them.
#pragma once

#include <cstdint>

#include "core/game.h"

struct QVRules {
  // Entry and the piece queue (core/entry.h, core/randomizer.h): the box
  // row (16.16) a piece starts from before its entry placement, the
  // placement, and the randomizer.
  int32_t (*pieceStartY)(const QVGame* game);
  void (*placeAtEntry)(QVGame* game);
  void (*randomizerReset)(QVGame* game);
  uint8_t (*randomizerDeal)(QVGame* game);
  // The step's work in QV_STATE_ENTRY, for the falling piece and in
  // QV_STATE_CHECK (core/step.h, core/clear.h); firstStep: the piece was
  // dealt or held in last step.
  QVRedraw (*stepEntry)(const QVRules* rules, QVGame* game);
  QVRedraw (*stepActive)(QVGame* game, const QVMove* move, bool firstStep);
  QVRedraw (*stepCheck)(const QVRules* rules, QVGame* game);
  // The line check's scoring and clear-gravity set-ups (core/score.h,
  // core/clear.h).
  int (*addLineClear)(QVGame* game, uint32_t rows);
  void (*startStickyGravity)(QVGame* game, bool byColor);
  void (*startCascadeGravity)(QVGame* game);
  // A new game's start conditions (core/progression.h), which start the
  // speed curve.
  void (*applyStartConditions)(const QVRules* rules, QVGame* game);
  // The speed curves (core/speed.h): the start of a game, the update after
  // a piece is dealt and a rhythm curve's update of every step. dasDelay
  // may be null (no cap); keyPresses is the player's count of new key
  // presses.
  void (*speedStart)(QVGame* game);
  void (*speedUpdateForPiece)(QVGame* game, uint8_t* dasDelay, uint32_t keyPresses);
  void (*speedUpdateRhythm)(QVGame* game);
};
