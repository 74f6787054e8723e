// The play loop's drawing of a view, apart from the loop, so the Allegro
// host (frontend/allegro_host.h) draws with it without reaching the loop.
#pragma once

struct QVPlayForm;
struct QVPlayerView;

// One pass's drawing of a view: the rows to redraw (every visible row once
// a game with hidden blocks is over), the shadow and the falling piece
// while one is in play, then the form's panel and the dirty rows in one
// frame.
void QVPlay_drawView(const QVPlayForm* form, QVPlayerView* view);
