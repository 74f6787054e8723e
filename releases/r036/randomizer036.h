// Release 0.36's nine randomizers, each over its own kinds.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"

enum QVRandomizerMode036 : uint8_t {
  QV_RAND_036_BAG_7 = 0,
  QV_RAND_036_BAG_14 = 1,
  QV_RAND_036_MOVE_TO_BACK = 2,
  QV_RAND_036_HISTORY_6_ROLLS = 3,
  QV_RAND_036_MEMORYLESS = 4,
  QV_RAND_036_SZSZ = 5,
  QV_RAND_036_BAG_6 = 6,
  QV_RAND_036_BAG_10 = 7,
  QV_RAND_036_MEMORYLESS_10 = 8,
};
// The modes the options offer; a replay's byte above them is a mode too,
// dealt as Memoryless.
inline constexpr uint8_t QV_RANDOMIZER_COUNT_036 = 9;
inline constexpr int QV_RANDOMIZER_MEMORY_036 = 14;  // bytes of memory a snapshot keeps

// The bags' contents, each ended by a negative byte: 7, 14, 6 and 10 pieces.
inline constexpr int QV_BAG_LIST_LENGTH_036 = QV_RANDOMIZER_MEMORY_036 + 1;
using QVBagList036 = std::array<int8_t, QV_BAG_LIST_LENGTH_036>;
extern const std::array<QVBagList036, 4> QV_BAG_LISTS_036;

// Move to Back keeps the seven tetrominoes in positions 0..6; History 6
// Rolls keeps its first-piece flag in position 2 and the last four pieces,
// oldest first, in positions 3..6.
inline constexpr int QV_TETROMINO_COUNT_036 = 7;
inline constexpr int QV_FIRST_PIECE_FLAG_036 = 2;

// The bag list of a bag mode, or null for the other modes.
const QVBagList036* QVRandomizer_bagList036(uint8_t mode);
// The shared record's piece set that names the kinds a mode deals (the
// garbage levels count locks for the sets without I).
uint8_t QVRandomizer_pieceSet036(uint8_t mode);

// The reset also sets the record's piece set for the mode.
void QVRandomizer_reset036(QVGame* game);
uint8_t QVRandomizer_deal036(QVGame* game);
