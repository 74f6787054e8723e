// Release 0.36's replay files: a 719-byte header of its own snapshot, in its
// own field order, then release 0.45's 8-byte frames.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "runner/replay.h"

inline constexpr uint32_t QV_REPLAY_VERSION_036 = 20070511;
inline constexpr size_t QV_REPLAY_HEADER_SIZE_036 = 719;

// Release 0.36 raises its section event as bit 0x1000; the record holds
// the shared bit, and the stored word has the two bits swapped.
inline constexpr uint32_t QV_EVENT_SECTION_036 = 0x1000;
constexpr uint32_t QVEvents_swapSection036(uint32_t events) {
  const uint32_t both = QV_EVENT_SECTION | QV_EVENT_SECTION_036;
  const uint32_t bits = events & both;
  return (events & ~both) | (bits == 0 || bits == both ? bits : bits ^ both);
}

extern const QVReplayLayout QV_REPLAY_LAYOUT_036;

QVReplay* QVReplay_create036(const char* path, const QVGame* game);
QVReplay* QVReplay_open036(const char* path, QVGame* game);
