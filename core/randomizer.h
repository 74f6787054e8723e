// Which piece kind is dealt next: six randomizer modes over five piece sets.
#pragma once

#include <cstdint>

#include "core/game.h"

void QVRandomizer_reset(QVGame* game);
// Returns the next piece kind (0..9) and updates the memory.
uint8_t QVRandomizer_deal(QVGame* game);
