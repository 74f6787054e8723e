// Release 0.36's play loop, free of the screen, the clock and the devices:
// one player, the hot keys polled once per step and before the step's move
// is built (so that a recording started by '[' holds that step's move and a
// replay loaded by ']' plays its first frame in that step), its controls,
// its countdowns and its replay form. It reaches the clock, the keys and
// the screen through the display's host and QVPlayLoop036; the main
// program hands in the Allegro host and the front end's calls, tests a
// host and calls of their own.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "runner/control.h"

struct QVPlayForm;
struct QVPlayerView;

// One player's step in QVPlay_stepPlayer's form, with release 0.36's
// controls and rules, and a countdown that each step starts from 6, not
// from the one last announced: 40 lines, 180 seconds and Baboo! count down
// as in release 0.45, the other gimmicks stay at 6.
QVRedraw QVPlay_stepPlayer036(QVGame* game, QVControlState* control, int32_t keyWord);

// What release 0.36's loop does its own way. The clock, the rest, the keys
// (the first player's bindings) and each pass's drawing are those of the
// view's display's host (runner/play_host.h), which must be named.
// Every call gets the context.
struct QVPlayLoop036 {
  void* context;
  // The form the host's drawing is handed (the front end's QVPlayForm:
  // release 0.36's rows, panel and sounds).
  const QVPlayForm* form;
  // The in-game hot keys (pause, screenshot, '[' and ']'): 1 when the game
  // must end. Called once per step, first.
  int (*pollHotkeys)(void* context, QVPlayerView* view);
  // The screen at the set-up: the whole screen, well rows into the back
  // buffer, Ready/GO!, the dirty rows to the screen.
  void (*redrawScreen)(void* context, QVPlayerView* view);
  void (*drawWellRows)(void* context, QVPlayerView* view, uint32_t rows);
  void (*showReadyGo)(void* context, QVPlayerView* view);
  void (*copyDirtyRows)(void* context, QVPlayerView* view);
  // The view's share of a step as the shared loop does it (previews,
  // sounds against the countdown announced before the step, lock history,
  // drop trail).
  void (*afterStep)(void* context, QVPlayerView* view, int8_t announced);
};

// A pass that finds no tick pending rests this long.
inline constexpr unsigned QV_PASS_REST_MS_036 = 5;

// A game whose gimmick has this bit set asks for the replay at demoPath.
inline constexpr uint8_t QV_PLAYBACK_REQUEST_036 = 0x80;

// Sets a game up. The countdown starts at 6. A playback request loads the
// replay into the game (false, with nothing else changed or drawn, when it
// cannot); otherwise a new game under release 0.36's rules with its
// Ready/GO!. Either way the game counts its own key presses from 0, and
// starts with no key held, locked or repeating and none of the previous
// game's lock history or hidden previews, so a replay plays back to the
// game it recorded.
bool QVPlay_setUp036(QVPlayerView* view, const QVPlayLoop036* loop, const char* demoPath);
// One step: the hot keys, then the keys, the move and the rules; a stall of
// more than QV_MAX_TICK_DRIFT_036 ticks moves lastTick to the present.
// Returns the hot keys' result.
int QVPlay_runStep036(QVPlayerView* view, const QVPlayLoop036* loop, uint32_t* lastTick);
// One pass: a rest when no tick is pending, every pending step, one drawing.
// A pass that runs no step polls no hot key. Returns the OR of the steps'
// hot-key results.
int QVPlay_runPass036(QVPlayerView* view, const QVPlayLoop036* loop, uint32_t* lastTick);
// The whole game for the one view (main passes its first player): set-up,
// passes until the game is over or a hot key ends it, then every replay
// closed. The caller reads the outcome as after QVPlay_runGame.
void QVPlay_runGame036(QVPlayerView* view, const QVPlayLoop036* loop, const char* demoPath);

inline constexpr int32_t QV_MAX_TICK_DRIFT_036 = 10;
