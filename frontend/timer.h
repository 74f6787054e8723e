// The 60 Hz tick that paces the game, and the waits built on it.
#pragma once

#include <cstdint>

struct QVMusic;
struct QVPlayHost;

// The tick's period in the library's timer units: 60 calls a second.
inline constexpr int32_t QV_TIMER_PERIOD = 19886;
inline constexpr int QV_TICKS_PER_SECOND = 60;

// The timer callback: one more tick. Runs on the library's timer thread.
void QVTimer_onTick();
// Installs QVTimer_onTick at QV_TIMER_PERIOD once the library's timer
// module is installed; 1 when it runs.
int QVTimer_install();
uint32_t QVTimer_getTicks();
// Rests 5 ms, for loops that found no new tick.
void QVTimer_yield();
// Waits the given number of ticks, feeding the music (NULL: none) all the
// while. A close request ends the wait early.
void QVTimer_wait(int ticks, QVMusic* music);
// The same on a game's clock, rest and close request; the plain forms use
// the library's.
void QVTimer_yieldOn(const QVPlayHost* host);
void QVTimer_waitOn(const QVPlayHost* host, int ticks, QVMusic* music);
