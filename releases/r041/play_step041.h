// Release 0.41's step of the play loop: release 0.45's step of one player
// (runner/play_step.h) under release 0.41's rules.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "runner/control.h"

// The play loop's step of one player under release 0.41's rules.
QVRedraw QVPlay_stepPlayer041(QVGame* game, QVControlState* control, int32_t keyWord);
