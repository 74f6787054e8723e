// Release 0.41's screens, sounds and music where they differ from release
// 0.45's: the fixed 800 x 600 screen, its five-item title, the pause whose
// Esc hold is counted in passes, hot keys on "demo.qvm" in the current
// folder, the choosers without the pointer's fall, the shift sound scaled
// by the option, and the music pause that checks for a change.
#pragma once

#include <array>
#include <cstdint>

#include "frontend/screens/hotkeys.h"
#include "frontend/screens/play.h"
#include "frontend/screens/title.h"

struct QVDisplay;
struct QVMusic;
struct QVPlayerView;

inline constexpr int QV_SCREEN_W_041 = 800;
inline constexpr int QV_SCREEN_H_041 = 600;
// The result pages' help line.
inline constexpr int QV_RESULT_HELP_Y_041 = 552;

// The menu word of release 0.41: Enter is OK and nothing else.
uint32_t QVInput_readMenuKeys041();

enum QVTitleChoice041 : int {
  QV_TITLE041_EXIT = 0,
  QV_TITLE041_PLAY = 1,
  QV_TITLE041_OPTIONS = 2,
  QV_TITLE041_SKIN = 3,
  QV_TITLE041_KEYS = 4,
};
inline constexpr std::array<const char*, 5> QV_TITLE_ITEMS_041 = {"Exit", "Play", "Options...", "Skin...",
                                                                 "Game Keys..."};
extern const QVTitleLayout QV_TITLE_LAYOUT_041;
// Centred on the middle of the screen and of the band above the orange
// one, each half of the art's size truncated.
void QVTitle_placeArt041(int pictureW, int artW, int artH, int* x, int* y);
// QVTitleChoice041; 0 on a quit request or without memory for the picture.
int QVScreen_runTitle041();

// The Esc hold of the pause, counted in passes of its loop: the press that
// opened the pause counts from 1, a later one from 0, and holding it past
// 59 passes quits; two releases resume.
struct QVPauseHold041 {
  int hold = 1;
  int releases = 0;
  bool quit = false;
};
inline constexpr int QV_PAUSE_HOLD_PASSES_041 = 59;
// One pass with Esc down or up; true while the pause goes on.
bool QVPauseHold041_pass(QVPauseHold041* state, bool escDown);
// 1 when the game must end (Esc held, or a close request), else 0. Esc,
// the clock, the rest and the close request are the display's host's.
int QVScreen_runPause041(QVDisplay* display);
// The same with the music paused and resumed by pauseMusic.
using QVMusicPause = void (*)(QVMusic* music, int pause);
int QVScreen_runPauseWith041(QVDisplay* display, QVMusicPause pauseMusic);

// "demo.qvm" by its plain name in the current folder: to play when it is
// there, and to record to.
bool QVHotkeys_demoHere041(QVPathBuffer* path);
bool QVHotkeys_demoForWriting041(QVPathBuffer* path);
// Those, in release 0.41's replay form, and its pause.
extern const QVHotkeyRules QV_HOTKEY_RULES_041;
int QVPlay_pollHotkeys041(QVPlayerView* view);

// The file choosers, ending without the pointer's fall.
int QVScreen_chooseDemo041();
int QVScreen_chooseSkin041();

// The shift sound follows the column when the display's shiftScale (the
// option "Shift sound scale") is set, whatever the skin says.
void QVSound_playEvents041(QVPlayerView* view, unsigned events, int countdown);

// The message a pause or resume that changes nothing shows, once.
inline constexpr const char* QV_MUSIC_UNCHANGING_041 = "QVMusic_pause\nunchanging.\n";
// Pauses (non-zero) or resumes (0) the music; a request for the state it
// is already in shows the message above and leaves it alone. A null
// object does nothing.
void QVMusic_pause041(QVMusic* music, int pause);

// Release 0.41's play loop: its rules, replay form, step, shift sound, panel
// and hot keys.
extern const QVPlayForm QV_PLAY_FORM_041;
