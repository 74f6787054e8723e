// Bringing pieces into play: the queue, hold, entry placement, new game.
#pragma once

#include "core/game.h"
#include "core/rules.h"

// useHold false: the next piece enters; true: the hold exchange. Returns 0.
int QVGame_newPiece(QVGame* game, bool useHold);
// Release 0.45's start row: wellHeight - 2, whole.
int32_t QVGame_pieceStartY(const QVGame* game);
void QVGame_placeAtEntry(QVGame* game);
// The first step of every release's entry placement: the rotation system's
// entry offset and orientation of the kind in queue[0]. False, with nothing
// moved, when queue[0] is no piece.
bool QVGame_applyEntryOffset(QVGame* game);
// The entry placement's first steps, shared by every release's form of it:
// the rotation system's entry offset and orientation, then the walls.
// Returns the highest row a block of the piece then lies in (at least 0),
// for the ceiling adjustment; -1, with nothing moved, when queue[0] is no
// piece.
int QVGame_moveToEntry(QVGame* game);
void QVGame_reset(QVGame* game);

// The same operations under another release's rules.
int QVGame_newPieceWith(const QVRules* rules, QVGame* game, bool useHold);
void QVGame_resetWith(const QVRules* rules, QVGame* game);
