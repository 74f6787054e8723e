// Start-up in the order the rest relies on: the window size comes from the
// skin file before the first mode, the notice goes up before the slow
// loads, the assets load once options and sound are in place.
#include <allegro.h>
#include <jpgalleg.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "files/files.h"
#include "files/message.h"
#include "frontend/globals.h"
#include "frontend/music.h"
#include "frontend/platform.h"
#include "frontend/play_host.h"
#include "frontend/qv/program.h"
#include "frontend/sound.h"
#include "frontend/timer.h"
#include "frontend/video.h"
#include "options/apply.h"
#include "options/ini.h"
#include "options/scenario.h"
#include "runner/input_allegro.h"

namespace {

constexpr uint16_t CELL_SIZE = 24;
constexpr uint16_t WELL_BOTTOM = 552;
constexpr int VOICES = 8;
// The notice stays up about 3.1 s from the tick's start.
constexpr uint32_t NOTICE_TICKS = 180;
constexpr uint32_t NOTICE_MS = 3100;
constexpr uint32_t MS_PER_TICK = 16;
// Far above the game's datafiles (a few hundred kilobytes).
constexpr size_t DATAFILE_SIZE_MAX = 64u * 1024 * 1024;
constexpr const char* USAGE = "Usage: qv [DEMOFILE]\n";

// The library's own version check, against the headers the program was
// built with.
bool initLibrary() {
  const int version = MAKE_VERSION(ALLEGRO_VERSION, ALLEGRO_SUB_VERSION, ALLEGRO_WIP_VERSION);
  if (_install_allegro_version_check(SYSTEM_AUTODETECT, &errno, atexit, version) == 0) return true;
  // No screen to show a box on: the terminal is all there is.
  std::fprintf(stderr, "qv: could not start the Allegro library (%s); is there an X display (DISPLAY)?\n",
               allegro_error[0] ? allegro_error : "no system driver");
  return false;
}

// Datafiles go through the library's loader by name; only a regular file
// of a sane size is handed to it, so a FIFO or a device cannot hold it up.
DATAFILE* loadDatafile(const char* name) {
  QVPathBuffer path;
  if (!QVPath_find(&path, name) || !QVFile_openForReading(path.data(), DATAFILE_SIZE_MAX)) return nullptr;
  return load_datafile(path.data());
}

FONT* datafileFont(const char* name) {
  const DATAFILE* object = mainData ? find_datafile_object(mainData, name) : nullptr;
  return object && object->type == DAT_FONT ? static_cast<FONT*>(object->dat) : nullptr;
}

// QV_PROGRAM_GO_ON, 0 after the usage text; a replay name is kept.
int readCommandLine(QVProgram* program, int argc, char** argv) {
  if (argc < 2) return QV_PROGRAM_GO_ON;
  const char* argument = argv[1];
  if (argument[0] == '-') {
    if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
      QVMessage_show(USAGE);
      return 0;
    }
    return QV_PROGRAM_GO_ON;
  }
  // Copied when it is played, so a long one is cut there.
  program->pendingDemo = argument;
  return QV_PROGRAM_GO_ON;
}

int loadMainData() {
  set_color_conversion(COLORCONV_NONE);
  mainData = loadDatafile("qv.dat");
  set_color_conversion(COLORCONV_TOTAL);
  if (!mainData) {
    QVVideo_setTextMode();
    QVMessage_show("QUARVEN fatal error: Could not load datafile qv.dat\n");
    return 0;
  }
  smallFont = datafileFont("Aver16_bmp");
  if (!smallFont) smallFont = font;
  bigFont = datafileFont("Aver32_bmp");
  if (!bigFont) bigFont = smallFont;
  return 1;
}

void installSwitchCallbacks() {
  if (set_display_switch_mode(SWITCH_BACKGROUND) == 0 || set_display_switch_mode(SWITCH_BACKAMNESIA) == 0) {
    set_display_switch_callback(SWITCH_OUT, QVVideo_onSwitchOut);
  }
  set_display_switch_callback(SWITCH_IN, QVVideo_onSwitchIn);
}

void installSound(QVProgram* program) {
  reserve_voices(VOICES, 0);
  set_volume_per_voice(0);
  soundInstalled = static_cast<uint8_t>(QVPlatform_installSound());
  program->skin.music = QVMusic_create();
  soundData = loadDatafile("sound.dat");
}

void waitForNotice() {
  const uint32_t ticks = QVTimer_getTicks();
  if (ticks < NOTICE_TICKS) rest(NOTICE_MS - MS_PER_TICK * ticks);
}

}  // namespace

void QVProgram_create(QVProgram* program) {
  *program = QVProgram{};
  program->skin.blkW = CELL_SIZE;
  program->skin.blkH = CELL_SIZE;
  program->skin.wellBottom = WELL_BOTTOM;
  for (size_t i = 0; i < program->views.size(); ++i) {
    QVPlayerView& view = program->views[i];
    view.game = &program->games[i];
    view.control = &program->controls[i];
    view.display = &program->displays[i];
    view.drawRows = -1;
    program->displays[i].skin = &program->skin;
    program->displays[i].host = &QV_ALLEGRO_PLAY_HOST;  // the library's clock, keys and screen
    program->viewList[i] = &view;
  }
  program->options = QV_DEFAULT_OPTIONS;
  program->lastPlayChoice = QV_PLAY_CUSTOM;
}

int QVProgram_setMode(QVProgram* program) {
  const int displayMode = program->options[QV_OPT_WNDW];
  if (QVVideo_setMode(displayMode) == 0) {
    QVSkin_readFile(&program->views[0], skinPath.data());
    return 1;
  }
  const bool windowed = displayMode == QV_VIDEO_WINDOWED;
  QVMessage_showf("QUARVEN fatal error: Could not open an %dx%d pixel %s.\nTrying %s next time.\n", wndW, wndH,
                  windowed ? "window" : "screen mode", windowed ? "the full screen" : "a window");
  program->options[QV_OPT_WNDW] = windowed ? QV_VIDEO_FULL_SCREEN : QV_VIDEO_WINDOWED;
  QVIni_save(&program->options);
  return 0;
}

int QVProgram_loadSkin(QVProgram* program) {
  if (QVSkin_load(&program->views[0], skinPath.data())) return 1;
  QVVideo_shutdown(&program->displays[0]);
  return 0;
}

int QVProgram_start(QVProgram* program, int argc, char** argv) {
  if (!initLibrary()) return 1;
  QVPath_initForProgram();
  install_timer();
  QVOptions_setDefaults(&program->options);
  QVIni_load(&program->options);
  QVSkin_readFile(&program->views[0], skinPath.data());
  if (const int status = readCommandLine(program, argc, argv); status != QV_PROGRAM_GO_ON) return status;
  if (!QVProgram_setMode(program)) return 1;
  QVVideo_drawLegalNotice();
  QVTimer_install();
  jpgalleg_init();
  if (!loadMainData()) return 1;
  installSwitchCallbacks();
  install_keyboard();
  QVInput_init(&gameInput);
  program->games[0].seed = static_cast<uint32_t>(std::time(nullptr));
  installSound(program);
  QVOptions_applyAll(&program->views[0], &program->options);
  if (!QVProgram_loadSkin(program)) return 1;
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  waitForNotice();
  return QV_PROGRAM_GO_ON;
}
