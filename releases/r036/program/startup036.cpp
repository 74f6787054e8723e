// Start-up of release 0.36: release 0.41's order (settings, then the fixed
// 800 x 600 mode that draws the notice) without a command line, without
// "sound.dat" (its samples are looked up in "qv.dat") and with the key
// file "qv-keys.005".
#include <allegro.h>

#include <ctime>

#include "files/files.h"
#include "frontend/globals.h"
#include "frontend/program/program.h"
#include "frontend/program/start_steps.h"
#include "releases/r036/program/program036.h"
#include "releases/r036/screens/screens036.h"
#include "releases/r036/screens/skin036.h"
#include "releases/r036/ui/keys_screen036.h"
#include "releases/r036/ui/options/settings036.h"
#include "releases/r041/screens/screens041.h"

void QVProgram036_create(QVProgram036* program) {
  *program = QVProgram036{};
  QVProgramRecords_link(&program->view, &program->game, &program->control, &program->display, &program->skin);
  QVSkin_start036(&program->view);
  program->options = QV_DEFAULT_OPTIONS_036;
  program->defaultSkin = skinPath;
}

int QVProgram036_attemptSkin(void* program) {
  return QVSkin_load036(&static_cast<QVProgram036*>(program)->view, skinPath.data());
}

int QVProgram036_loadSkin(QVProgram036* program) { return QVProgram036_loadSkinOr(program, skinPath, ""); }

int QVProgram036_loadSkinOr(QVProgram036* program, const QVPathBuffer& fallback, const char* how) {
  return QVProgram_loadSkinOrShutDown(&program->display, fallback, how, QVProgram036_attemptSkin, program);
}

int QVProgram036_start(QVProgram036* program) {
  // Checked against the library the program was built with; without it
  // there is no screen to go on with.
  if (!QVProgram_initLibrary()) return 1;
  install_timer();
  QVIni036_load(&program->options, QV_INI_NAME_036);
  // The mode for option "Display (after restart)"; one that cannot be had
  // is tried the other way at the next start.
  if (!QVProgram_setFixedMode(&program->options[QV_OPT036_WINDOWED], QV_SCREEN_W_041, QV_SCREEN_H_041)) {
    QVIni036_save(&program->options, QV_INI_NAME_036);
    return 1;
  }
  if (!QVProgram_startAfterMode(QVProgram_findHere)) return 1;
  QVInput036_init(&gameInput);
  program->game.seed = static_cast<uint32_t>(std::time(nullptr));
  QVProgram_installSoundDriver(&program->skin);
  QVSound_useMainData036();
  QVOptions036_applyAll(&program->view, &program->options);
  // Only the default skin failing is fatal: a saved one gives way to it.
  if (!QVProgram036_loadSkinOr(program, program->defaultSkin, "using the default")) return 1;
  QVProgram_finishStartHere(&program->game);
  return QV_PROGRAM_GO_ON;
}
