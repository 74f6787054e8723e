// Start-up steps that more than one program takes alike, between the ones
// where its release differs.
#pragma once

#include "core/game.h"
#include "files/files.h"
#include "frontend/program/program.h"
#include "frontend/media/skin.h"
#include "runner/view.h"

// Once the mode is set: the tick, the JPEG loader, "qv.dat" and its fonts,
// the switch callbacks and the keyboard. False after the fatal message of a
// missing "qv.dat".
bool QVProgram_startAfterMode(QVFindFile find);

// A skin at skinPath through `attempt`; one that cannot be had gives way
// to the skin at `fallback` (QVSkin_loadOrFallBack). When neither can be
// had the display is shut down: then 0, else 1. An attempt that returns
// less than 0 has shut down itself: then 0.
int QVProgram_loadSkinOrShutDown(QVDisplay* display, const QVPathBuffer& fallback, const char* how,
                                 QVSkinAttempt attempt, void* context);

// The older releases' last steps: a seeded std::rand, the Play menu's
// memory at Marathon in the first game, the current folder checked for
// the files they keep there, and the notice's end.
void QVProgram_finishStartHere(QVGame* game);
