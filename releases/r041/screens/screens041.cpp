/*
 * Fits release 0.41's behaviour into the shared screens and play loop through constant tables of
 * values and function pointers, with thin wrappers that pass those tables on. The play form points
 * to the hot-key poll, which hands over the hot-key rules, and these lead to the pause. The pause
 * is a loop run here: it draws on request, reads Esc, waits, and lets a small pass counter decide
 * whether to go on.
 */
#include "releases/r041/screens/screens041.h"

#include <allegro.h>

#include <cstdio>

#include "files/message.h"
#include "frontend/allegro_host.h"
#include "frontend/globals.h"
#include "frontend/media/music.h"
#include "frontend/media/skin.h"
#include "frontend/media/sound.h"
#include "frontend/render/render.h"
#include "frontend/screens/file_screens.h"
#include "frontend/screens/game_screens.h"
#include "frontend/timer.h"
#include "releases/r041/play_step041.h"
#include "releases/r041/replay041.h"
#include "releases/r041/rules041.h"
#include "releases/r041/screens/skin041.h"
#include "releases/r041/ui/options/input041.h"
#include "runner/input.h"
#include "runner/view.h"

namespace {

constexpr unsigned QV_PAUSE_REST_MS_041 = 30;
constexpr int QV_PAUSE_RELEASES_041 = 2;

}  // namespace

// Each half is cut on its own: art 301 wide on a picture 800 wide gives 400 - 150 = 250, where
// halving the difference would give 249.
void QVTitle_placeArt041(int pictureW, int artW, int artH, int* x, int* y) {
  *x = pictureW / 2 - artW / 2;
  *y = 192 - artH / 2;
}

// The plain name: the file in the current folder, when it is there.
bool QVHotkeys_demoHere041(QVPathBuffer* path) {
  std::snprintf(path->data(), path->size(), "%s", QV_DEMO_FILE);
  return QVPath_exists(path->data()) != 0;
}

bool QVHotkeys_demoForWriting041(QVPathBuffer* path) {
  std::snprintf(path->data(), path->size(), "%s", QV_DEMO_FILE);
  return true;
}

uint32_t QVInput_readMenuKeys041() { return QVInput041_readMenuKeys(&gameInput); }

const QVTitleLayout QV_TITLE_LAYOUT_041 = {
    .items = QV_TITLE_ITEMS_041,
    .itemSpacing = 200,
    .placeArt = QVTitle_placeArt041,
    .version = "QUARVEN: Ostrel 0.41 (Dec 18 2007)",
    .versionFromBottom = QV_SCREEN_H_041 - 550,
};

int QVScreen_runTitle041() { return QVScreen_runTitleWith(&QV_TITLE_LAYOUT_041); }

bool QVPauseHold041_pass(QVPauseHold041* state, bool escDown) {
  if (escDown) {
    ++state->hold;
    // The opening press starts at 1, so its 59th pass reaches 60 and quits; a later press starts
    // at 0 and needs 60 passes.
    if (state->hold > QV_PAUSE_HOLD_PASSES_041) state->quit = true;
  } else {
    // Only the first pass with Esc up after a hold counts. As hold starts at 1, a pause opened
    // without Esc also counts one release at once and needs one more press and release to resume.
    if (state->hold != 0) ++state->releases;
    state->hold = 0;
  }
  return state->releases < QV_PAUSE_RELEASES_041 && !state->quit;
}

int QVScreen_runPause041(QVDisplay* display) { return QVScreen_runPauseWith041(display, QVMusic_pause041); }

int QVScreen_runPauseWith041(QVDisplay* display, QVMusicPause pauseMusic) {
  const QVPlayHost* host = QVPlayHost_of(display);
  QVMusic* music = display->skin->music;
  constexpr QVKeyBinding esc{QV_BINDING_KEYBOARD, -1, QV_SCANCODE_ESC};
  QVPauseHold041 state;
  redrawAll = 1;
  pauseMusic(music, 1);
  bool going = true;
  while (going) {
    QVMusic_poll(music);
    // Reading and clearing in one step keeps a request that arrives during the drawing for the
    // next pass.
    if (redrawAll.exchange(0) != 0) QVScreen_drawPause();
    // Through the input record, which holds back an Esc held across the
    // box the music's pause may show.
    const bool escDown = QVInput_isBindingDown(host->input, esc) != 0;
    // A pass with Esc held lasts until the next tick (a retrace), one
    // without it 30 ms.
    if (escDown) {
      QVTimer_waitOn(host, 1, nullptr);
    } else {
      host->rest(host->context, QV_PAUSE_REST_MS_041);
    }
    going = QVPauseHold041_pass(&state, escDown);
    // Tested after the pass is counted, so a close request gives 1 even when that same pass would
    // have resumed the game.
    if (QVPlayHost_quitRequested(host)) {
      state.quit = true;
      going = false;
    }
  }
  pauseMusic(music, 0);
  redrawAll = 1;  // the game's screen comes back whole
  // Keys typed during the pause would otherwise still be waiting when the game goes on.
  host->clearKeys(host->context);
  return state.quit ? 1 : 0;
}

const QVHotkeyRules QV_HOTKEY_RULES_041 = {
    .findDemo = QVHotkeys_demoHere041,
    .demoForWriting = QVHotkeys_demoForWriting041,
    .open = QVReplay_open041,
    .create = QVReplay_create041,
    .runPause = QVScreen_runPause041,
};

int QVPlay_pollHotkeys041(QVPlayerView* view) { return QVPlay_pollHotkeysWith(view, &QV_HOTKEY_RULES_041); }

int QVScreen_chooseDemo041() { return QVScreen_chooseDemoWith(nullptr); }

int QVScreen_chooseSkin041() { return QVScreen_chooseSkinWith(nullptr); }

void QVSound_playEvents041(QVPlayerView* view, unsigned events, int countdown) {
  QVSound_playEventsScaled(view, events, countdown, view->display->shiftScale != 0);
}

void QVMusic_pause041(QVMusic* music, int pause) {
  if (!music) return;
  // Brought to 0 or 1 so that any non-zero pause, say 5, matches a stored 1.
  const uint32_t flag = pause != 0;
  if (music->paused == flag) {
    QVMessage_show(QV_MUSIC_UNCHANGING_041);
    return;
  }
  QVMusic_pause(music, pause);
}

const QVPlayForm QV_PLAY_FORM_041 = {
    .rules = &QV_RULES_041,
    .openReplay = QVReplay_open041,
    .stepPlayer = QVPlay_stepPlayer041,
    .playEvents = QVSound_playEvents041,
    .drawPanel = QVRender_drawPanel041,
    .pollHotkeys = QVPlay_pollHotkeys041,
    .drawWellRows = QVRender_drawWellRows,
};
