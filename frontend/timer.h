// The 60 Hz tick that paces the game. The waits on a game's clock are the
// host's (frontend/allegro_host.h).
#pragma once

#include <cstdint>

// The tick's period in the library's timer units: 60 calls a second.
inline constexpr int32_t QV_TIMER_PERIOD = 19886;
inline constexpr int QV_TICKS_PER_SECOND = 60;

// The timer callback: one more tick. Runs on the library's timer thread.
void QVTimer_onTick();
// Installs QVTimer_onTick at QV_TIMER_PERIOD once the library's timer
// module is installed; 1 when it runs.
int QVTimer_install();
uint32_t QVTimer_getTicks();
