// The video mode, the legal notice, the display-switch callbacks and the
// shut-down of the screen's resources.
#pragma once

#include <array>

struct QVDisplay;

enum QVDisplayModeValue : int {
  QV_VIDEO_FULL_SCREEN = 0,
  QV_VIDEO_WINDOWED = 1,
};

// The window sizes a skin may ask for; outside them 800 x 600 stands.
inline constexpr int QV_WINDOW_MIN = 1;
inline constexpr int QV_WINDOW_MAX = 16384;

// The four lines of the notice shown while the game starts.
extern const std::array<const char*, 4> QV_LEGAL_LINES;

// Sets the graphics mode for the display mode option (0 full screen, 1
// windowed) at wndW x wndH: 0, or -1 when no mode could be set.
int QVVideo_setMode(int displayMode);
// The same at a size of the caller's, which must be usable.
int QVVideo_setModeAt(int displayMode, int width, int height);
// The window title and the colours that depend on the colour depth.
void QVVideo_initAfterModeSet();
void QVVideo_drawLegalNotice();
// System bitmaps do not survive a mode change: destroys the display's back
// buffer and the skin's connected sheet, leaving both NULL.
void QVVideo_releaseSystemBitmaps(QVDisplay* display);
void QVVideo_setTextMode();
// Every exit after the datafile loaded: the screen's resources, the music
// object and the sound driver.
void QVVideo_shutdown(QVDisplay* display);

// Display-switch callbacks, called on the library's thread.
void QVVideo_onSwitchIn();
void QVVideo_onSwitchOut();
