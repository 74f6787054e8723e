/*
 * Runs Allegro's file selector for a replay or a skin, and shows the notice for a replay that
 * cannot be played. Both choosers go through one helper, which hands a closing callback to run
 * after the selector; by default that is the pointer's fall. A replay's path is edited directly in
 * demoPath, while a skin's is edited in a copy and stored only once the setter accepts it.
 */
#include "frontend/screens/file_screens.h"

#include <allegro.h>

#include "files/files.h"
#include "files/message.h"
#include "frontend/globals.h"
#include "frontend/media/skin.h"
#include "frontend/media/sound.h"
#include "frontend/screens/menu_input.h"

namespace {

constexpr int DROP_STEP = 20;
constexpr int DROP_REST_MS = 10;
constexpr int DROP_STOP_ABOVE_BOTTOM = 25;
constexpr int DROP_REST_ABOVE_BOTTOM = 5;
constexpr int DROP_VOLUME = 192;
constexpr int SELECTOR_W = 600;
constexpr int SELECTOR_H = 400;
constexpr int IDLE_REST_MS = 30;

// The library's file selector in the small font, with the mouse for as
// long as it is open; 1 when a file was chosen.
int QVScreen_selectFile(const char* title, char* path, const char* extension, int size, QVChooserEnd end) {
  FONT* const before = font;
  // The selector draws in Allegro's global font, so the caller's is put back before returning.
  font = smallFont;
  install_mouse();
  const int chosen = file_select_ex(title, path, extension, size, SELECTOR_W, SELECTOR_H);
  // Runs before remove_mouse, because the pointer can only be moved while the mouse is installed.
  if (end) end();
  remove_mouse();
  font = before;
  return chosen != 0;
}

struct QVMismatchLine {
  int y;
  bool big;
  const char* text;  // NULL: the replay's path
};
constexpr QVMismatchLine MISMATCH_LINES[] = {
    {100, true, "The demo"},
    {130, false, nullptr},
    {150, true, "could not be played because it was"},
    {180, true, "recorded with a different version"},
    {210, true, "of QUARVEN software."},
};
constexpr int MISMATCH_X = 100;

}  // namespace

void QVScreen_dropMouse() {
  // With a height of 600 the limit is 31 steps, about 310 ms. A pointer at y 40 takes 27, stops at
  // 580 and is then set to 595.
  const int limit = SCREEN_H / DROP_STEP + 1;
  for (int step = 0; step < limit && mouse_y < SCREEN_H - DROP_STOP_ABOVE_BOTTOM; ++step) {
    position_mouse(mouse_x, mouse_y + DROP_STEP);
    rest(DROP_REST_MS);
  }
  QVSound_play("land_wav", DROP_VOLUME);
  position_mouse(mouse_x, SCREEN_H - DROP_REST_ABOVE_BOTTOM);
  QVSound_play("lock_wav", DROP_VOLUME);
}

int QVScreen_chooseDemo() { return QVScreen_chooseDemoWith(QVScreen_dropMouse); }

int QVScreen_chooseSkin() { return QVScreen_chooseSkinWith(QVScreen_dropMouse); }

int QVScreen_chooseDemoWith(QVChooserEnd end) {
  return QVScreen_selectFile("Choose a demo:", demoPath.data(), "qvm", static_cast<int>(demoPath.size()), end) ? 0
                                                                                                               : -1;
}

int QVScreen_chooseSkinWith(QVChooserEnd end) {
  // The settings file keeps the skin path on a line of its own, so a chosen
  // path goes through the one setter that holds it to that.
  QVPathBuffer chosen = skinPath;
  if (!QVScreen_selectFile("Choose a skin:", chosen.data(), "skin", static_cast<int>(chosen.size()), end)) return -1;
  // A refusal leaves skinPath as it was and returns the same -1 as a cancel; only the message
  // tells them apart.
  if (!QVPath_setSkinPath(chosen.data())) {
    QVMessage_reportf("Skin path not usable (longer than %zu characters, or more than one line):\n%s\n", QV_PATH_MAX,
                      chosen.data());
    return -1;
  }
  return 0;
}

void QVScreen_showDemoMismatch() {
  acquire_screen();
  clear_to_color(screen, bgColor);
  for (const QVMismatchLine& line : MISMATCH_LINES) {
    textout_ex(screen, line.big ? bigFont : smallFont, line.text ? line.text : demoPath.data(), MISMATCH_X, line.y,
               textColor, -1);
  }
  // Released before the wait, since Allegro input may stall while the screen is held.
  release_screen();
  QVMenuReader reader;
  for (;;) {
    const uint32_t pressed = QVMenuReader_read(&reader);
    rest(IDLE_REST_MS);
    if (pressed & (QV_MENU_BACK | QV_MENU_OK)) return;
  }
}
