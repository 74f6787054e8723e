// Speed curves: gravity and delays by level, sections, and the rhythm curves.
#pragma once

#include <cstdint>

#include "core/game.h"

// The runner's auto-repeat delay is the one field of the control state the
// speed curves touch (they cap it); the engine takes it by pointer so it
// does not depend on the runner. A null pointer means no cap is applied.
void QVSpeed_start(QVGame* game);
void QVSpeed_updateForPiece(QVGame* game, uint8_t* dasDelay);
void QVSpeed_updateRhythm(QVGame* game);
int QVSpeed_advanceByPiece(QVGame* game);
int QVSpeed_advanceByLines(QVGame* game, int lines);
void QVSpeed_applyLevel(QVGame* game, uint8_t* dasDelay);
