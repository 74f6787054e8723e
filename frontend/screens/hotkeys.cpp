#include "frontend/screens/hotkeys.h"

#include <allegro.h>

#include "core/game.h"
#include "files/files.h"
#include "files/message.h"
#include "frontend/allegro_host.h"
#include "frontend/globals.h"
#include "frontend/render/render.h"
#include "frontend/screens/game_screens.h"
#include "runner/control.h"
#include "runner/replay.h"
#include "runner/view.h"

namespace {

// ']': stops a replay being played, so the player goes on from where it
// got to, or loads "demo.qvm" into the running game and plays it.
void QVHotkeys_togglePlayback(QVPlayerView* view, const QVHotkeyRules* rules) {
  QVControlState* control = view->control;
  view->display->recordRequest = 0;
  QVPlay_closeReplay(&control->recording);
  if (control->playback) {
    QVPlay_closeReplay(&control->playback);
  } else {
    QVPathBuffer path{};
    if (rules->findDemo(&path)) {
      // A refused file leaves the game as it was and has said why.
      QVReplay* replay = rules->open(path.data(), view->game);
      if (replay) QVControlState_startPlayback(control, replay);
    }
    view->lockCount = 0;  // the speed figure starts again
  }
  view->drawRows = -1;
  // Even a ']' that found nothing to play marks the game, as every
  // release has.
  view->game->fromSavedState = 1;
}

// '[' (or "Record all games"): stops a replay being played, then stops a
// running recording or starts one from the game as it stands.
void QVHotkeys_toggleRecording(QVPlayerView* view, const QVHotkeyRules* rules) {
  QVControlState* control = view->control;
  QVPlay_closeReplay(&control->playback);
  if (control->recording) {
    QVPlay_closeReplay(&control->recording);
    return;
  }
  QVPathBuffer path{};
  if (!rules->demoForWriting(&path)) return;
  // A file that cannot be made is reported by the replay layer.
  control->recording = rules->create(path.data(), view->game);
}

bool QVHotkeys_findDemo(QVPathBuffer* path) { return QVPath_find(path, QV_DEMO_FILE) != 0; }

bool QVHotkeys_demoInUserFolder(QVPathBuffer* path) {
  if (QVPath_userFile(path, QV_DEMO_FILE)) return true;
  QVMessage_reportf("Not recording: the path of %s in the user folder is too long.\n", QV_DEMO_FILE);
  return false;
}

}  // namespace

const QVHotkeyRules QV_HOTKEY_RULES = {
    .findDemo = QVHotkeys_findDemo,
    .demoForWriting = QVHotkeys_demoInUserFolder,
    .open = QVReplay_open,
    .create = QVReplay_create,
    .runPause = QVScreen_runPause,
};

void QVPlay_closeReplay(QVReplay** slot) {
  QVReplay_close(*slot);
  *slot = nullptr;
}

int QVPlay_pollHotkeys(QVPlayerView* view) { return QVPlay_pollHotkeysWith(view, &QV_HOTKEY_RULES); }

int QVPlay_pollHotkeysWith(QVPlayerView* view, const QVHotkeyRules* rules) {
  QVDisplay* display = view->display;
  const QVPlayHost* host = QVPlayHost_of(display);
  while (true) {
    int scancode = 0;
    const int character = host->readKey(host->context, &scancode);
    if (character < 0) break;
    if (scancode == KEY_ESC) {
      pauseRequest = 1;
    } else if (scancode == KEY_PRTSCR) {
      QVRender_saveScreenshot();
    } else if (character == '[') {
      // Only a request: several '[' in one poll act once.
      display->recordRequest = 1;
    } else if (character == ']') {
      QVHotkeys_togglePlayback(view, rules);
    }
  }
  if (display->recordRequest) {
    display->recordRequest = 0;
    QVHotkeys_toggleRecording(view, rules);
  }
  int result = 0;
  if (pauseRequest) {
    result = rules->runPause(display);
    pauseRequest = 0;
  }
  if (QVPlayHost_quitRequested(host)) result = 1;
  return result;
}
