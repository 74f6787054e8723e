#include "core/validate.h"

#include <array>
#include <cstdint>

#include "core/pieces.h"

namespace {

// Integer rows a falling piece's box can reach in play: below the floor by
// a kick at most; above the ceiling, Tengen and Climbing turns climb until
// a block's row no longer fits its signed byte. Far outside that, the
// landing scans would run for thousands of rows.
constexpr int QV_MIN_BOX_ROW = -4;
constexpr int QV_MAX_BOX_ROW = INT8_MAX;

// A chain clears at most one row of the plane for each row it has: no cell
// enters the well until the piece's turn ends, and each line takes a row's
// width of them. A stored count must leave the rest of a chain room in its
// signed byte (a game never stores more than the plane's rows).
constexpr int QV_MAX_CHAIN_LINES = INT8_MAX - QV_WELL_ROWS;


int pieceSetSize(const QVGame* game) { return QV_PIECE_SETS[game->pieceSet].size; }

bool isBag(const QVGame* game) {
  return game->randomizer == QV_RAND_BAG || game->randomizer == QV_RAND_BAG_PLUS_ONE ||
         game->randomizer == QV_RAND_DOUBLE_BAG;
}

bool randomizerValid(const QVGame* game) {
  if (game->randomizer >= QV_RANDOMIZER_COUNT) return false;
  return pieceSetSize(game) > 1 || game->randomizer == QV_RAND_MEMORYLESS;
}

bool bagCountValid(const QVGame* game) {
  if (!isBag(game)) return true;
  const int size = pieceSetSize(game);
  const int capacity = game->randomizer == QV_RAND_BAG ? size
                       : game->randomizer == QV_RAND_BAG_PLUS_ONE ? size + 1
                                                                  : 2 * size;
  return game->bagCount <= capacity;
}

bool randomizerMemoryValid(const QVGame* game) {
  const int size = pieceSetSize(game);
  if (isBag(game)) return QVGame_areKindsValid(game, 0, game->bagCount);
  switch (game->randomizer) {
    case QV_RAND_STRICT_HISTORY:
      return QVGame_areKindsValid(game, 0, size);
    case QV_RAND_HISTORY_6_ROLLS:
      return QVGame_areKindsValid(game, size / 2, size);
    default:
      return true;
  }
}

bool queueValid(const QVGame* game) {
  for (int i = 0; i < QV_QUEUE_LENGTH; ++i) {
    const uint8_t piece = game->queue[i];
    if (piece < QV_PIECE_KINDS) continue;
    // The hold box's empty marker waits in slot 0 only while no piece falls.
    const bool waiting = game->state != QV_STATE_FALLING && game->state != QV_STATE_LANDED;
    if (!(i == 0 && piece == QV_EMPTY_PIECE && waiting)) return false;
  }
  return true;
}

bool wallsValid(const QVGame* game) {
  const int width = game->rightWall - game->leftWall;
  return width >= 4 && width <= QV_WELL_COLUMNS && game->rightWall <= QV_WELL_COLUMNS;
}

bool levelValid(const QVGame* game) {
  // The rhythm curves divide by the tempo kept in the level.
  const bool rhythm = game->speedCurve == QV_CURVE_RHYTHM_0G || game->speedCurve == QV_CURVE_RHYTHM_20G;
  return !rhythm || game->level > 0;
}

// In order: a check may rely on the fields checked before it (the walls).
constexpr std::array QV_SHARED_CHECKS = std::to_array<QVFieldCheck>({
    {"state", [](const QVGame* g) { return g->state < QV_STATE_COUNT; }},
    {"rotationSystem", [](const QVGame* g) { return g->rotationSystem < QV_ROTS_COUNT; }},
    {"speedCurve", [](const QVGame* g) { return g->speedCurve < QV_CURVE_COUNT; }},
    {"level", levelValid},
    {"lockdown", [](const QVGame* g) { return g->lockdown < QV_LOCKDOWN_COUNT; }},
    {"garbage", [](const QVGame* g) { return g->garbage < QV_GARBAGE_COUNT; }},
    {"tspinMode", [](const QVGame* g) { return g->tspinMode < QV_TSPIN_COUNT; }},
    {"clearGravity", [](const QVGame* g) { return g->clearGravity < QV_CLEAR_GRAVITY_COUNT; }},
    {"gluing", [](const QVGame* g) { return g->gluing < QV_GLUING_COUNT; }},
    {"lineScoring", [](const QVGame* g) { return g->lineScoring < QV_LINE_SCORING_COUNT; }},
    {"dropScoring", [](const QVGame* g) { return g->dropScoring < QV_DROP_SCORING_COUNT; }},
    {"holdMode", [](const QVGame* g) { return g->holdMode < QV_HOLD_MODE_COUNT; }},
    {"collapseKind", [](const QVGame* g) { return g->collapseKind <= QV_COLLAPSE_LABELS; }},
    {"leftWall, rightWall", wallsValid},
    {"wellHeight", [](const QVGame* g) { return g->wellHeight >= 8 && g->wellHeight <= 20; }},
    {"holeColumn", [](const QVGame* g) { return g->holeColumn >= g->leftWall && g->holeColumn < g->rightWall; }},
    {"queue", queueValid},
    {"holdPiece", [](const QVGame* g) { return g->holdPiece >= -1 && g->holdPiece < QV_PIECE_KINDS; }},
    {"orientation", [](const QVGame* g) { return g->orientation <= 3; }},
    {"y", [](const QVGame* g) { return QVRow_of(g->y) >= QV_MIN_BOX_ROW && QVRow_of(g->y) <= QV_MAX_BOX_ROW; }},
    {"lastRotation", [](const QVGame* g) { return g->lastRotation <= 2; }},
    {"chainLines", [](const QVGame* g) { return g->chainLines >= 0 && g->chainLines <= QV_MAX_CHAIN_LINES; }},
});

// Release 0.45's randomizers over its piece sets, in this order.
constexpr std::array QV_RANDOMIZER_CHECKS = std::to_array<QVFieldCheck>({
    {"pieceSet", [](const QVGame* g) { return g->pieceSet < QV_PIECE_SET_COUNT; }},
    {"randomizer", randomizerValid},
    {"bagCount", bagCountValid},
    {"randomizerMemory", randomizerMemoryValid},
});

// Release 0.45's own ranges.
constexpr std::array QV_CHECKS_045 = std::to_array<QVFieldCheck>({
    {"gimmick", QVGame_isGimmickValid},
    // No curve falls faster than a hard drop's 24 rows, and none rises.
    {"gravity", [](const QVGame* g) { return g->gravity >= 0 && g->gravity <= QV_WELL_ROWS * QV_ROW_UNIT; }},
});

}  // namespace

