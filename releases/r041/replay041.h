// Release 0.41's replay files: release 0.45's header and frames byte for
// byte, stamped with its own version and checked against its own ranges,
// and its step of the play loop.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "runner/control.h"
#include "runner/replay.h"

inline constexpr uint32_t QV_REPLAY_VERSION_041 = 20071127;

extern const QVReplayLayout QV_REPLAY_LAYOUT_041;

QVReplay* QVReplay_create041(const char* path, const QVGame* game);
QVReplay* QVReplay_open041(const char* path, QVGame* game);

// The play loop's step of one player under release 0.41's rules.
QVRedraw QVPlay_stepPlayer041(QVGame* game, QVControlState* control, int32_t keyWord);
