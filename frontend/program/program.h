// What every release's program does the same way: the per-player records
// it owns for its lifetime, the message route, the start-up steps that do
// not differ between releases, and a game with its music. Where a release
// differs (how a file is found, its play loop's form) the caller hands it
// in.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"
#include "files/files.h"
#include "frontend/media/skin.h"
#include "frontend/screens/play.h"
#include "runner/control.h"
#include "runner/view.h"

// Both players' records; only the first is ever played, the second is
// built the same way and passed along.
struct QVProgramRecords {
  std::array<QVGame, 2> games;
  std::array<QVControlState, 2> controls;
  std::array<QVDisplay, 2> displays;
  QVSkin skin;
  std::array<QVPlayerView, 2> views;
  std::array<QVPlayerView*, 2> viewList;
};

// What a start-up or menu step tells the program to do next.
inline constexpr int QV_PROGRAM_GO_ON = -1;

// How a release finds a file it reads by name: the path, or false.
using QVFindFile = bool (*)(QVPathBuffer* path, const char* name);
// Release 0.45's search of the user, skin and program folders.
bool QVProgram_findInFolders(QVPathBuffer* path, const char* name);
// The plain name, that is in the current folder, when a file is there.
bool QVProgram_findHere(QVPathBuffer* path, const char* name);

// Zero-filled, views linked to their records and the one skin, cells of
// 24 x 24 above the well's bottom at 552.
void QVProgramRecords_create(QVProgramRecords* records);
// One player's records tied together: the view to its game, control state
// and display, the display to the skin and the library's host, every well
// row to be drawn.
void QVProgramRecords_link(QVPlayerView* view, QVGame* game, QVControlState* control, QVDisplay* display,
                           QVSkin* skin);

// The library's box for every message, or standard error when
// QV_MESSAGES=stderr (scripts and tests, which must never wait on a box);
// either way the keys held across it are held back until let go.
void QVProgram_routeMessages();
// The library with its version check; false (said on standard error, the
// only place there is) when it cannot start. A start the X server drops
// (it does while it resets) is tried again for about a second.
bool QVProgram_initLibrary();
// Whether the first argument is "--help" or "-h".
bool QVProgram_asksForHelp(int argc, char** argv);
// The library, after the usage on standard output when the command line
// asks for it: QV_PROGRAM_GO_ON once the library is up, 0 after the usage
// when no display is named (the box needs the library, the library a
// display), 1 when the library cannot start.
int QVProgram_startLibrary(int argc, char** argv);
// QV_PROGRAM_GO_ON, or 0 after the usage text in the box; a replay name is
// left in *pendingDemo.
int QVProgram_readCommandLine(int argc, char** argv, const char** pendingDemo);
// "qv.dat" and its fonts; 0 after the fatal message (in text mode).
int QVProgram_loadMainData(QVFindFile find);
// Running in the background where the library allows it, the pause on
// switching away, the redraw on coming back.
void QVProgram_installSwitchCallbacks();
// The sound driver, the music object in the skin and "sound.dat".
void QVProgram_installSound(QVSkin* skin, QVFindFile find);
// The sound driver and the music object alone, for a release without a
// sound datafile.
void QVProgram_installSoundDriver(QVSkin* skin);
// Holds the notice up until about 3.1 s from the tick's start.
void QVProgram_waitForNotice();
// The fatal message of a display mode that cannot be had at the size.
void QVProgram_sayModeFailed(int width, int height, bool windowed);
// The mode an option "Display (after restart)" names (QV_VIDEO_WINDOWED or
// full screen) at a fixed size, with the notice on it: true. One that
// cannot be had says so and flips the option for the next start, which
// the caller saves: false.
bool QVProgram_setFixedMode(int32_t* displayMode, int width, int height);

// The command line's replay into demoPath, used once (a longer name is
// cut, and then not found).
void QVProgram_takePendingDemo(const char** pendingDemo);
bool QVProgram_quitRequested();
// One game of the first player under the release's play loop; the music
// plays only while it runs.
void QVProgram_runGame(QVProgramRecords* records, const QVPlayForm* form);
