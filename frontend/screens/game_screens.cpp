#include "frontend/screens/game_screens.h"

#include <allegro.h>

#include <cstdint>

#include "core/game.h"
#include "frontend/allegro_host.h"
#include "frontend/globals.h"
#include "frontend/media/music.h"
#include "frontend/media/skin.h"
#include "frontend/media/sound.h"
#include "frontend/platform.h"
#include "frontend/render/render.h"
#include "frontend/timer.h"
#include "runner/input.h"
#include "runner/view.h"

namespace {

constexpr int QV_PAUSE_HOLD_TICKS = 60;  // holding Esc this long quits
constexpr int QV_PAUSE_REST_MS = 30;
constexpr int QV_PAUSE_RELEASES = 2;
constexpr int QV_PAUSE_LINE_Y[] = {200, 250, 300};
constexpr const char* QV_PAUSE_LINES[] = {"QUARVEN: GAME PAUSED", "Press Esc to continue", "or hold Esc to quit"};

constexpr int QV_READY_TICKS = 36;
constexpr int QV_GO_TICKS = 12;
constexpr int QV_VOICE_TICKS = 24;
constexpr int QV_READY_VOLUME = 128;
constexpr int QV_END_VOLUME = 256;  // clamped by the sound layer
constexpr uint32_t QV_ALL_ROWS = 0xFFFFFFFF;

// Centred on x, its top edge at y, on a transparent background.
void QVScreen_centreText(const char* text, int x, int y) { textout_centre_ex(screen, bigFont, text, x, y, pfColor, -1); }

}  // namespace

void QVScreen_drawPause() {
  acquire_screen();
  clear_to_color(screen, pfBgColor);
  for (int i = 0; i < 3; ++i) QVScreen_centreText(QV_PAUSE_LINES[i], SCREEN_W / 2, QV_PAUSE_LINE_Y[i]);
  release_screen();
}

int QVScreen_runPause(QVDisplay* display) {
  const QVPlayHost* host = QVPlayHost_of(display);
  QVMusic* music = display->skin->music;
  constexpr QVKeyBinding esc{QV_BINDING_KEYBOARD, -1, QV_SCANCODE_ESC};
  // The pause begins as if Esc went down now: releasing the press that
  // opened it is the first release, and holding it from here quits.
  uint32_t heldSince = host->getTicks(host->context);
  bool held = true;
  int releases = 0;
  bool quit = false;
  redrawAll = 1;
  QVMusic_pause(music, 1);
  while (releases < QV_PAUSE_RELEASES && !quit) {
    QVMusic_poll(music);
    if (redrawAll.exchange(0) != 0) QVScreen_drawPause();
    if (QVInput_isBindingDown(host->input, esc)) {
      const uint32_t now = host->getTicks(host->context);
      if (!held) heldSince = now;
      held = true;
      if (static_cast<int32_t>(now - heldSince) >= QV_PAUSE_HOLD_TICKS) quit = true;
    } else {
      if (held) ++releases;
      held = false;
    }
    host->rest(host->context, QV_PAUSE_REST_MS);
    if (QVPlayHost_quitRequested(host)) quit = true;
  }
  QVMusic_pause(music, 0);
  redrawAll = 1;  // the game's screen comes back whole
  host->clearKeys(host->context);
  return quit ? 1 : 0;
}

void QVRender_showReadyGo(QVPlayerView* view) { QVRender_showReadyGoWith(view, QVRender_drawPanel); }

void QVRender_showReadyGoWith(QVPlayerView* view, void (*drawPanel)(QVPlayerView* view)) {
  const QVSkin* skin = view->display->skin;
  // The middle of the 12-column well box, whatever the well's width.
  const int x = view->display->wellX + 6 * skin->blkW;
  const int y = skin->wellBottom - skin->wellShift - (skin->blkH * view->game->wellHeight * 3) / 5;
  // Without the skin's say-so the music, just started, stays silent until
  // the game's first step feeds it.
  const QVReadyGoRules rules = {.wait = QVTimer_waitOn, .drawPanel = drawPanel};
  QVRender_showReadyGoAt(view, x, y, bgmReadyGo ? skin->music : nullptr, &rules);
}

void QVRender_showReadyGoAt(QVPlayerView* view, int x, int y, QVMusic* music, const QVReadyGoRules* rules) {
  const QVPlayHost* host = QVPlayHost_of(view->display);
  host->clearKeys(host->context);
  view->drawRows = 0;
  acquire_screen();
  QVRender_redrawScreen(view);
  QVRender_copyDirtyRows(view);
  QVScreen_centreText("Ready", x, y);
  release_screen();
  QVSound_play("ready_wav", QV_READY_VOLUME);
  rules->wait(host, QV_READY_TICKS, music);
  view->copyRows = QV_ALL_ROWS;

  if (!QVPlayHost_quitRequested(host)) {
    acquire_screen();
    QVRender_copyDirtyRows(view);  // takes "Ready" away
    QVScreen_centreText("GO!", x, y);
    rules->drawPanel(view);
    release_screen();
    QVSound_play("go_wav", QV_READY_VOLUME);
    view->copyRows = QV_ALL_ROWS;
    rules->wait(host, QV_GO_TICKS, music);
  }
  if (QVPlayHost_quitRequested(host)) return;
  QVSound_announcePiece(view->game->queue[1]);
  rules->wait(host, QV_VOICE_TICKS, music);
}

void QVRender_showGameOver(QVDisplay* display, QVGame* game, int won) {
  const QVPlayHost* host = QVPlayHost_of(display);
  const QVSkin* skin = display->skin;
  const int blkH = skin->blkH;
  const int x1 = display->wellX + game->leftWall * skin->blkW;
  const int x2 = display->wellX + game->rightWall * skin->blkW - 1;
  const int h = game->wellHeight;
  const int bottom = skin->wellBottom - skin->wellShift;

  QVSound_play("sectionup_wav", 0);  // cut a section sound still ringing
  QVSound_play(won ? "win_wav" : "gameover_wav", QV_END_VOLUME);
  // Pass f paints line c = f - n of row n, from the top line (blkH - 1)
  // down: the top row starts first, each row one pass after the row above.
  for (int f = blkH + h - 2; f >= 0; --f) {
    acquire_screen();
    for (int n = h - 1; n >= 0; --n) {
      const int c = f - n;
      if (c >= 0 && c < blkH) hline(screen, x1, bottom - n * blkH - c - 1, x2, pfBgColor);
    }
    release_screen();
    QVVideo_waitRetrace();
    if (QVPlayHost_quitRequested(host)) break;
  }
}
