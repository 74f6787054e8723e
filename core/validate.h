// Whether a game record is safe to run: every field that indexes a table,
// bounds a loop or divides is in range. Replays are refused when it fails.
#pragma once

#include <span>

#include "core/game.h"

// The name of the first field found out of range ("rightWall", "bagCount"),
// or null when the rules can run the record.
const char* QVGame_findInvalidField(const QVGame* game);
// Returns 1 when the rules can run the record, 0 otherwise.
int QVGame_validate(const QVGame* game);

// ---- Building blocks for each release's check ----------------------------------

// A named range check of the record.
struct QVFieldCheck {
  const char* field;
  bool (*valid)(const QVGame* game);
};

// The field of the first check in the list that fails, or null.
const char* QVGame_findInvalidFieldIn(std::span<const QVFieldCheck> checks, const QVGame* game);
// The ranges every release's rules share, in an order where a check may
// rely on those before it. A release checks them first, then its own (its
// gimmicks, the gravity its curves reach, ...).
extern const std::span<const QVFieldCheck> QV_SHARED_FIELD_CHECKS;
// Release 0.45's randomizers and piece sets (release 0.41 keeps them), in
// an order where a check relies on those before it; after the shared ones.
extern const std::span<const QVFieldCheck> QV_RANDOMIZER_FIELD_CHECKS;
// Whether randomizerMemory[from .. to - 1] all hold piece kinds.
bool QVGame_areKindsValid(const QVGame* game, int from, int to);
bool QVGame_isGimmickValid(const QVGame* game);
