// The operations in which the releases' rules differ, as one constant table
// per release. Shared operations call the varying ones through it, so an
// older release reuses the shared code by passing its own table.
#pragma once

#include <cstdint>

#include "core/game.h"

struct QVRules {
  void (*placeAtEntry)(QVGame* game);
  void (*randomizerReset)(QVGame* game);
  uint8_t (*randomizerDeal)(QVGame* game);
};

// Release 0.45.
extern const QVRules QV_RULES;
