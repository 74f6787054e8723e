// Start-up of release 0.41: the settings before the mode, which is always
// 800 x 600 and draws the notice; no folders and no skin file before the
// mode, since the screen's size does not depend on it.
#include <allegro.h>
#include <jpgalleg.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "files/files.h"
#include "files/writable.h"
#include "frontend/globals.h"
#include "frontend/timer.h"
#include "frontend/video.h"
#include "releases/r041/program/program041.h"
#include "releases/r041/screens/screens041.h"
#include "releases/r041/screens/skin041.h"
#include "releases/r041/ui/keys_screen041.h"
#include "releases/r041/ui/options/settings041.h"

namespace {

// The mode for option "Display (after restart)", with the notice on it. A
// mode that cannot be had says so, flips the option for the next start
// and saves it: then 0.
int setMode(QVProgram041* program) {
  if (QVProgram_setFixedMode(&program->options[QV_OPT041_WINDOWED], QV_SCREEN_W_041, QV_SCREEN_H_041)) return 1;
  QVIni041_save(&program->options, QV_INI_NAME_041);
  return 0;
}

int attemptSkin(void* context) {
  return QVSkin_load041(&static_cast<QVProgram041*>(context)->records.views[0], skinPath.data());
}

}  // namespace

void QVProgram041_create(QVProgram041* program) {
  *program = QVProgram041{};
  QVProgramRecords_create(&program->records);
  program->options = QV_DEFAULT_OPTIONS_041;
  program->defaultSkin = skinPath;
}

int QVProgram041_loadSkin(QVProgram041* program) { return QVProgram041_loadSkinOr(program, skinPath, ""); }

int QVProgram041_loadSkinOr(QVProgram041* program, const QVPathBuffer& fallback, const char* how) {
  if (QVSkin_loadOrFallBack(fallback, how, attemptSkin, program)) return 1;
  QVVideo_shutdown(&program->records.displays[0]);
  return 0;
}

uint16_t QVProgram041_wellShift(int blkH, int wellHeight) {
  constexpr int FULL_ROWS = 20;
  constexpr int MIDDLE = 480;
  const int shift = std::min(MIDDLE - blkH * wellHeight, (FULL_ROWS - wellHeight) * blkH);
  return static_cast<uint16_t>(std::max(shift, 0));
}

int QVProgram041_start(QVProgram041* program, int argc, char** argv) {
  QVProgramRecords& records = program->records;
  if (const int status = QVProgram_startLibrary(argc, argv); status != QV_PROGRAM_GO_ON) return status;
  install_timer();
  QVIni041_load(&program->options, QV_INI_NAME_041);
  if (const int status = QVProgram_readCommandLine(argc, argv, &program->pendingDemo); status != QV_PROGRAM_GO_ON) {
    return status;
  }
  if (!setMode(program)) return 1;
  QVTimer_install();
  jpgalleg_init();
  if (!QVProgram_loadMainData(QVProgram_findHere)) return 1;
  QVProgram_installSwitchCallbacks();
  install_keyboard();
  QVInput041_init(&gameInput);
  records.games[0].seed = static_cast<uint32_t>(std::time(nullptr));
  QVProgram_installSound(&records.skin, QVProgram_findHere);
  QVOptions041_applyAll(&records.views[0], &program->options);
  // Only the default skin failing is fatal: a saved one gives way to it.
  if (!QVProgram041_loadSkinOr(program, program->defaultSkin, "using the default")) return 1;
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  records.games[0].gimmick = QV_GIMMICK_MARATHON;  // the Play menu's memory
  // Every file it keeps goes into the folder it started in.
  QVFolder_checkWritable(".");
  QVProgram_waitForNotice();
  return QV_PROGRAM_GO_ON;
}
