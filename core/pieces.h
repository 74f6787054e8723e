// The ten piece kinds: colours, joins, block offsets, and the piece sets.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"

inline constexpr uint8_t QV_NO_BLOCK = 0xFF;  // connection entry of an absent block

// Cell colour (high nibble) of each kind.
inline constexpr std::array<uint8_t, QV_PIECE_KINDS> QV_PIECE_COLORS = {
    0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x40, 0x10, 0x20};

// Joins of blocks 0..3 in orientation 0; QV_NO_BLOCK marks an absent block.
inline constexpr std::array<std::array<uint8_t, 4>, QV_PIECE_KINDS> QV_BLOCK_CONNECTIONS = {{
    {2, 10, 10, 8},
    {3, 10, 8, 4},
    {2, 10, 9, 4},
    {3, 6, 12, 9},
    {2, 9, 6, 8},
    {2, 11, 8, 4},
    {2, 12, 3, 8},
    {QV_NO_BLOCK, 2, 8, QV_NO_BLOCK},
    {2, 10, 8, QV_NO_BLOCK},
    {3, 4, QV_NO_BLOCK, 8},
}};

// Box offsets [kind][orientation][block]; by counts upwards. Absent blocks hold 0.
using QVShapeTable = std::array<std::array<std::array<int8_t, 4>, 4>, QV_PIECE_KINDS>;

inline constexpr QVShapeTable QV_BLOCK_X = {{
    {{{0, 1, 2, 3}, {2, 2, 2, 2}, {3, 2, 1, 0}, {1, 1, 1, 1}}},  // I
    {{{0, 1, 2, 0}, {1, 1, 1, 2}, {2, 1, 0, 2}, {1, 1, 1, 0}}},  // J
    {{{0, 1, 2, 2}, {1, 1, 1, 2}, {2, 1, 0, 0}, {1, 1, 1, 0}}},  // L
    {{{1, 1, 2, 2}, {1, 2, 2, 1}, {2, 2, 1, 1}, {2, 1, 1, 2}}},  // O
    {{{0, 1, 1, 2}, {1, 1, 2, 2}, {2, 1, 1, 0}, {1, 1, 0, 0}}},  // S
    {{{0, 1, 2, 1}, {1, 1, 1, 2}, {2, 1, 0, 1}, {1, 1, 1, 0}}},  // T
    {{{0, 1, 1, 2}, {2, 2, 1, 1}, {2, 1, 1, 0}, {0, 0, 1, 1}}},  // Z
    {{{0, 1, 2, 0}, {0, 2, 2, 0}, {0, 2, 1, 0}, {0, 1, 1, 0}}},  // I2
    {{{0, 1, 2, 0}, {1, 1, 1, 0}, {2, 1, 0, 0}, {1, 1, 1, 0}}},  // I3
    {{{1, 1, 0, 2}, {1, 2, 0, 1}, {2, 2, 0, 1}, {2, 1, 0, 2}}},  // L3
}};

inline constexpr QVShapeTable QV_BLOCK_Y = {{
    {{{2, 2, 2, 2}, {3, 2, 1, 0}, {1, 1, 1, 1}, {0, 1, 2, 3}}},  // I
    {{{2, 2, 2, 3}, {3, 2, 1, 3}, {2, 2, 2, 1}, {1, 2, 3, 1}}},  // J
    {{{2, 2, 2, 3}, {3, 2, 1, 1}, {2, 2, 2, 1}, {1, 2, 3, 3}}},  // L
    {{{2, 3, 3, 2}, {3, 3, 2, 2}, {3, 2, 2, 3}, {2, 2, 3, 3}}},  // O
    {{{2, 2, 3, 3}, {3, 2, 2, 1}, {2, 2, 1, 1}, {1, 2, 2, 3}}},  // S
    {{{2, 2, 2, 3}, {3, 2, 1, 2}, {2, 2, 2, 1}, {1, 2, 3, 2}}},  // T
    {{{3, 3, 2, 2}, {3, 2, 2, 1}, {1, 1, 2, 2}, {1, 2, 2, 3}}},  // Z
    {{{0, 2, 2, 0}, {0, 2, 1, 0}, {0, 1, 1, 0}, {0, 1, 2, 0}}},  // I2
    {{{2, 2, 2, 0}, {3, 2, 1, 0}, {2, 2, 2, 0}, {1, 2, 3, 0}}},  // I3
    {{{2, 3, 0, 2}, {3, 3, 0, 2}, {3, 2, 0, 3}, {2, 2, 0, 3}}},  // L3
}};

// A join mask turned by r clockwise quarter turns (up -> right -> down -> left).
constexpr uint8_t QVConnect_rotate(uint8_t mask, int r) {
  r &= 3;
  return static_cast<uint8_t>(((mask << r) | (mask >> (4 - r))) & 0xF);
}

struct QVPieceList {
  uint8_t size;
  std::array<uint8_t, QV_PIECE_KINDS> kinds;
};

inline constexpr std::array<QVPieceList, QV_PIECE_SET_COUNT> QV_PIECE_SETS = {{
    {7, {QV_PIECE_I, QV_PIECE_J, QV_PIECE_L, QV_PIECE_T, QV_PIECE_O, QV_PIECE_S, QV_PIECE_Z}},
    {6, {QV_PIECE_J, QV_PIECE_L, QV_PIECE_T, QV_PIECE_O, QV_PIECE_S, QV_PIECE_Z}},
    {2, {QV_PIECE_S, QV_PIECE_Z}},
    {1, {QV_PIECE_I}},
    {10, {QV_PIECE_I, QV_PIECE_J, QV_PIECE_L, QV_PIECE_T, QV_PIECE_L3, QV_PIECE_O, QV_PIECE_I2, QV_PIECE_I3,
          QV_PIECE_S, QV_PIECE_Z}},
}};
