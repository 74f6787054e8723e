// Release 0.41's replay files: release 0.45's header and frames byte for
// byte, stamped with its own version and checked against its own ranges.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "runner/replay.h"

inline constexpr uint32_t QV_REPLAY_VERSION_041 = 20071127;

extern const QVReplayLayout QV_REPLAY_LAYOUT_041;

QVReplay* QVReplay_create041(const char* path, const QVGame* game);
QVReplay* QVReplay_open041(const char* path, QVGame* game);
