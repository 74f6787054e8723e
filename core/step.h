// The per-step operations of the falling piece.
#pragma once

#include "core/game.h"

// After a move, rotation or floor kick of a resting piece: reloads the lock
// timer as the lockdown mode allows, or sends the piece back to falling when
// it no longer rests. Does nothing unless the piece is in QV_STATE_LANDED.
void QVGame_updateLockDelay(QVGame* game, bool floorKick);
