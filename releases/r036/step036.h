// Release 0.36's forms of the entry and of the step's work for the falling
// piece and in the check state.
#pragma once

#include "core/game.h"
#include "core/rules.h"

// Pieces start at wellHeight - 2 rows when they enter above the ceiling,
// else at box row wellHeight - 4 and a half, which puts the blocks of box
// rows 2 and 3 in the well's top two rows.
int32_t QVGame_pieceStartY036(const QVGame* game);
// The kind's entry offset and orientation, nothing else: no wall and no
// ceiling adjustment.
void QVGame_placeAtEntry036(QVGame* game);
// Release 0.41's work for the falling piece with release 0.36's turns.
QVRedraw QVGame_stepActive036(QVGame* game, const QVMove* move, bool firstStep);
// The check runs on the first step in the state: squares form (with no
// event and no wait) and the full rows are cleared in the same step.
QVRedraw QVGame_stepCheck036(const QVRules* rules, QVGame* game);
