// Release 0.36's play loop, free of the screen, the clock and the devices:
// one player, the hot keys polled once per step and before the step's move
// is built (so that a recording started by '[' holds that step's move and a
// replay loaded by ']' plays its first frame in that step), its controls,
// its countdowns and its replay form. What it reaches beyond the rules
// comes through QVPlayLoop036; the main program hands in the front end's
// calls, tests their own clock and keys.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "runner/control.h"

struct QVPlayerView;

// Each step's countdown starts from 6, not from the one last announced:
// 40 lines, 180 seconds and Baboo! count down as in release 0.45, the other
// gimmicks stay at 6.
int QVPlay_countdownAfterStep036(const QVGame* game, const QVControlState* control);

// One player's step in QVPlay_stepPlayer's form, with release 0.36's
// controls, rules and countdown: the move, the rules and progression steps,
// the initial-rotation mark, the countdown and the end at the goal.
QVRedraw QVPlay_stepPlayer036(QVGame* game, QVControlState* control, int32_t keyWord);

// What the loop reaches outside the rules. Every call gets the context.
struct QVPlayLoop036 {
  void* context;
  // The 60 Hz tick count, and the rest of a pass that finds no tick.
  uint32_t (*ticks)(void* context);
  void (*rest)(void* context);
  // The in-game hot keys (pause, screenshot, '[' and ']'): 1 when the game
  // must end. Called once per step, first.
  int (*pollHotkeys)(void* context, QVPlayerView* view);
  // The player's key word for this step.
  int32_t (*readKeys)(void* context);
  // The screen at the set-up: the whole screen, well rows into the back
  // buffer, Ready/GO!, the dirty rows to the screen.
  void (*redrawScreen)(void* context, QVPlayerView* view);
  void (*drawWellRows)(void* context, QVPlayerView* view, uint32_t rows);
  void (*showReadyGo)(void* context, QVPlayerView* view);
  void (*copyDirtyRows)(void* context, QVPlayerView* view);
  // The view's share of a step as release 0.45's loop does it (previews,
  // sounds against the countdown announced before the step, lock history,
  // drop trail), and the drawing of a pass.
  void (*afterStep)(void* context, QVPlayerView* view, int8_t announced);
  void (*drawView)(void* context, QVPlayerView* view);
};

// A game whose gimmick has this bit set asks for the replay at demoPath.
inline constexpr uint8_t QV_PLAYBACK_REQUEST_036 = 0x80;

// Sets a game up. The countdown starts at 6. A playback request loads the
// replay into the game (false, with nothing else changed or drawn, when it
// cannot) and keeps the key presses counted so far, so a Baboo! game
// continued from it counts on from the previous game; otherwise a new game
// under release 0.36's rules with its Ready/GO!.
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
