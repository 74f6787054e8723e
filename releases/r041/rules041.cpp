#include "releases/r041/rules041.h"

#include <array>

#include "core/entry.h"
#include "core/progression.h"
#include "core/randomizer.h"
#include "core/speed.h"
#include "core/step.h"
#include "core/validate.h"
#include "releases/r041/score041.h"
#include "releases/r041/speed041.h"
#include "releases/r041/step041.h"

// An operation without a release number in its name is release 0.45's.
const QVRules QV_RULES_041 = {
    .pieceStartY = QVGame_pieceStartY,
    .placeAtEntry = QVGame_placeAtEntry041,
    .randomizerReset = QVRandomizer_reset,
    .randomizerDeal = QVRandomizer_deal,
    .stepEntry = QVGame_stepEntry041,
    .stepActive = QVGame_stepActive041,
    .stepCheck = QVGame_stepCheck,
    .addLineClear = QVScore_addLineClear041,
    .startStickyGravity = QVGame_startStickyGravity041,
    .startCascadeGravity = QVGame_startCascadeGravity041,
    .applyStartConditions = QVGame_prepareStart,
    .speedStart = QVSpeed_start041,
    .speedUpdateForPiece = QVSpeed_updateForPiece041,
    .speedUpdateRhythm = QVSpeed_updateRhythm,
};

namespace {

// The step keeps a falling or resting piece's landing row from step to
// step and searches again only after a turn or a shift, so a stored row
// must be the one the piece's place gives: one below it would let the piece
// fall into the stack or through the floor.
bool landingRowHolds(const QVGame* game) {
  if (game->state != QV_STATE_FALLING && game->state != QV_STATE_LANDED) return true;
  QVGame searched = *game;
  QVGame_updateLandingRow(&searched);
  return searched.landingRow == game->landingRow;
}

constexpr std::array QV_GIMMICK_CHECKS_041 = std::to_array<QVFieldCheck>({
    {"gimmick", QVGame_isGimmickValid},
});

constexpr std::array QV_RULE_CHECKS_041 = std::to_array<QVFieldCheck>({
    {"gravity", [](const QVGame* g) { return g->gravity >= 0 && g->gravity <= QV_GRAVITY_MAX_041; }},
    {"floorKickLimit",
     [](const QVGame* g) {
       return g->floorKickLimit <= QV_FLOOR_KICKS_MAX_041 || g->floorKickLimit == QV_FLOOR_KICKS_UNLIMITED_041;
     }},
    // These levels start at -1 (Master, Death) or 0 and only rise.
    {"level", [](const QVGame* g) { return !QVSpeed_isRowCurve041(g->speedCurve) || g->level >= -1; }},
    // Last: the search takes the piece, its place and the well as checked.
    {"landingRow", landingRowHolds},
});

}  // namespace

const std::span<const QVFieldCheck> QV_RULE_FIELD_CHECKS_041 = QV_RULE_CHECKS_041;

const char* QVGame_findInvalidField041(const QVGame* game) {
  const char* field = QVGame_findInvalidFieldIn(QV_SHARED_FIELD_CHECKS, game);
  if (!field) field = QVGame_findInvalidFieldIn(QV_RANDOMIZER_FIELD_CHECKS, game);
  if (!field) field = QVGame_findInvalidFieldIn(QV_GIMMICK_CHECKS_041, game);
  return field ? field : QVGame_findInvalidFieldIn(QV_RULE_CHECKS_041, game);
}
