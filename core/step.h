// The per-step state machine of the falling piece, and the building blocks
// each release's form of the step is made of.
#pragma once

#include "core/game.h"
#include "core/rules.h"

// After a move, rotation or floor kick of a resting piece: reloads the lock
// timer as the lockdown mode allows, or sends the piece back to falling when
// it no longer rests. Does nothing unless the piece is in QV_STATE_LANDED.
void QVGame_updateLockDelay(QVGame* game, bool floorKick);

// One step (1/60 s) of the game for one move command under release 0.45's
// rules. Returns the rows and panels to redraw.
QVRedraw QVGame_advanceFrame(QVGame* game, const QVMove* move);
// The same step under a release's rules: the hold request, then the state's
// work (entry and falling piece by the table, the line check and collapse
// shared), then the frame count.
QVRedraw QVGame_advanceFrameWith(const QVRules* rules, QVGame* game, const QVMove* move);
// Writes the falling piece into the well after its T-spin test; returns the
// rows 0..23 that received a block.
QVRedraw QVGame_lockPiece(QVGame* game);

// ---- Building blocks ---------------------------------------------------------

// The countdown of the entry delay and the clearing states: true while the
// delay still runs this step. Delays 0 and 1 both act on the first step.
bool QVGame_countdownRunning(QVGame* game);
// One row of garbage rises from the floor with its hole.
QVRedraw QVGame_riseGarbageRow(QVGame* game);
// Release 0.45's QV_STATE_ENTRY: garbage rows rise first, then the entry
// delay runs out and the next piece enters.
QVRedraw QVGame_stepEntry(const QVRules* rules, QVGame* game);

// Release 0.45's QV_STATE_CHECK: the countdown (squares just formed wait
// for it), then the line check.
QVRedraw QVGame_stepCheck(const QVRules* rules, QVGame* game);

// Counts a step spent falling or resting (activeFrames, wrapping).
inline void QVGame_countActiveFrame(QVGame* game) {
  game->activeFrames = static_cast<int32_t>(static_cast<uint32_t>(game->activeFrames) + 1u);
}

// One quarter turn of a release's rotation (clockwise or not) on the
// piece's first step or a later one; 1 when the piece turned.
using QVTurn = int (*)(QVGame* game, bool clockwise, bool firstStep);
// The move's quarter turns one by one until one fails, each by `turn`,
// marking lastRotation (1 in place, 2 kicked). Nothing unless the piece may
// rotate. Returns whether a turn succeeded.
bool QVGame_turnByMove(QVGame* game, const QVMove* move, bool firstStep, QVTurn turn);
// The move's shift column by column; a blocked column is skipped. Returns
// whether the piece moved.
bool QVGame_shiftByMove(QVGame* game, const QVMove* move);
// Gravity and drop towards the landing row: the fall, touch-down, lock
// delay and lock (lock out included). Sets checkRows to its redraw bits.
QVRedraw QVGame_fall(QVGame* game, const QVMove* move);
// Release 0.45's work for the falling piece: turns (one test on the first
// step), block out on the first step, shifts, landing row, lock delay, fall.
QVRedraw QVGame_stepActive(QVGame* game, const QVMove* move, bool firstStep);
