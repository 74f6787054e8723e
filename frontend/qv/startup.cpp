// Start-up in the order the rest relies on: the window size comes from the
// skin file before the first mode, the notice goes up before the slow
// loads, the assets load once options and sound are in place.
#include <allegro.h>

#include <cstdlib>
#include <ctime>

#include "files/files.h"
#include "frontend/globals.h"
#include "frontend/program/start_steps.h"
#include "frontend/qv/program.h"
#include "frontend/video.h"
#include "options/apply.h"
#include "options/ini.h"
#include "options/scenario.h"
#include "runner/input_allegro.h"

namespace {

// Whether the screen is the window the skin's size gives: a size no
// display has gives 800 x 600, as the mode change makes it.
bool screenFitsTheSkin() {
  const bool usable = wndW >= QV_WINDOW_MIN && wndW <= QV_WINDOW_MAX && wndH >= QV_WINDOW_MIN && wndH <= QV_WINDOW_MAX;
  return usable ? wndW == SCREEN_W && wndH == SCREEN_H : SCREEN_W == 800 && SCREEN_H == 600;
}

}  // namespace

int QVProgram_attemptSkin(void* context) {
  auto* program = static_cast<QVProgram*>(context);
  QVSkin_readFile(&program->records.views[0], skinPath.data());
  if (!screenFitsTheSkin() && !QVProgram_changeMode(program)) return -1;
  return QVSkin_load(&program->records.views[0], skinPath.data()) ? 1 : 0;
}

void QVProgram_create(QVProgram* program) {
  *program = QVProgram{};
  QVProgramRecords_create(&program->records);
  program->options = QV_DEFAULT_OPTIONS;
  program->lastPlayChoice = QV_PLAY_CUSTOM;
  program->defaultSkin = skinPath;
}

int QVProgram_setMode(QVProgram* program) {
  const int displayMode = program->options[QV_OPT_WNDW];
  if (QVVideo_setMode(displayMode) == 0) {
    QVSkin_readFile(&program->records.views[0], skinPath.data());
    return 1;
  }
  const bool windowed = displayMode == QV_VIDEO_WINDOWED;
  QVProgram_sayModeFailed(wndW, wndH, windowed);
  program->options[QV_OPT_WNDW] = windowed ? QV_VIDEO_FULL_SCREEN : QV_VIDEO_WINDOWED;
  QVIni_save(&program->options);
  return 0;
}

int QVProgram_loadSkin(QVProgram* program) {
  if (QVSkin_load(&program->records.views[0], skinPath.data())) return 1;
  QVVideo_shutdown(&program->records.displays[0]);
  return 0;
}

int QVProgram_loadSkinOr(QVProgram* program, const QVPathBuffer& fallback, const char* how) {
  return QVProgram_loadSkinOrShutDown(&program->records.displays[0], fallback, how, QVProgram_attemptSkin, program);
}

int QVProgram_changeMode(QVProgram* program) {
  QVVideo_releaseSystemBitmaps(&program->records.displays[0]);
  if (QVProgram_setMode(program)) return 1;
  QVVideo_shutdown(&program->records.displays[0]);
  return 0;
}

int QVProgram_start(QVProgram* program, int argc, char** argv) {
  QVProgramRecords& records = program->records;
  if (const int status = QVProgram_startLibrary(argc, argv); status != QV_PROGRAM_GO_ON) return status;
  QVPath_initForProgram();
  install_timer();
  QVOptions_setDefaults(&program->options);
  QVIni_load(&program->options);
  QVSkin_readFile(&records.views[0], skinPath.data());
  if (const int status = QVProgram_readCommandLine(argc, argv, &program->pendingDemo); status != QV_PROGRAM_GO_ON) {
    return status;
  }
  if (!QVProgram_setMode(program)) return 1;
  QVVideo_drawLegalNotice();
  if (!QVProgram_startAfterMode(QVProgram_findInFolders)) return 1;
  QVInput_init(&gameInput);
  records.games[0].seed = static_cast<uint32_t>(std::time(nullptr));
  QVProgram_installSound(&records.skin, QVProgram_findInFolders);
  QVOptions_applyAll(&records.views[0], &program->options);
  // A saved skin that cannot be had (moved, or broken since) must not stop
  // every start until the settings are edited: only the default is fatal.
  if (!QVProgram_loadSkinOr(program, program->defaultSkin, "using the default")) return 1;
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  QVProgram_waitForNotice();
  return QV_PROGRAM_GO_ON;
}
