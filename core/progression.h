// What frames the rules step: a game's start conditions, and the per-step
// progression of rhythm, speed, garbage levels and the Vs. w/Items effects.
#pragma once

#include <cstdint>

#include "core/game.h"

void QVGame_applyStartConditions(QVGame* game);
void QVGame_fillZigzag(QVGame* game, int rows);
// dasDelay: the player's auto-repeat delay, which the speed curves may cap.
// Returns QV_REDRAW_ROWS when the item attack struck, else 0.
QVRedraw QVGame_updateProgression(QVGame* game, uint8_t* dasDelay);
