// Release 0.36's rotation: release 0.41's kick lists and their rotate, with
// seven systems (no Climbing) and the Arika J, L and T asking one cell of
// the centre column to be free instead of a run of three.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"
#include "core/rotation.h"
#include "releases/r041/rotation041.h"

inline constexpr uint8_t QV_ROTS_COUNT_036 = 7;
inline constexpr int QV_KICK_LIST_COUNT_036 = 28;

extern const std::array<QVKickTable, QV_KICK_LIST_COUNT_036> QV_KICK_LISTS_036;
extern const std::array<QVKickRefs041, QV_ROTS_COUNT_036> QV_KICK_REFS_036;

// One quarter turn of the step: the kind's list for the direction, all of
// it on every step, as in release 0.41.
int QVGame_turn036(QVGame* game, bool clockwise, bool firstStep);
