// The program qv: every record it owns for its lifetime, its start-up and
// the title menu's dispatch.
#pragma once

#include "frontend/program/program.h"
#include "options/table.h"

struct QVProgram {
  QVProgramRecords records;
  QVOptions options;
  int lastPlayChoice;  // the Play menu opens on it
  const char* pendingDemo;  // the command line's replay, until it is played
  QVPathBuffer defaultSkin;  // skinPath before the settings file names one
};

// Links the records and gives them their first values.
void QVProgram_create(QVProgram* program);
// Everything from the library to the notice's end; the exit status, or
// QV_PROGRAM_GO_ON when the title may run.
int QVProgram_start(QVProgram* program, int argc, char** argv);
// The title menu and what its items lead to, until Exit or a close
// request; the exit status.
int QVProgram_runTitleLoop(QVProgram* program);

// Sets the display mode of option "wndw" at the skin's window size and
// reads the skin file again, so its colours are made for the new depth.
// A mode that cannot be set says so, flips "wndw" for the next start and
// saves it: then 0, else 1.
int QVProgram_setMode(QVProgram* program);
// The first player's skin assets; a failure (the loader has said why)
// shuts down: then 0, else 1.
int QVProgram_loadSkin(QVProgram* program);
// skinPath's skin, in a new mode when its window is not the screen: 1, 0
// when it could not be had, -1 after the program shut down (as
// QVSkin_loadOrFallBack tries it).
int QVProgram_attemptSkin(void* program);
// The same for a new skin at skinPath, in a new mode when its window size
// is not the one in force; one that cannot be had gives way to the skin at
// `fallback` (QVSkin_loadOrFallBack). 0 after shutting down when neither
// can be had.
int QVProgram_loadSkinOr(QVProgram* program, const QVPathBuffer& fallback, const char* how);
// A new mode, after the system bitmaps that do not survive it; the skin
// load that follows builds them again. 0 after the program shut down.
int QVProgram_changeMode(QVProgram* program);
