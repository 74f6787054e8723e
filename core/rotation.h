// The eight rotation systems: entry offsets and orientations, kick tables,
// and the rotate operation.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"

// Kick test byte and entry offset byte: dx in bits 0-3, dy in bits 4-7,
// each a 4-bit two's-complement number (dy counts upwards).
inline constexpr uint8_t QV_KICK_END = 0x8F;
inline constexpr uint8_t QV_KICK_CENTER = 0x83;

constexpr int QVNibble_low(uint8_t b) { return static_cast<int>(static_cast<int8_t>(static_cast<uint8_t>(b << 4))) >> 4; }
constexpr int QVNibble_high(uint8_t b) { return static_cast<int>(static_cast<int8_t>(b)) >> 4; }

constexpr uint8_t QVOffset_make(int dx, int dy) {
  return static_cast<uint8_t>(((dy & 0xF) << 4) | (dx & 0xF));
}

// Row t of a kick table: up to five tests for turning into orientation t.
using QVKickTable = std::array<std::array<uint8_t, 5>, 4>;

struct QVRotationSystem {
  uint8_t altBlocks;
  std::array<uint8_t, QV_PIECE_KINDS> entryOffset;
  std::array<uint8_t, QV_PIECE_KINDS> entryOrientation;
  std::array<int8_t, QV_PIECE_KINDS> ccwTable;  // negative: no table
  std::array<int8_t, QV_PIECE_KINDS> cwTable;
  const QVKickTable* kickTables;
  uint8_t kickTableCount;
};

extern const std::array<QVRotationSystem, QV_ROTS_COUNT> QV_ROTATION_SYSTEMS;

// The game's rotation system; a value past the last system (a record that
// failed validation) wraps round rather than reading past the table.
inline const QVRotationSystem* QVGame_getRotationSystem(const QVGame* game) {
  return &QV_ROTATION_SYSTEMS[game->rotationSystem % QV_ROTS_COUNT];
}

// Turns the current piece into orientation `target` (0..3, taken modulo 4).
// A `kickTable` that is negative or not one of the system's tables means a
// single test in place. With allTests false (a piece's first step) only the
// first test of the row is tried. Returns 1 when the piece turned; a failed
// turn changes nothing.
int QVGame_rotate(QVGame* game, int target, int kickTable, bool allTests);
// A successful turn's placement, shared by every release's rotate: the
// target orientation at column cx, and row cy at the bottom of the row for
// a floor kick (above firstY, the row the first test gives), at its top for
// a kick down, keeping the fraction otherwise; raises QV_EVENT_ROTATE.
void QVGame_placeTurned(QVGame* game, int target, int cx, int cy, int firstY);

// One quarter turn of release 0.45's step: the kind's kick table for the
// direction in the game's rotation system, only its first test on the
// piece's first step. Returns 1 when the piece turned.
int QVGame_turn(QVGame* game, bool clockwise, bool firstStep);
