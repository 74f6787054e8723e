/*
 * Fills the table of release 0.45's operations that shared code calls through, with an adapter for
 * the one that takes fewer arguments.
 */
#include "core/rules.h"

#include "core/clear.h"
#include "core/entry.h"
#include "core/progression.h"
#include "core/randomizer.h"
#include "core/score.h"
#include "core/speed.h"
#include "core/step.h"

namespace {

// Release 0.45's speed curves take no key presses.
void QVSpeed_updateForPieceOf045(QVGame* game, uint8_t* dasDelay, uint32_t) { QVSpeed_updateForPiece(game, dasDelay); }

}  // namespace

// Entries go by position and must keep QVRules' order: stepEntry and stepCheck share a type, so
// the compiler would accept them swapped.
const QVRules QV_RULES = {
    QVGame_pieceStartY,
    QVGame_placeAtEntry,
    QVRandomizer_reset,
    QVRandomizer_deal,
    QVGame_stepEntry,
    QVGame_stepActive,
    QVGame_stepCheck,
    QVScore_addLineClear,
    QVGame_startStickyGravity,
    QVGame_startCascadeGravity,
    QVGame_prepareStart,
    QVSpeed_start,
    QVSpeed_updateForPieceOf045,
    QVSpeed_updateRhythm,
};
