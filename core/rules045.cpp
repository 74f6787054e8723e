/*
 * Builds release 0.45's rules table by pointing its entries at the shared operations, with a thin
 * adapter where the table passes an argument the operation does not take.
 */
#include "core/rules045.h"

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

// The extern declaration in rules045.h gives this const table external linkage. An entry left out
// here would still compile, as a null pointer.
const QVRules QV_RULES = {
    .pieceStartY = QVGame_pieceStartY,
    .placeAtEntry = QVGame_placeAtEntry,
    .randomizerReset = QVRandomizer_reset,
    .randomizerDeal = QVRandomizer_deal,
    .stepEntry = QVGame_stepEntry,
    .stepActive = QVGame_stepActive,
    .stepCheck = QVGame_stepCheck,
    .addLineClear = QVScore_addLineClear,
    .startStickyGravity = QVGame_startStickyGravity,
    .startCascadeGravity = QVGame_startCascadeGravity,
    .applyStartConditions = QVGame_prepareStart,
    .speedStart = QVSpeed_start,
    .speedUpdateForPiece = QVSpeed_updateForPieceOf045,
    .speedUpdateRhythm = QVSpeed_updateRhythm,
};
