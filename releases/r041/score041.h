// Release 0.41's line scoring and its Sticky and Cascade set-ups.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"

// Hundreds of points for each line of a chain, by its place in the chain
// counted from 1; the last entry pays every line past the end.
inline constexpr std::array<uint16_t, 8> QV_FIBONACCI_041 = {0, 1, 1, 1, 2, 3, 5, 8};
inline constexpr int QV_FIBONACCI_FIRST_041 = 1;

// Release 0.45's payments but for Fibonacci ("TNT64").
void QVScore_payLines041(QVGame* game, uint32_t rows, int lines, int32_t factor);
// Release 0.45's check scoring with the level by lines of release 0.41.
int QVScore_addLineClear041(QVGame* game, uint32_t rows);

// The shared set-ups, then the column set-up's extra frames before the
// clear delay.
void QVGame_startStickyGravity041(QVGame* game, bool byColor);
void QVGame_startCascadeGravity041(QVGame* game);
