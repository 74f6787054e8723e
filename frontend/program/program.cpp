#include "frontend/program/program.h"

#include <allegro.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "files/message.h"
#include "frontend/allegro_host.h"
#include "frontend/globals.h"
#include "frontend/media/datafile.h"
#include "frontend/media/music.h"
#include "frontend/media/sound.h"
#include "frontend/platform.h"
#include "frontend/timer.h"
#include "frontend/video.h"

namespace {

constexpr uint16_t CELL_SIZE = 24;
constexpr uint16_t WELL_BOTTOM = 552;
constexpr int VOICES = 8;
// The notice stays up about 3.1 s from the tick's start.
constexpr uint32_t NOTICE_TICKS = 180;
constexpr uint32_t NOTICE_MS = 3100;
constexpr uint32_t MS_PER_TICK = 16;
constexpr const char* USAGE = "Usage: qv [DEMOFILE]\n";
// An X server resets when its last client leaves, and drops a connection
// that comes meanwhile: a start that meets the reset fails though the
// display is there, and one a moment later goes through. The library's X
// start fails without a reason, so such a failure is tried again, for
// about a second, while a display is named.
constexpr int LIBRARY_ATTEMPTS = 10;
constexpr int LIBRARY_RETRY_MS = 100;

// Only a regular file of a sane size that passes the datafile check reaches
// the library's loader, so neither a FIFO nor a damaged file can hold it up
// or bring it down; a refused one is said on standard error.
DATAFILE* loadDatafile(QVFindFile find, const char* name) {
  QVPathBuffer path;
  if (!find(&path, name)) return nullptr;
  return QVDatafile_load(path.data());
}

FONT* datafileFont(const char* name) {
  const DATAFILE* object = mainData ? find_datafile_object(mainData, name) : nullptr;
  return object && object->type == DAT_FONT ? static_cast<FONT*>(object->dat) : nullptr;
}

// Without DISPLAY the library has no system driver to start.
bool displayNamed() {
  const char* display = std::getenv("DISPLAY");
  return display && display[0] != '\0';
}

// A box's text on standard error; the program then goes on as after the
// box, whose keys were held back until let go, so scripts and tests meet
// what a player does.
void showInPlaceOfBox(void*, const char* text) {
  std::fputs(text, stderr);
  std::fflush(stderr);
  QVMessage_noteBoxClosed();
}

}  // namespace

bool QVProgram_findInFolders(QVPathBuffer* path, const char* name) { return QVPath_find(path, name) != 0; }

bool QVProgram_findHere(QVPathBuffer* path, const char* name) {
  const int length = std::snprintf(path->data(), path->size(), "%s", name);
  return length >= 0 && static_cast<size_t>(length) < path->size() && QVPath_exists(path->data()) != 0;
}

void QVProgramRecords_create(QVProgramRecords* records) {
  *records = QVProgramRecords{};
  records->skin.blkW = CELL_SIZE;
  records->skin.blkH = CELL_SIZE;
  records->skin.wellBottom = WELL_BOTTOM;
  for (size_t i = 0; i < records->views.size(); ++i) {
    QVProgramRecords_link(&records->views[i], &records->games[i], &records->controls[i], &records->displays[i],
                          &records->skin);
    records->viewList[i] = &records->views[i];
  }
}

void QVProgramRecords_link(QVPlayerView* view, QVGame* game, QVControlState* control, QVDisplay* display,
                           QVSkin* skin) {
  view->game = game;
  view->control = control;
  view->display = display;
  view->drawRows = -1;
  display->skin = skin;
  display->host = &QV_ALLEGRO_PLAY_HOST;  // the library's clock, keys and screen
}

void QVProgram_routeMessages() {
  const char* route = std::getenv("QV_MESSAGES");
  if (route && std::strcmp(route, "stderr") == 0) {
    QVMessage_setSink(showInPlaceOfBox, nullptr);
    return;
  }
  QVMessage_setSink(QVPlatform_showMessageBox, nullptr);
}

