// Release 0.36's screens, sounds and music where they differ from those of
// releases 0.45 and 0.41: the title with its own version line that lets a
// pending close request end it only after its first pass, the pause whose
// music pause leaves empty music alone, the hot keys on "demo.qvm" in the
// current folder in release 0.36's replay form, Ready/GO! that rests
// instead of feeding the music, the event sounds without a square sound,
// and the samples taken from "qv.dat".
#pragma once

#include "frontend/screens/hotkeys.h"
#include "frontend/screens/title.h"

struct QVDisplay;
struct QVMusic;
struct QVPlayHost;
struct QVPlayerView;

// Release 0.41's five items and numbering (QVTitleChoice041).
extern const QVTitleLayout QV_TITLE_LAYOUT_036;
int QVScreen_runTitle036();

// Release 0.41's pause, counted in passes; 1 when the game must end.
int QVScreen_runPause036(QVDisplay* display);

// "demo.qvm" by its plain name in the current folder, in release 0.36's
// replay form, and its pause.
extern const QVHotkeyRules QV_HOTKEY_RULES_036;
int QVPlay_pollHotkeys036(QVPlayerView* view);

// "Ready", "GO!" with release 0.36's panel, and the first piece's voice,
// over the middle of the well box, with rests of 600, 200 and 400 ms that
// never feed the music.
void QVRender_showReadyGo036(QVPlayerView* view);
// Rests for as long as that many ticks last; the music is left unfed.
void QVTimer_rest036(const QVPlayHost* host, int ticks, QVMusic* music);

// The event sounds with the shift sound scaled by the option "Shift scale"
// and no square sound.
void QVSound_playEvents036(QVPlayerView* view, unsigned events, int countdown);
// Release 0.36 has no sound datafile: every sample is looked up in the
// main datafile, "qv.dat".
void QVSound_useMainData036();

// Release 0.41's music pause, that says so when the state would not
// change; music with nothing loaded is left alone without a word.
void QVMusic_pause036(QVMusic* music, int pause);

// Kept as release 0.41 has them, for a main to call directly: the file
// choosers (QVScreen_chooseDemo041, QVScreen_chooseSkin041) and the menu
// word (QVInput_readMenuKeys041: Enter is OK, then Esc, the arrows and the
// player's keys), which the title and the result page read.
