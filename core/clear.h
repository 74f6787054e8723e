// Line clears: gluing (squares or sticky joins), finding and emptying full
// rows, the fall of what is left above them, and the end of a piece's turn.
//
// A piece here is a set of blocks reached from one another by their join
// bits; a falling region is a 4-connected set of cells with one non-zero
// label in the label plane (label 0 rests). Row sets are bit r for row r.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "core/rules.h"

// The work of QV_STATE_CHECK once its countdown has run out, under release
// 0.45's rules or a release's table (its line scoring and clear-gravity
// set-ups).
QVRedraw QVGame_checkLines(QVGame* game);
QVRedraw QVGame_checkLinesWith(const QVRules* rules, QVGame* game);
// The check once gluing is done, shared by every release's form of it: the
// full rows among checkRows are scored and emptied and the clear gravity
// set up (the column set-up after a T-spin under square gluing), or, with
// none, the piece's turn ends.
QVRedraw QVGame_clearFullRows(const QVRules* rules, QVGame* game);
// One fall step of QV_STATE_CLEARING; back to QV_STATE_CHECK when nothing falls.
QVRedraw QVGame_collapseStep(QVGame* game);

// The collapse a check with full rows sets up, from the record as it is now.
QVCollapseKind QVGame_collapseKindFor(const QVGame* game);
// The collapseKind the rest of the record implies: the kind its check set up
// while a clear runs, naive when none does. Wrong only after a hold during
// a column clear (square gluing after a T-spin) has reset the T-spin flag.
QVCollapseKind QVGame_impliedCollapseKind(const QVGame* game);
// The two collapses, one step each (QVGame_collapseStep picks by collapseKind).
QVRedraw QVGame_collapseRowsStep(QVGame* game);
QVRedraw QVGame_collapseLabelsStep(QVGame* game);

// Gluing. Each returns the rows it touched.
uint32_t QVGame_formSquares(QVGame* game, bool mixed);
uint32_t QVGame_glueBlocks(QVGame* game, bool byColor);

// Empties the full rows; under square gluing pays the squares and turns
// every piece that loses a block grey first.
QVRedraw QVGame_removeRows(QVGame* game, uint32_t fullRows);
uint32_t QVGame_breakPiece(QVGame* game, int column, int row);

// Frames the column set-up adds before the first fall step, ahead of the
// clear delay.
inline constexpr int8_t QV_COLUMN_GRAVITY_DELAY = 5;

// Clear gravity set-ups over the label plane. QVGame_startClearGravity runs
// the one the game's clearGravity names, by the release's table (naive
// needs none: it only clears the timer).
void QVGame_startClearGravity(const QVRules* rules, QVGame* game);
void QVGame_startStickyGravity(QVGame* game, bool byColor);
void QVGame_startCascadeGravity(QVGame* game);
void QVGame_startColumnGravity(QVGame* game);

// Label plane helpers. label passed to QVGame_labelPiece must be non-zero.
void QVGame_labelPiece(QVGame* game, int column, int row, uint8_t label);
void QVGame_floodLabel(QVGame* game, int column, int row, uint8_t oldLabel, uint8_t newLabel);
void QVGame_relabel(QVGame* game, int column, int row, uint8_t newLabel);
void QVGame_groundRegions(QVGame* game);

// Statistics, Home Run Derby garbage and the next entry delay.
void QVGame_endPiece(QVGame* game);
// Vs. w/Items: cuts every piece into vertical strips.
void QVGame_applyItemAttack(QVGame* game);