bool QVProgram_initLibrary() {
  const int version = MAKE_VERSION(ALLEGRO_VERSION, ALLEGRO_SUB_VERSION, ALLEGRO_WIP_VERSION);
  for (int attempt = 1; _install_allegro_version_check(SYSTEM_AUTODETECT, &errno, atexit, version) != 0; ++attempt) {
    // Only the X connection fails without a reason; a library that says
    // why (another version), or no display at all, is not worth a wait.
    if (attempt == LIBRARY_ATTEMPTS || allegro_error[0] || !displayNamed()) {
      std::fprintf(stderr, "qv: could not start the Allegro library (%s); is there an X display (DISPLAY)?\n",
                   allegro_error[0] ? allegro_error : "no system driver");
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(LIBRARY_RETRY_MS));
  }
  return true;
}

bool QVProgram_asksForHelp(int argc, char** argv) {
  return argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
}

int QVProgram_startLibrary(int argc, char** argv) {
  if (QVProgram_asksForHelp(argc, argv)) {
    // Said at once where a terminal sees it; the box follows once the
    // library is up, and without a display there will be none.
    std::fputs(USAGE, stdout);
    std::fflush(stdout);
    if (!displayNamed()) return 0;
  }
  return QVProgram_initLibrary() ? QV_PROGRAM_GO_ON : 1;
}

int QVProgram_readCommandLine(int argc, char** argv, const char** pendingDemo) {
  if (argc < 2) return QV_PROGRAM_GO_ON;
  const char* argument = argv[1];
  if (argument[0] == '-') {
    if (QVProgram_asksForHelp(argc, argv)) {
      QVMessage_show(USAGE);
      return 0;
    }
    return QV_PROGRAM_GO_ON;
  }
  *pendingDemo = argument;
  return QV_PROGRAM_GO_ON;
}

int QVProgram_loadMainData(QVFindFile find) {
  set_color_conversion(COLORCONV_NONE);
  mainData = loadDatafile(find, "qv.dat");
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

void QVProgram_installSwitchCallbacks() {
  if (set_display_switch_mode(SWITCH_BACKGROUND) == 0 || set_display_switch_mode(SWITCH_BACKAMNESIA) == 0) {
    set_display_switch_callback(SWITCH_OUT, QVVideo_onSwitchOut);
  }
  set_display_switch_callback(SWITCH_IN, QVVideo_onSwitchIn);
}

void QVProgram_installSound(QVSkin* skin, QVFindFile find) {
  QVProgram_installSoundDriver(skin);
  soundData = loadDatafile(find, "sound.dat");
}

void QVProgram_installSoundDriver(QVSkin* skin) {
  reserve_voices(VOICES, 0);
  set_volume_per_voice(0);
  soundInstalled = static_cast<uint8_t>(QVPlatform_installSound());
  skin->music = QVMusic_create();
}

void QVProgram_waitForNotice() {
  const uint32_t ticks = QVTimer_getTicks();
  if (ticks < NOTICE_TICKS) rest(NOTICE_MS - MS_PER_TICK * ticks);
}

void QVProgram_sayModeFailed(int width, int height, bool windowed) {
  QVMessage_showf("QUARVEN fatal error: Could not open an %dx%d pixel %s.\nTrying %s next time.\n", width, height,
                  windowed ? "window" : "screen mode", windowed ? "the full screen" : "a window");
}

bool QVProgram_setFixedMode(int32_t* displayMode, int width, int height) {
  if (QVVideo_setModeAt(*displayMode, width, height) == 0) {
    QVVideo_drawLegalNotice();
    return true;
  }
  const bool windowed = *displayMode == QV_VIDEO_WINDOWED;
  QVProgram_sayModeFailed(width, height, windowed);
  *displayMode = windowed ? QV_VIDEO_FULL_SCREEN : QV_VIDEO_WINDOWED;
  return false;
}

void QVProgram_takePendingDemo(const char** pendingDemo) {
  std::strncpy(demoPath.data(), *pendingDemo, demoPath.size() - 1);
  demoPath.back() = '\0';
  *pendingDemo = nullptr;
}

bool QVProgram_quitRequested() { return gameInput.quitRequest.load() != 0; }

void QVProgram_runGame(QVProgramRecords* records, const QVPlayForm* form) {
  QVMusic_start(records->skin.music, QV_MUSIC_BUFFER_SAMPLES, bgmVolume);
  QVPlay_runGameWith(form, records->viewList.data(), 1);
  QVMusic_stop(records->skin.music);
}
