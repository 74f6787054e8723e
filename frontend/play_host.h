// The Allegro side of the game's host (runner/play_host.h): the library's
// clock, rest and keyboard buffer, and the front end's drawing.
#pragma once

#include "runner/play_host.h"

struct QVDisplay;

// The library's tick count, rest and keyboard buffer, gameInput, and
// QVPlay_drawView over the renderer.
extern const QVPlayHost QV_ALLEGRO_PLAY_HOST;

// The display's host; the Allegro one when it has none (or no display).
const QVPlayHost* QVPlayHost_of(const QVDisplay* display);
bool QVPlayHost_quitRequested(const QVPlayHost* host);