const std::span<const QVFieldCheck> QV_SHARED_FIELD_CHECKS = QV_SHARED_CHECKS;
const std::span<const QVFieldCheck> QV_RANDOMIZER_FIELD_CHECKS = QV_RANDOMIZER_CHECKS;

bool QVGame_areKindsValid(const QVGame* game, int from, int to) {
  for (int i = from; i < to; ++i) {
    if (game->randomizerMemory[i] >= QV_PIECE_KINDS) return false;
  }
  return true;
}

bool QVGame_isGimmickValid(const QVGame* game) { return game->gimmick < QV_GIMMICK_COUNT; }

const char* QVGame_findInvalidFieldIn(std::span<const QVFieldCheck> checks, const QVGame* game) {
  for (const QVFieldCheck& check : checks) {
    if (!check.valid(game)) return check.field;
  }
  return nullptr;
}

const char* QVGame_findInvalidField(const QVGame* game) {
  const char* field = QVGame_findInvalidFieldIn(QV_SHARED_CHECKS, game);
  if (!field) field = QVGame_findInvalidFieldIn(QV_RANDOMIZER_CHECKS, game);
  return field ? field : QVGame_findInvalidFieldIn(QV_CHECKS_045, game);
}

int QVGame_validate(const QVGame* game) { return QVGame_findInvalidField(game) == nullptr ? 1 : 0; }
