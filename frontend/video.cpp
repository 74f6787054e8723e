/*
 * Chooses a colour depth, sets the graphics mode and tears the screen down again, working on
 * shared globals such as wndW, wndH and the colours. A successful mode set ends by recomputing
 * colours, since makecol packs them for the current depth. The switch callbacks just set flags and
 * draw nothing themselves.
 */
#include "frontend/video.h"

#include <allegro.h>

#include "files/message.h"
#include "frontend/globals.h"
#include "frontend/media/music.h"
#include "frontend/media/skin.h"
#include "frontend/media/sound.h"
#include "options/apply.h"
#include "runner/view.h"

const std::array<const char*, 4> QV_LEGAL_LINES = {
    "QUARVEN falling-block puzzle. Copyright the QUARVEN developers, 2006-2008.",
    "Not sponsored or endorsed by the holder of any other block game's trademark.",
    "This program comes with ABSOLUTELY NO WARRANTY.",
    "It is free software; you may redistribute it under the conditions of its licence.",
};

namespace {

constexpr int DEFAULT_DEPTH = 16;
constexpr int FALLBACK_DEPTH = 15;
constexpr int NOTICE_X = 16;
constexpr int NOTICE_Y = 532;
constexpr int NOTICE_LINE = 12;

void destroyBitmap(BITMAP** bitmap) {
  if (*bitmap) destroy_bitmap(*bitmap);
  *bitmap = nullptr;
}

// A window of a size the display cannot have ends the program in the X
// server; such a skin gets the default size instead.
void keepWindowSizeUsable() {
  const bool usable = wndW >= QV_WINDOW_MIN && wndW <= QV_WINDOW_MAX && wndH >= QV_WINDOW_MIN && wndH <= QV_WINDOW_MAX;
  if (usable) return;
  // Reported before the reset below, so the message shows the rejected numbers; both sides are
  // then replaced, so 16385x600 becomes 800x600.
  QVMessage_reportf("ignoring window size %dx%d: a window is %d to %d pixels each way\n", wndW, wndH, QV_WINDOW_MIN,
                    QV_WINDOW_MAX);
  wndW = 800;
  wndH = 600;
}

}  // namespace

int QVVideo_setMode(int displayMode) {
  keepWindowSizeUsable();
  return QVVideo_setModeAt(displayMode, wndW, wndH);
}

int QVVideo_setModeAt(int displayMode, int width, int height) {
  int depth = desktop_color_depth();
  // An 8-bit desktop is raised to 16 bits; depths of 15 and up stay as they are.
  if (depth < 15) depth = DEFAULT_DEPTH;
  const int card = displayMode == QV_VIDEO_WINDOWED ? GFX_AUTODETECT_WINDOWED : GFX_AUTODETECT_FULLSCREEN;
  set_color_depth(depth);
  if (set_gfx_mode(card, width, height, 0, 0) != 0) {
    // A failure at 16 bits is tried once more at 15; at 24 or 32 it returns -1 at once.
    if (depth != DEFAULT_DEPTH) return -1;
    set_color_depth(FALLBACK_DEPTH);
    if (set_gfx_mode(card, width, height, 0, 0) != 0) return -1;
  }
  QVVideo_initAfterModeSet();
  return 0;
}

void QVVideo_initAfterModeSet() {
  set_window_title("QUARVEN");
  bgColor = makecol(255, 255, 255);
  pfColor = makecol(255, 255, 255);
  hiliteColor = makecol(255, 255, 204);
}

void QVVideo_drawLegalNotice() {
  acquire_screen();
  clear_to_color(screen, pfBgColor);
  for (size_t line = 0; line < QV_LEGAL_LINES.size(); ++line) {
    // Rows start at y 532, 544, 556 and 568; background -1 leaves the cleared colour showing
    // around the letters.
    textout_ex(screen, font, QV_LEGAL_LINES[line], NOTICE_X, NOTICE_Y + NOTICE_LINE * static_cast<int>(line), pfColor,
               -1);
  }
  release_screen();
}

void QVVideo_releaseSystemBitmaps(QVDisplay* display) {
  destroyBitmap(&display->backBuffer);
  if (display->skin) destroyBitmap(&display->skin->connectedSheet);
}

void QVVideo_setTextMode() { set_gfx_mode(GFX_TEXT, 0, 0, 0, 0); }

void QVVideo_shutdown(QVDisplay* display) {
  destroyBitmap(&display->backBuffer);
  if (QVSkin* skin = display->skin) {
    destroyBitmap(&skin->background);
    destroyBitmap(&skin->blocks);
    destroyBitmap(&skin->connectedSheet);
    // The music goes while the sound driver is still installed; the mode changes last, after the
    // bitmaps are gone.
    QVMusic_destroy(skin->music);
    skin->music = nullptr;
  }
  if (soundInstalled) {
    remove_sound();
    soundInstalled = 0;
  }
  QVVideo_setTextMode();
}

void QVVideo_onSwitchIn() { redrawAll = 1; }

// Or-ing keeps a request already pending; with pauseOnSwitch at 0 it adds nothing.
void QVVideo_onSwitchOut() { pauseRequest |= pauseOnSwitch.load(); }
