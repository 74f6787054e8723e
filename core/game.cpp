/*
 * Draws a game's random numbers, turns a piece byte and a position into the cells it would cover,
 * and tells whether a cell blocks movement. The queries read the record without changing it; only
 * the generator writes, by advancing the seed.
 */
#include "core/game.h"

#include <bit>

#include "core/pieces.h"
#include "core/rotation.h"

bool QVGame::operator==(const QVGame&) const = default;

// The multiplier is 1 modulo 4 and the increment odd, so the seed visits all 2^32 values before
// repeating. Dropping the low 17 bits, which cycle fastest, leaves 0 to 32767.
uint32_t QVGame_random(QVGame* game) {
  game->seed = game->seed * 2147001325u + 715136305u;
  return game->seed >> 17;
}

void QVGame_getPieceBlocks(QVBlocks* out, const QVGame* game, uint8_t piece, int x, int boxRow, int orientation) {
  const int kind = piece & 0xF;
  if (!QVPiece_isPiece(piece)) {
    // Not a piece (the hold box's empty marker): no blocks at all.
    for (QVBlock& block : *out) block.cell = 0;
    return;
  }
  if (orientation > 3 || orientation < 0) {
    // Previews show the piece as it enters, relative to the I piece.
    const QVRotationSystem& system = *QVGame_getRotationSystem(game);
    const uint8_t own = system.entryOffset[kind];
    const uint8_t base = system.entryOffset[QV_PIECE_I];
    x += QVNibble_low(own) - QVNibble_low(base);
    boxRow += QVNibble_high(own) - QVNibble_high(base);
    orientation = system.entryOrientation[kind];
  }
  orientation &= 3;
  const uint8_t color = QV_PIECE_COLORS[kind];
  for (int i = 0; i < 4; ++i) {
    QVBlock& block = (*out)[i];
    const uint8_t joins = QV_BLOCK_CONNECTIONS[kind][i];
    if (joins == QV_NO_BLOCK) {
      block.cell = 0;
      continue;
    }
    block.column = static_cast<int8_t>(x + QV_BLOCK_X[kind][orientation][i]);
    block.row = static_cast<int8_t>(boxRow + QV_BLOCK_Y[kind][orientation][i]);
    // A T's first block joins right (2); in orientation 1 the mask turns to 4, down, since the
    // block then stands above the centre.
    block.cell = static_cast<uint8_t>(color | QVConnect_rotate(joins, orientation));
  }
}

int QVGame_isOccupied(const QVGame* game, int column, int row) {
  if (column < game->leftWall || column >= game->rightWall || row < 0) return 1;
  // Above the stored rows the well is open, but only between the walls tested first.
  if (row >= QV_WELL_ROWS) return 0;
  // rightWall may exceed the plane in a record that failed validation.
  if (column >= QV_WELL_COLUMNS) return 1;
  return game->cells[row][column] > 1 ? 1 : 0;
}

int QVBits_countTrailingZeros(uint32_t value) { return std::countr_zero(value); }

int QVBits_countOnes(uint32_t value) { return std::popcount(value); }
