/*
 * Groups start-up calls into stages that a program runs between its own steps; the first two
 * report failure by return value, the last returns nothing.
 */
#include "frontend/program/start_steps.h"

#include <allegro.h>
#include <jpgalleg.h>

#include <cstdlib>
#include <ctime>

#include "files/writable.h"
#include "frontend/timer.h"
#include "frontend/video.h"

bool QVProgram_startAfterMode(QVFindFile find) {
  QVTimer_install();
  // Registers JPEG with Allegro, so it comes before the datafile load.
  jpgalleg_init();
  if (!QVProgram_loadMainData(find)) return false;
  QVProgram_installSwitchCallbacks();
  install_keyboard();
  return true;
}

int QVProgram_loadSkinOrShutDown(QVDisplay* display, const QVPathBuffer& fallback, const char* how,
                                 QVSkinAttempt attempt, void* context) {
  const int loaded = QVSkin_loadOrFallBack(fallback, how, attempt, context);
  if (loaded > 0) return 1;
  // A negative result skips this, as the display is already down.
  if (loaded == 0) QVVideo_shutdown(display);
  return 0;
}

void QVProgram_finishStartHere(QVGame* game) {
  // Whole seconds: two starts within the same second draw the same sequence.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  game->gimmick = QV_GIMMICK_MARATHON;
  QVFolder_checkWritable(".");
  // Counted from the tick's start, so time spent in earlier steps shortens this wait.
  QVProgram_waitForNotice();
}
