// The Allegro side of the game's host (runner/play_host.h): the library's
// clock, rest and keyboard buffer, and the front end's drawing; and the
// waits on a host's clock.
#pragma once

#include "runner/play_host.h"

struct QVDisplay;
struct QVMusic;

// The library's tick count, rest and keyboard buffer, gameInput, and
// QVPlay_drawView over the renderer.
extern const QVPlayHost QV_ALLEGRO_PLAY_HOST;

// The display's host; the Allegro one when it has none (or no display).
const QVPlayHost* QVPlayHost_of(const QVDisplay* display);
bool QVPlayHost_quitRequested(const QVPlayHost* host);

// Rests 5 ms, for loops that found no new tick.
void QVTimer_yield();
// Waits the given number of ticks, feeding the music (NULL: none) all the
// while. A close request ends the wait early.
void QVTimer_wait(int ticks, QVMusic* music);
// The same on a game's clock, rest and close request; the plain forms use
// the library's.
void QVTimer_yieldOn(const QVPlayHost* host);
void QVTimer_waitOn(const QVPlayHost* host, int ticks, QVMusic* music);
