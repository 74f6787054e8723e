#include "frontend/hotkeys.h"

#include <allegro.h>

#include "core/game.h"
#include "files/files.h"
#include "files/message.h"
#include "frontend/game_screens.h"
#include "frontend/globals.h"
#include "frontend/render.h"
#include "runner/control.h"
#include "runner/replay.h"
#include "runner/view.h"

namespace {

// ']': stops a replay being played, so the player goes on from where it
// got to, or loads "demo.qvm" into the running game and plays it.
void QVHotkeys_togglePlayback(QVPlayerView* view) {
  QVControlState* control = view->control;
  view->display->recordRequest = 0;
  QVPlay_closeReplay(&control->recording);
  if (control->playback) {
    QVPlay_closeReplay(&control->playback);
  } else {
    QVPathBuffer path{};
    if (QVPath_find(&path, QV_DEMO_FILE)) {
      // A refused file leaves the game as it was and has said why.
      QVReplay* replay = QVReplay_open(path.data(), view->game);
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
void QVHotkeys_toggleRecording(QVPlayerView* view) {
  QVControlState* control = view->control;
  QVPlay_closeReplay(&control->playback);
  if (control->recording) {
    QVPlay_closeReplay(&control->recording);
    return;
  }
  QVPathBuffer path{};
  if (!QVPath_userFile(&path, QV_DEMO_FILE)) {
    QVMessage_showf("Not recording: the path of %s in the user folder is too long.\n", QV_DEMO_FILE);
    return;
  }
  // A file that cannot be made is reported by the replay layer.
  control->recording = QVReplay_create(path.data(), view->game);
}

}  // namespace

void QVPlay_closeReplay(QVReplay** slot) {
  QVReplay_close(*slot);
  *slot = nullptr;
}

int QVPlay_pollHotkeys(QVPlayerView* view) {
  QVDisplay* display = view->display;
  while (keypressed()) {
    int scancode = 0;
    const int character = ureadkey(&scancode);
    if (scancode == KEY_ESC) {
      pauseRequest = 1;
    } else if (scancode == KEY_PRTSCR) {
      QVRender_saveScreenshot();
    } else if (character == '[') {
      // Only a request: several '[' in one poll act once.
      display->recordRequest = 1;
    } else if (character == ']') {
      QVHotkeys_togglePlayback(view);
    }
  }
  if (display->recordRequest) {
    display->recordRequest = 0;
    QVHotkeys_toggleRecording(view);
  }
  int result = 0;
  if (pauseRequest) {
    result = QVScreen_runPause(display);
    pauseRequest = 0;
  }
  if (gameInput.quitRequest.load() != 0) result = 1;
  return result;
}
