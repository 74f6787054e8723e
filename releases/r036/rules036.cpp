#include "releases/r036/rules036.h"

#include "core/validate.h"
#include "releases/r036/randomizer036.h"
#include "releases/r036/rotation036.h"
#include "releases/r036/speed036.h"
#include "releases/r036/step036.h"
#include "releases/r041/rules041.h"
#include "releases/r041/score041.h"
#include "releases/r041/speed041.h"
#include "releases/r041/step041.h"

// Release 0.41's operations where it keeps them; the others are its own.
const QVRules QV_RULES_036 = {
    .pieceStartY = QVGame_pieceStartY036,
    .placeAtEntry = QVGame_placeAtEntry036,
    .randomizerReset = QVRandomizer_reset036,
    .randomizerDeal = QVRandomizer_deal036,
    .stepEntry = QVGame_stepEntry041,
    .stepActive = QVGame_stepActive036,
    .stepCheck = QVGame_stepCheck036,
    .addLineClear = QVScore_addLineClear041,
    .startStickyGravity = QVGame_startStickyGravity041,
    .startCascadeGravity = QVGame_startCascadeGravity041,
    .applyStartConditions = QVGame_applyStartConditions036,
    .speedStart = QVSpeed_start041,
    .speedUpdateForPiece = QVSpeed_updateForPiece036,
    .speedUpdateRhythm = QVSpeed_updateRhythm036,
};

uint8_t QVGimmick_from036(uint8_t stored) { return stored < QV_GIMMICKS_036.size() ? QV_GIMMICKS_036[stored] : stored; }

uint8_t QVGimmick_to036(uint8_t gimmick) {
  for (uint8_t stored = 0; stored < QV_GIMMICKS_036.size(); ++stored) {
    if (QV_GIMMICKS_036[stored] == gimmick) return stored;
  }
  return gimmick;
}

namespace {

int bagLength(const QVBagList036& list) {
  int length = 0;
  while (length < QV_RANDOMIZER_MEMORY_036 && list[length] >= 0) ++length;
  return length;
}

bool bagCountValid(const QVGame* game) {
  const QVBagList036* list = QVRandomizer_bagList036(game->randomizer);
  return !list || game->bagCount <= bagLength(*list);
}

// Only the places the mode deals from or compares with; the flag of
// History 6 Rolls may hold any byte.
bool randomizerMemoryValid(const QVGame* game) {
  if (QVRandomizer_bagList036(game->randomizer)) return QVGame_areKindsValid(game, 0, game->bagCount);
  switch (game->randomizer) {
    case QV_RAND_036_MOVE_TO_BACK:
      return QVGame_areKindsValid(game, 0, QV_TETROMINO_COUNT_036);
    case QV_RAND_036_HISTORY_6_ROLLS:
      return QVGame_areKindsValid(game, QV_FIRST_PIECE_FLAG_036 + 1, QV_TETROMINO_COUNT_036);
    default:
      return true;
  }
}

bool gimmickValid(const QVGame* game) { return QVGimmick_to036(game->gimmick) < QV_GIMMICK_COUNT_036; }

// In order: the memory's checks rely on the piece set's. Every randomizer
// byte is a mode: one above the last deals as Memoryless.
constexpr std::array QV_CHECKS_036 = std::to_array<QVFieldCheck>({
    {"rotationSystem", [](const QVGame* g) { return g->rotationSystem < QV_ROTS_COUNT_036; }},
    {"gimmick", gimmickValid},
    {"garbage", [](const QVGame* g) { return g->garbage <= QV_GARBAGE_DRILL; }},
    {"squares", [](const QVGame* g) { return g->gluing == QV_GLUE_OFF || g->gluing == QV_GLUE_SQUARE; }},
    {"deepDrop", [](const QVGame* g) { return g->deepDrop == 0; }},
    {"pieceSet", [](const QVGame* g) { return g->pieceSet == QVRandomizer_pieceSet036(g->randomizer); }},
    {"bagCount", bagCountValid},
    {"randomizerMemory", randomizerMemoryValid},
});

}  // namespace

const char* QVGame_findInvalidField036(const QVGame* game) {
  // Its own first, so that a field is named as release 0.36 stores it.
  const char* field = QVGame_findInvalidFieldIn(QV_CHECKS_036, game);
  if (!field) field = QVGame_findInvalidFieldIn(QV_SHARED_FIELD_CHECKS, game);
  // Release 0.41's curves, floor kicks and levels are release 0.36's.
  return field ? field : QVGame_findInvalidFieldIn(QV_RULE_FIELD_CHECKS_041, game);
}

void QVGame_setRandomizer036(QVGame* game, uint8_t mode) {
  game->randomizer = mode;
  game->pieceSet = QVRandomizer_pieceSet036(mode);
}

void QVGame_setSquares036(QVGame* game, uint32_t squares) {
  constexpr uint8_t QV_NO_GLUING_036 = QV_GLUING_COUNT;
  game->gluing = squares == 0 ? uint8_t{QV_GLUE_OFF} : squares == 1 ? uint8_t{QV_GLUE_SQUARE} : QV_NO_GLUING_036;
  game->deepDrop = 0;
}

uint32_t QVGame_squares036(const QVGame* game) { return game->gluing == QV_GLUE_SQUARE ? 1 : 0; }
