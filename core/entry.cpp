/*
 * Brings pieces into play, by deal or by hold, and sets a game back to its start. A new piece gets
 * its default place first; then the rotation system's entry offset and orientation are applied and
 * the walls and well height correct the result. Steps that differ between rule sets go through the
 * QVRules pointer, and the variants without one pass QV_RULES. A reset fills the queue through the
 * same new-piece path, so it needs the walls, well height and hold mode set beforehand.
 */
#include "core/entry.h"

#include <algorithm>

#include "core/rotation.h"
#include "core/rules045.h"

namespace {

// The queue moves up one slot and a piece is dealt at its end.
void advanceQueue(const QVRules* rules, QVGame* game) {
  std::copy(game->queue.begin() + 1, game->queue.end(), game->queue.begin());
  game->events |= QV_EVENT_NEW_PIECE;
  game->queue[QV_QUEUE_LENGTH - 1] = rules->randomizerDeal(game);
  game->pieces = static_cast<uint16_t>(game->pieces + 1);
}

}  // namespace

// With no piece in play, a hold works on slot 1, the piece due next, and leaves state and timer
// alone; the next plain call moves that slot to the front.
int QVGame_newPieceWith(const QVRules* rules, QVGame* game, bool useHold) {
  const bool active = game->state == QV_STATE_FALLING || game->state == QV_STATE_LANDED;
  const int h = (useHold && !active) ? 1 : 0;

  if (!useHold) {
    game->floorKicks = 0;
  } else if (game->state == QV_STATE_LANDED && game->lockdown == QV_LOCK_ENTRY_RESET) {
    // The incoming piece gets only the lock time that was left.
    game->lockDelay = static_cast<uint8_t>(game->timer);
  }
  game->x = 4;
  game->dropRows = 0;
  if (h == 0) {
    // Cleared only now because the lock delay above is taken from it.
    game->timer = 0;
    game->state = QV_STATE_FALLING;
  }
  game->lastRotation = 0;
  game->y = rules->pieceStartY(game);

  if (useHold) {
    uint8_t broughtIn;
    if (game->holdMode == QV_HOLD_TO_NEXT) {
      std::swap(game->queue[h], game->queue[h + 1]);
      broughtIn = game->queue[h];
    } else {
      broughtIn = static_cast<uint8_t>(game->holdPiece);  // -1 becomes the empty marker 0xFF
      game->holdPiece = game->queue[h];
      game->queue[h] = broughtIn;
    }
    game->holdUsed = 1;
    game->events |= QV_EVENT_HOLD;
    if (QVPiece_isPiece(broughtIn)) {
      rules->placeAtEntry(game);
      return 0;
    }
  }

  // Reached by a hold only when nothing was held: the advance shifts the empty marker out of slot
  // 0, or from slot 1 into slot 0, hence the check below.
  advanceQueue(rules, game);
  if (game->canRotate == 1) {
    if (QVPiece_isPiece(game->queue[0])) rules->placeAtEntry(game);
  } else {
    game->orientation = static_cast<uint8_t>((QVGame_random(game) >> 12) & 3);
  }
  return 0;
}

int QVGame_newPiece(QVGame* game, bool useHold) { return QVGame_newPieceWith(&QV_RULES, game, useHold); }

int32_t QVGame_pieceStartY(const QVGame* game) { return QVRow_toFixed(game->wellHeight - 2); }

bool QVGame_applyEntryOffset(QVGame* game) {
  if (!QVPiece_isPiece(game->queue[0])) return false;
  const uint8_t kind = game->queue[0] & 0xF;
  const QVRotationSystem& system = *QVGame_getRotationSystem(game);
  const uint8_t offset = system.entryOffset[kind];
  game->x = static_cast<int8_t>(game->x + QVNibble_low(offset));
  game->y = static_cast<int32_t>(static_cast<uint32_t>(game->y) + static_cast<uint32_t>(QVRow_toFixed(QVNibble_high(offset))));
  game->orientation = system.entryOrientation[kind];
  return true;
}

// Returns the highest block row, measured before the sideways shift, or -1 with nothing moved for
// an empty marker. With walls 1 and 11, a block in column 11 moves the piece one column left.
int QVGame_moveToEntry(QVGame* game) {
  if (!QVGame_applyEntryOffset(game)) return -1;

  QVBlocks blocks{};
  QVGame_getPieceBlocks(&blocks, game, game->queue[0], game->x, QVRow_of(game->y), game->orientation);
  int maxRow = 0;
  int maxCol = 0;
  int minCol = 11;
  for (const QVBlock& block : blocks) {
    if (block.cell == 0) continue;
    maxRow = std::max(maxRow, static_cast<int>(block.row));
    maxCol = std::max(maxCol, static_cast<int>(block.column));
    minCol = std::min(minCol, static_cast<int>(block.column));
  }
  if (minCol < game->leftWall) {
    game->x = static_cast<int8_t>(game->x + game->leftWall - minCol);
  } else if (maxCol >= game->rightWall) {
    game->x = static_cast<int8_t>(game->x + game->rightWall - maxCol - 1);
  }
  return maxRow;
}

void QVGame_placeAtEntry(QVGame* game) {
  const int maxRow = QVGame_moveToEntry(game);
  // With height 20 and a top block in row 21, y drops one row and one fixed-point unit; from a
  // whole row that puts the block in row 19.
  if (game->enterAbove == 0 && maxRow >= game->wellHeight) {
    // Lower the top block into the highest visible row, at the top of its row.
    game->y -= QVRow_toFixed(maxRow - game->wellHeight) + 1;
  }
}

void QVGame_resetWith(const QVRules* rules, QVGame* game) {
  for (auto& row : game->cells) row.fill(0);
  game->clearCounts.fill(0);
  if (game->holdMode == QV_HOLD_RANDOM) {
    rules->randomizerReset(game);
    game->holdPiece = rules->randomizerDeal(game);
  } else {
    game->holdPiece = -1;
  }
  rules->randomizerReset(game);
  // One deal short of the queue's length, so slot 0 still holds a leftover that the first real new
  // piece shifts out. These calls also change the state, timer and piece count, so those are set
  // afterwards.
  for (int i = 0; i < QV_QUEUE_LENGTH - 1; ++i) QVGame_newPieceWith(rules, game, false);

  game->timer = 1;
  game->clearedRows = 0;
  game->pieces = 0;
  game->state = QV_STATE_ENTRY;
  game->garbageSent = 0;
  game->frames = 0;
  game->activeFrames = 0;
  game->lines = 0;
  game->garbagePending = 0;
  game->score = 0;
  game->holdUsed = 0;
  game->backToBack = 0;
  game->orientation = 0;
  game->chainLines = 0;
  game->canRotate = 1;
  game->entryDelay = 0;
  game->holeChange = QV_HOLE_CHANGE_NORMAL;
  game->fromSavedState = 0;
  game->collapseKind = QV_COLLAPSE_NAIVE;  // a game quit during a clear may have left one
  const uint32_t width = static_cast<uint32_t>(game->rightWall - game->leftWall);
  // Walls 1 and 11 give columns 1 to 10; a zero width skips the modulo.
  game->holeColumn = static_cast<uint8_t>(game->leftWall + (width > 0 ? QVGame_random(game) % width : 0));
}

void QVGame_reset(QVGame* game) { QVGame_resetWith(&QV_RULES, game); }
