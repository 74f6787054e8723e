// Release 0.41's forms of the entry placement and of the step's work in
// the entry state and for the falling piece.
#pragma once

#include "core/game.h"
#include "core/rules.h"
#include "core/step.h"

// As release 0.45's, but a piece lowered under the ceiling keeps its top
// block in the first row above it, one unit of 1/65536 row into its row.
void QVGame_placeAtEntry041(QVGame* game);
// Release 0.45's entry state, then block out: a piece that enters onto the
// stack ends the game without being written.
QVRedraw QVGame_stepEntry041(const QVRules* rules, QVGame* game);
// No first-step rule (turns try their whole list; no block out here); the
// lock delay and the landing row follow only a move that succeeded.
QVRedraw QVGame_stepActive041(QVGame* game, const QVMove* move, bool firstStep);
// The same with another release's quarter turn.
QVRedraw QVGame_stepActiveBy041(QVGame* game, const QVMove* move, QVTurn turn);
