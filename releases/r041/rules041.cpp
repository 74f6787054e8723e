#include "releases/r041/rules041.h"

#include <array>

#include "core/randomizer.h"
#include "core/validate.h"
#include "releases/r041/score041.h"
#include "releases/r041/speed041.h"
#include "releases/r041/step041.h"

const QVRules QV_RULES_041 = {
    QVGame_placeAtEntry041,
    QVRandomizer_reset,
    QVRandomizer_deal,
    QVGame_stepEntry041,
    QVGame_stepActive041,
    QVScore_addLineClear041,
    QVGame_startStickyGravity041,
    QVGame_startCascadeGravity041,
    QVSpeed_start041,
    QVSpeed_updateForPiece041,
};

namespace {

constexpr std::array QV_CHECKS_041 = std::to_array<QVFieldCheck>({
    {"gimmick", QVGame_isGimmickValid},
    {"gravity", [](const QVGame* g) { return g->gravity >= 0 && g->gravity <= QV_GRAVITY_MAX_041; }},
    {"floorKickLimit",
     [](const QVGame* g) {
       return g->floorKickLimit <= QV_FLOOR_KICKS_MAX_041 || g->floorKickLimit == QV_FLOOR_KICKS_UNLIMITED_041;
     }},
    // These levels start at -1 (Master, Death) or 0 and only rise.
    {"level", [](const QVGame* g) { return !QVSpeed_isRowCurve041(g->speedCurve) || g->level >= -1; }},
});

}  // namespace

const char* QVGame_findInvalidField041(const QVGame* game) {
  const char* field = QVGame_findInvalidFieldIn(QV_SHARED_FIELD_CHECKS, game);
  return field ? field : QVGame_findInvalidFieldIn(QV_CHECKS_041, game);
}
