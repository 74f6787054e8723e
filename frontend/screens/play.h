// The play loop: one game, or the playback of a replay, paced on the 60 Hz
// tick. Every pending step runs before one drawing; each step of each
// player reads the keys, builds the move (or takes the recorded one), runs
// the rules and the progression, counts the gimmick down, plays the sounds
// and updates the view.
#pragma once

#include <cstdint>

#include "frontend/screens/play_draw.h"
#include "frontend/screens/play_form.h"

struct QVPlayerView;

// More ticks than this between the timer and the steps run is a stall: the
// loop drops the backlog instead of running it in a burst.
inline constexpr int32_t QV_MAX_TICK_DRIFT = 10;

// Release 0.45's.
extern const QVPlayForm QV_PLAY_FORM;

// The first view is the first player: its hot keys, Ready/GO! and end test.
// The clock, rest, keys and drawing are its display's host
// (frontend/allegro_host.h).
// A game whose gimmick has bit 7 set asks for the replay at demoPath; when
// that cannot be played the call returns at once with the gimmick as it
// was. On return no replay of any view is open.
void QVPlay_runGameWith(const QVPlayForm* form, QVPlayerView** views, unsigned count);
void QVPlay_runGame(QVPlayerView** views, unsigned count);

// The view's share of a step under the form: the previews of Vs. w/Items,
// the step's sounds against the countdown announced before it, the lock
// history and the drop trail.
void QVPlay_afterStepWith(const QVPlayForm* form, QVPlayerView* view, int8_t announced);
