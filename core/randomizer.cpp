/*
 * Deals piece kinds from the game's piece set by the game's randomizer mode. One memory array
 * serves as the bag, the strict history or the six-roll history, so a reset has to come before the
 * first deal and after any change of mode or set. The number and order of random draws per deal
 * are part of the result, since each draw moves the game's seed.
 */
#include "core/randomizer.h"

#include "core/pieces.h"

namespace {

// The modulo keeps an out-of-range set number inside the table.
const QVPieceList& pieceList(const QVGame* game) { return QV_PIECE_SETS[game->pieceSet % QV_PIECE_SET_COUNT]; }

uint8_t dealFromBag(QVGame* game, const QVPieceList& list) {
  const int size = list.size;
  auto& memory = game->randomizerMemory;
  if (game->bagCount == 0) {
    // Two copies are written in every mode; the bag count set below decides how many entries are
    // in play.
    for (int i = 0; i < size; ++i) {
      memory[i] = list.kinds[i];
      memory[size + i] = list.kinds[i];
    }
    switch (game->randomizer) {
      case QV_RAND_DOUBLE_BAG:
        game->bagCount = static_cast<uint8_t>(2 * size);
        break;
      case QV_RAND_BAG_PLUS_ONE:
        // The extra piece replaces the first entry of the second copy. It costs a draw before the
        // one that picks the piece.
        memory[size] = list.kinds[QVGame_random(game) % size];
        game->bagCount = static_cast<uint8_t>(size + 1);
        break;
      default:
        game->bagCount = static_cast<uint8_t>(size);
        break;
    }
  }
  return QVRandomizer_drawFromBag(game);
}

bool inHistory(const QVGame* game, int size, uint8_t piece) {
  // The history is the upper part of the memory: entries 3 to 6 for seven kinds, entry 1 for two.
  for (int i = size / 2; i < size; ++i) {
    if (game->randomizerMemory[i] == piece) return true;
  }
  return false;
}

uint8_t dealHistory6Rolls(QVGame* game, const QVPieceList& list) {
  uint32_t r1 = 0;
  // The rolls are drawn before the first deal is told apart, so that deal uses two draws like the
  // others.
  const uint32_t c = QVRandomizer_drawRolls(game, &r1);
  uint8_t piece;
  // Entry 0 lies below the history and marks whether the first piece has been dealt. That piece
  // comes from the front half of the list, the first four of seven kinds.
  if (game->randomizerMemory[0] == 0) {
    game->randomizerMemory[0] = 1;
    piece = list.kinds[c % ((list.size + 1u) / 2u)];
  } else {
    piece = QVRandomizer_rollAgainstHistory(game, list, c);
  }
  QVRandomizer_pushHistory(game, list.size, piece);
  return piece;
}

}  // namespace

uint8_t QVRandomizer_drawFromBag(QVGame* game) {
  auto& memory = game->randomizerMemory;
  // The last piece of a bag is dealt without drawing.
  const uint32_t index = game->bagCount > 1 ? QVGame_random(game) % game->bagCount : 0;
  game->bagCount = static_cast<uint8_t>(game->bagCount - 1);
  const uint8_t piece = memory[index];
  // The last entry fills the gap. With 7 pieces and index 2, entry 6 moves to entry 2 and 6 pieces
  // remain.
  memory[index] = memory[game->bagCount];
  return piece;
}

uint8_t QVRandomizer_dealFromHistory(QVGame* game, int size) {
  auto& memory = game->randomizerMemory;
  // For seven kinds this picks among the three oldest, so none of the last four can come up. The
  // size must be at least 2, or the modulo is by zero.
  const int i = static_cast<int>(QVGame_random(game) % static_cast<uint32_t>(size / 2));
  const uint8_t piece = memory[i];
  for (int j = i; j < size - 1; ++j) memory[j] = memory[j + 1];
  memory[size - 1] = piece;
  return piece;
}

uint32_t QVRandomizer_drawRolls(QVGame* game, uint32_t* r1) {
  *r1 = QVGame_random(game);
  // The two draws are separate statements because their order decides which one becomes the high
  // part.
  const uint32_t r2 = QVGame_random(game);
  return r2 * 32768u + *r1;
}

uint8_t QVRandomizer_rollAgainstHistory(const QVGame* game, const QVPieceList& list, uint32_t c) {
  const uint32_t size = list.size;
  uint8_t piece = list.kinds[c % size];
  for (int roll = 1; roll < 6 && inHistory(game, static_cast<int>(size), piece); ++roll) {
    // Dividing exposes the next base-size digit: with seven kinds, c = 100 gives the indexes 2, 0
    // and 2.
    c /= size;
    piece = list.kinds[c % size];
  }
  return piece;
}

void QVRandomizer_pushHistory(QVGame* game, int size, uint8_t piece) {
  auto& memory = game->randomizerMemory;
  // The shift starts at the history's first entry, so the first-deal mark in entry 0 is left
  // alone.
  for (int i = size / 2; i + 1 < size; ++i) memory[i] = memory[i + 1];
  memory[size - 1] = piece;
}

void QVRandomizer_reset(QVGame* game) {
  const QVPieceList& list = pieceList(game);
  const int size = list.size;
  // With one kind the strict history would divide by zero, so the mode in the game itself is
  // changed.
  if (size <= 1) game->randomizer = QV_RAND_MEMORYLESS;
  switch (game->randomizer) {
    case QV_RAND_BAG:
    case QV_RAND_BAG_PLUS_ONE:
    case QV_RAND_DOUBLE_BAG:
      game->bagCount = 0;
      break;
    case QV_RAND_STRICT_HISTORY:
      for (int i = 0; i < size; ++i) game->randomizerMemory[i] = list.kinds[i];
      break;
    case QV_RAND_HISTORY_6_ROLLS:
      game->randomizerMemory[0] = 0;
      // Odd entries get Z and even ones S, so seven kinds start with Z, S, Z, S.
      for (int i = size / 2; i < size; ++i) game->randomizerMemory[i] = (i & 1) ? QV_PIECE_Z : QV_PIECE_S;
      break;
    default:
      break;
  }
}

uint8_t QVRandomizer_deal(QVGame* game) {
  const QVPieceList& list = pieceList(game);
  switch (game->randomizer) {
    case QV_RAND_BAG:
    case QV_RAND_BAG_PLUS_ONE:
    case QV_RAND_DOUBLE_BAG:
      return dealFromBag(game, list);
    case QV_RAND_STRICT_HISTORY:
      return QVRandomizer_dealFromHistory(game, list.size);
    case QV_RAND_HISTORY_6_ROLLS:
      return dealHistory6Rolls(game, list);
    default:
      return list.kinds[QVGame_random(game) % list.size];
  }
}
