/*
 * Adapts shared screen, sound and music code to this release. The title, hot keys and Ready/GO!
 * hand a table of settings or functions to a common routine, which calls back into the functions
 * defined here. The remaining wrappers change one argument or add one check before passing the
 * call on.
 */
#include "releases/r036/screens/screens036.h"

#include <allegro.h>

#include "core/game.h"
#include "frontend/allegro_host.h"
#include "frontend/globals.h"
#include "frontend/media/music.h"
#include "frontend/media/skin.h"
#include "frontend/media/sound.h"
#include "frontend/screens/game_screens.h"
#include "frontend/screens/hotkeys.h"
#include "releases/r036/replay036.h"
#include "releases/r036/screens/skin036.h"
#include "releases/r041/screens/screens041.h"
#include "runner/view.h"

namespace {

constexpr int QV_MS_PER_SECOND = 1000;
constexpr int QV_TICKS_PER_SECOND = 60;

}  // namespace

const QVTitleLayout QV_TITLE_LAYOUT_036 = {
    .items = QV_TITLE_ITEMS_041,
    .itemSpacing = 200,
    .placeArt = QVTitle_placeArt041,
    .version = "QUARVEN: Ostrel 0.36 (May 21 2007)",
    .versionFromBottom = QV_SCREEN_H_041 - 550,
};

int QVScreen_runTitle036() { return QVScreen_showTitleWith(&QV_TITLE_LAYOUT_036); }

int QVScreen_runPause036(QVDisplay* display) { return QVScreen_runPauseWith041(display, QVMusic_pause036); }

const QVHotkeyRules QV_HOTKEY_RULES_036 = {
    .findDemo = QVHotkeys_demoHere041,
    .demoForWriting = QVHotkeys_demoForWriting041,
    .open = QVReplay_open036,
    .create = QVReplay_create036,
    .runPause = QVScreen_runPause036,
};

int QVPlay_pollHotkeys036(QVPlayerView* view) { return QVPlay_pollHotkeysWith(view, &QV_HOTKEY_RULES_036); }

void QVTimer_rest036(const QVPlayHost* host, int ticks, QVMusic*) {
  // Multiplying before dividing keeps the precision: 36 ticks give 600 ms, and a single tick is
  // cut to 16 ms.
  host->rest(host->context, static_cast<unsigned>(ticks * QV_MS_PER_SECOND / QV_TICKS_PER_SECOND));
}

void QVRender_showReadyGo036(QVPlayerView* view) {
  const QVSkin* skin = view->display->skin;
  // Six cells in is half of a box 12 cells wide.
  const int x = view->display->wellX + 6 * skin->blkW;
  // Two fifths of the well's height below the top of a full well, wherever
  // the well is shifted.
  const int y = skin->wellBottom - skin->blkH * (QV_FULL_WELL_ROWS_036 - (2 * view->game->wellHeight) / 5);
  static constexpr QVReadyGoRules rules = {.wait = QVTimer_rest036, .drawPanel = QVRender_drawPanel036};
  QVRender_showReadyGoAt(view, x, y, nullptr, &rules);
}

void QVSound_playEvents036(QVPlayerView* view, unsigned events, int countdown) {
  // Clears just the square's bit; the other events pass through unchanged.
  QVSound_playEvents041(view, events & ~unsigned{QV_EVENT_SQUARE}, countdown);
}

void QVSound_useMainData036() { QVSound_setSink(QVSound_playFromData, &mainData); }

void QVMusic_pause036(QVMusic* music, int pause) {
  // Returns early so that the call below, which reports a pause that changes nothing, is never
  // reached with no music loaded.
  if (!music || (!music->ogg && !music->module)) return;
  QVMusic_pause041(music, pause);
}
