// The program qv036, release 0.36: the records of its one player, its
// start-up, its title menu's dispatch and its play loop wired to the
// library and the front end. It reads no command line, opens every file
// by its plain name in the current folder, takes its samples from "qv.dat"
// and draws on a fixed 800 x 600 screen.
#pragma once

#include "core/game.h"
#include "files/files.h"
#include "frontend/media/skin.h"
#include "releases/r036/play_loop036.h"
#include "releases/r036/ui/options/options036.h"
#include "runner/control.h"
#include "runner/view.h"

struct QVPlayForm;

struct QVProgram036 {
  QVGame game;
  QVControlState control;
  QVDisplay display;
  QVSkin skin;
  QVPlayerView view;
  QVOptions036 options;
  QVPathBuffer defaultSkin;  // skinPath before the settings file names one
};

// Links the records and starts the options from release 0.36's defaults.
void QVProgram036_create(QVProgram036* program);
// Everything from the library to the notice's end; the exit status, or
// QV_PROGRAM_GO_ON when the title may run.
int QVProgram036_start(QVProgram036* program);
// The title menu and what its items lead to, until Exit or a close
// request; the exit status.
int QVProgram036_runTitleLoop(QVProgram036* program);

// The skin at skinPath, as QVSkin_loadOrFallBack tries it.
int QVProgram036_attemptSkin(void* program);
// The skin's assets; a failure (the loader has said why) shuts down: then
// 0, else 1.
int QVProgram036_loadSkin(QVProgram036* program);
// The same for a new skin at skinPath; one that cannot be had gives way to
// the skin at `fallback` (QVSkin_loadOrFallBack). 0 after shutting down
// when neither can be had.
int QVProgram036_loadSkinOr(QVProgram036* program, const QVPathBuffer& fallback, const char* how);

// Release 0.36's play form (its rules, replay, step, sounds, panel, hot
// keys and well rows) and its loop's front-end calls over it.
extern const QVPlayForm QV_PLAY_FORM_036;
extern const QVPlayLoop036 QV_PLAY_LOOP_036;
// One game of the player (the replay at demoPath when its gimmick asks for
// one) under release 0.36's loop, its music playing at the fixed volume
// only while it runs.
void QVProgram036_runGame(QVProgram036* program);
