// Whether a game record is safe to run: every field that indexes a table,
// bounds a loop or divides is in range. Replays are refused when it fails.
#pragma once

#include "core/game.h"

// The name of the first field found out of range ("rightWall", "bagCount"),
// or null when the rules can run the record.
const char* QVGame_findInvalidField(const QVGame* game);
// Returns 1 when the rules can run the record, 0 otherwise.
int QVGame_validate(const QVGame* game);
