// One player's step of the play loop, without the screen and the sounds:
// the move from the keys (or from the replay being played), the rules and
// progression steps, the initial-rotation mark, and the gimmick's countdown
// with the end of the game at its goal. The loop adds the tick pacing, the
// view's redraw bits, the lock history and the sounds around it.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "core/rules.h"
#include "runner/control.h"

// The countdown of every game as it starts; gimmicks without a goal keep it.
inline constexpr int8_t QV_COUNTDOWN_START = 6;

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
