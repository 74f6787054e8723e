// One player's step of the play loop, without the screen and the sounds:
// the move from the keys (or from the replay being played) and its frame in
// the recording, the rules and progression steps, the initial-rotation mark,
// and the gimmick's countdown with the end of the game at its goal. The loop
// adds the tick pacing, the view's redraw bits, the lock history and the
// sounds around it.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "core/rules.h"
#include "runner/control.h"

// The countdown of every game as it starts; gimmicks without a goal keep it.
inline constexpr int8_t QV_COUNTDOWN_START = 6;

// The move of the step (zeroed by the caller). While a replay plays, its
// next frame: the recorded key word is taken as held, so the held keys and
// the press count go on as recorded, and the controls' repeat and locks are
// left as they were. At its end (or at a frame no recording holds) the
// replay is closed and the player takes over in this step. Otherwise the
// controls' move from the key word, which a recording takes down with the
// word as read; a recording whose file stops taking frames is closed and
// cleared. The game is read only, as it stands before the step.
void QVPlay_moveOfStep(QVControlState* control, QVMove* move, int32_t keyWord, const QVGame* game);
// The same with a release's entry locks.
void QVPlay_moveOfStepWith(QVEntryLocks entryLocks, QVControlState* control, QVMove* move, int32_t keyWord,
                           const QVGame* game);

// The gimmick's countdown once the step has run, from the one announced
// before it. Not yet cut to the 8 bits the control state keeps.
int QVPlay_countdownAfterStep(const QVGame* game, const QVControlState* control);

// Runs one step for the key word read from the player's inputs and leaves
// the new countdown in the control state. Returns the rows and panels to
// redraw.
QVRedraw QVPlay_stepPlayer(QVGame* game, QVControlState* control, int32_t keyWord);
// The same step under a release's rules and its controls' entry locks
// (QVControlState_entryLocks for releases 0.45 and 0.41).
QVRedraw QVPlay_stepPlayerWith(const QVRules* rules, QVEntryLocks entryLocks, QVGame* game, QVControlState* control,
                               int32_t keyWord);
