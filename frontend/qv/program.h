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
