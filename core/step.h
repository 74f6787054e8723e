// The per-step operations of the falling piece.
#pragma once

#include "core/game.h"

// After a move, rotation or floor kick of a resting piece: reloads the lock
// timer as the lockdown mode allows, or sends the piece back to falling when
// it no longer rests. Does nothing unless the piece is in QV_STATE_LANDED.
void QVGame_updateLockDelay(QVGame* game, bool floorKick);

// One step (1/60 s) of the game for one move command. Returns the rows and
// panels to redraw.
QVRedraw QVGame_advanceFrame(QVGame* game, const QVMove* move);
// Writes the falling piece into the well after its T-spin test; returns the
// rows 0..23 that received a block.
QVRedraw QVGame_lockPiece(QVGame* game);
