// Start-up of release 0.41: the settings before the mode, which is always
// 800 x 600 and draws the notice; no folders and no skin file before the
// mode, since the screen's size does not depend on it.
#include <allegro.h>

#include <algorithm>
#include <ctime>

#include "files/files.h"
#include "frontend/globals.h"
#include "frontend/program/start_steps.h"
#include "releases/r041/program/program041.h"
#include "releases/r041/screens/screens041.h"
#include "releases/r041/screens/skin041.h"
#include "releases/r041/ui/keys_screen041.h"
#include "releases/r041/ui/options/settings041.h"

void QVProgram041_create(QVProgram041* program) {
  *program = QVProgram041{};
  QVProgramRecords_create(&program->records);
  program->options = QV_DEFAULT_OPTIONS_041;
  program->defaultSkin = skinPath;
}

int QVProgram041_attemptSkin(void* program) {
  return QVSkin_load041(&static_cast<QVProgram041*>(program)->records.views[0], skinPath.data());
}

int QVProgram041_loadSkin(QVProgram041* program) { return QVProgram041_loadSkinOr(program, skinPath, ""); }

int QVProgram041_loadSkinOr(QVProgram041* program, const QVPathBuffer& fallback, const char* how) {
  return QVProgram_loadSkinOrShutDown(&program->records.displays[0], fallback, how, QVProgram041_attemptSkin, program);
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
  // The mode for option "Display (after restart)", with the notice on it.
  // A mode that cannot be had flips the option, saved for the next start.
  if (!QVProgram_setFixedMode(&program->options[QV_OPT041_WINDOWED], QV_SCREEN_W_041, QV_SCREEN_H_041)) {
    QVIni041_save(&program->options, QV_INI_NAME_041);
    return 1;
  }
  if (!QVProgram_startAfterMode(QVProgram_findHere)) return 1;
  QVInput041_init(&gameInput);
  records.games[0].seed = static_cast<uint32_t>(std::time(nullptr));
  QVProgram_installSound(&records.skin, QVProgram_findHere);
  QVOptions041_applyAll(&records.views[0], &program->options);
  // Only the default skin failing is fatal: a saved one gives way to it.
  if (!QVProgram041_loadSkinOr(program, program->defaultSkin, "using the default")) return 1;
  QVProgram_finishStartHere(&records.games[0]);
  return QV_PROGRAM_GO_ON;
}
