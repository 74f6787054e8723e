/*
 * Turns draws of the game's generator into piece kinds, with randomizerMemory and bagCount as the
 * state kept between deals. The mode byte picks the path: a mode with a bag list deals from the
 * bag, and the others go through a switch that falls back to Memoryless. The reset has to run
 * before the first deal and after a change of mode, because the same memory bytes hold bag
 * contents, an order of kinds or a flag with a history, depending on the mode.
 */
#include "releases/r036/randomizer036.h"

#include "core/randomizer.h"

namespace {

constexpr int8_t END = -1;

// The kinds in QVPiece order: a roll's value is its kind.
constexpr QVPieceList QV_TETROMINOES_036 = {
    QV_TETROMINO_COUNT_036, {QV_PIECE_I, QV_PIECE_J, QV_PIECE_L, QV_PIECE_O, QV_PIECE_S, QV_PIECE_T, QV_PIECE_Z}};

constexpr uint32_t QV_SZSZ_BIT = 1u << 12;
constexpr uint32_t QV_FIRST_PIECE_SHIFT = 12;

// Copies the list up to its negative end mark and sets bagCount to the number copied: 6 for the
// bag without I, 14 for the double bag. Bytes past the count keep their old values.
void fillBag(QVGame* game, const QVBagList036& list) {
  int count = 0;
  while (count < QV_RANDOMIZER_MEMORY_036 && list[count] >= 0) {
    game->randomizerMemory[count] = static_cast<uint8_t>(list[count]);
    ++count;
  }
  game->bagCount = static_cast<uint8_t>(count);
}

// The first piece is I, J or L by two bits of the first draw, or T.
uint8_t dealHistory6Rolls(QVGame* game) {
  // Two draws are taken even for the first piece, which uses r1 alone, so the seed moves equally
  // far on both paths.
  uint32_t r1 = 0;
  const uint32_t c = QVRandomizer_drawRolls(game, &r1);
  uint8_t piece;
  uint8_t& flag = game->randomizerMemory[QV_FIRST_PIECE_FLAG_036];
  if (flag == 0) {
    flag = 1;
    // Bits 12 and 13 of the draw: r1 = 0x2000 gives 2, the kind L.
    const uint32_t bits = (r1 >> QV_FIRST_PIECE_SHIFT) & 3u;
    piece = bits == 3 ? static_cast<uint8_t>(QV_PIECE_T) : static_cast<uint8_t>(bits);
  } else {
    piece = QVRandomizer_rollAgainstHistory(game, QV_TETROMINOES_036, c);
  }
  // The first piece enters the history too, so the next deal already rolls against it.
  QVRandomizer_pushHistory(game, QV_TETROMINO_COUNT_036, piece);
  return piece;
}

}  // namespace

const std::array<QVBagList036, 4> QV_BAG_LISTS_036 = {{
    {QV_PIECE_I, QV_PIECE_J, QV_PIECE_L, QV_PIECE_O, QV_PIECE_S, QV_PIECE_T, QV_PIECE_Z, END},
    {QV_PIECE_I, QV_PIECE_J, QV_PIECE_L, QV_PIECE_O, QV_PIECE_S, QV_PIECE_T, QV_PIECE_Z, QV_PIECE_I, QV_PIECE_J,
     QV_PIECE_L, QV_PIECE_O, QV_PIECE_S, QV_PIECE_T, QV_PIECE_Z, END},
    {QV_PIECE_J, QV_PIECE_L, QV_PIECE_O, QV_PIECE_S, QV_PIECE_T, QV_PIECE_Z, END},
    {QV_PIECE_I, QV_PIECE_J, QV_PIECE_L, QV_PIECE_O, QV_PIECE_S, QV_PIECE_T, QV_PIECE_Z, QV_PIECE_I2, QV_PIECE_I3,
     QV_PIECE_L3, END},
}};

const QVBagList036* QVRandomizer_bagList036(uint8_t mode) {
  switch (mode) {
    case QV_RAND_036_BAG_7:
      return &QV_BAG_LISTS_036[0];
    case QV_RAND_036_BAG_14:
      return &QV_BAG_LISTS_036[1];
    case QV_RAND_036_BAG_6:
      return &QV_BAG_LISTS_036[2];
    case QV_RAND_036_BAG_10:
      return &QV_BAG_LISTS_036[3];
    default:
      return nullptr;
  }
}

uint8_t QVRandomizer_pieceSet036(uint8_t mode) {
  switch (mode) {
    case QV_RAND_036_SZSZ:
      return QV_PIECES_SZ;
    case QV_RAND_036_BAG_6:
      return QV_PIECES_NO_I;
    case QV_RAND_036_BAG_10:
    case QV_RAND_036_MEMORYLESS_10:
      return QV_PIECES_ALL;
    default:
      return QV_PIECES_TETROMINOES;
  }
}

void QVRandomizer_reset036(QVGame* game) {
  game->pieceSet = QVRandomizer_pieceSet036(game->randomizer);
  auto& memory = game->randomizerMemory;
  if (QVRandomizer_bagList036(game->randomizer)) {
    // An empty bag is enough here, as the next deal fills it from the list.
    game->bagCount = 0;
  } else if (game->randomizer == QV_RAND_036_MOVE_TO_BACK) {
    for (int i = 0; i < QV_TETROMINO_COUNT_036; ++i) memory[i] = QV_TETROMINOES_036.kinds[i];
  } else if (game->randomizer == QV_RAND_036_HISTORY_6_ROLLS) {
    memory[QV_FIRST_PIECE_FLAG_036] = 0;
    // Positions 3 to 6 become Z, S, Z, S, so the first rolls against the history avoid those two
    // kinds.
    for (int i = QV_FIRST_PIECE_FLAG_036 + 1; i < QV_TETROMINO_COUNT_036; ++i) {
      memory[i] = (i & 1) ? QV_PIECE_Z : QV_PIECE_S;
    }
  }
}

uint8_t QVRandomizer_deal036(QVGame* game) {
  if (const QVBagList036* list = QVRandomizer_bagList036(game->randomizer)) {
    if (game->bagCount == 0) fillBag(game, *list);
    return QVRandomizer_drawFromBag(game);
  }
  switch (game->randomizer) {
    case QV_RAND_036_MOVE_TO_BACK:
      return QVRandomizer_dealFromHistory(game, QV_TETROMINO_COUNT_036);
    case QV_RAND_036_HISTORY_6_ROLLS:
      return dealHistory6Rolls(game);
    case QV_RAND_036_SZSZ:
      return (QVGame_random(game) & QV_SZSZ_BIT) ? QV_PIECE_Z : QV_PIECE_S;
    case QV_RAND_036_MEMORYLESS_10:
      return static_cast<uint8_t>(QVGame_random(game) % QV_PIECE_KINDS);
    default:
      // A mode byte such as 200 has no case of its own and ends here.
      return static_cast<uint8_t>(QVGame_random(game) % QV_TETROMINO_COUNT_036);
  }
}
