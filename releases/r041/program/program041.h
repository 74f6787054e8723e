// The program qv041, release 0.41: every record it owns for its lifetime,
// its start-up and the title menu's dispatch. Every file is opened by its
// plain name, in the current folder; the screen is always 800 x 600.
#pragma once

#include <cstdint>

#include "files/files.h"
#include "frontend/program/program.h"
#include "releases/r041/ui/options/options041.h"

struct QVProgram041 {
  QVProgramRecords records;
  QVOptions041 options;
  const char* pendingDemo;  // the command line's replay, until it is played
  QVPathBuffer defaultSkin;  // skinPath before the settings file names one
};

// Links the records and starts the options from release 0.41's defaults.
void QVProgram041_create(QVProgram041* program);
// Everything from the library to the notice's end; the exit status, or
// QV_PROGRAM_GO_ON when the title (or the command line's replay) may run.
int QVProgram041_start(QVProgram041* program, int argc, char** argv);
// The command line's replay, then the title menu and what its items lead
// to, until Exit or a close request; the exit status.
int QVProgram041_runTitleLoop(QVProgram041* program);

// The first player's skin at skinPath, as QVSkin_loadOrFallBack tries it.
int QVProgram041_attemptSkin(void* program);
// The first player's skin assets; a failure (the loader has said why)
// shuts down: then 0, else 1.
int QVProgram041_loadSkin(QVProgram041* program);
// The same for a new skin at skinPath; one that cannot be had gives way to
// the skin at `fallback` (QVSkin_loadOrFallBack). 0 after shutting down
// when neither can be had.
int QVProgram041_loadSkinOr(QVProgram041* program, const QVPathBuffer& fallback, const char* how);

// How far the well is raised so a low well sits near the screen's middle:
// the smaller of 480 - blkH x wellHeight and (20 - wellHeight) x blkH, at
// least 0.
uint16_t QVProgram041_wellShift(int blkH, int wellHeight);
