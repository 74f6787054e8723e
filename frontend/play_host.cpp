/*
 * Forwards the game's host callbacks to Allegro and the front end, ignoring the context pointer
 * since the state they use is global.
 */
#include "frontend/play_host.h"

#include <allegro.h>

#include "frontend/globals.h"
#include "frontend/play.h"
#include "frontend/timer.h"
#include "runner/input.h"
#include "runner/view.h"

namespace {

uint32_t QVAllegroHost_getTicks(void*) { return QVTimer_getTicks(); }

void QVAllegroHost_rest(void*, unsigned ms) { rest(ms); }

int QVAllegroHost_readKey(void*, int* scancode) {
  // ureadkey waits for a key when the buffer is empty, so this check keeps the call from blocking;
  // on -1 the scancode is left unwritten.
  if (!keypressed()) return -1;
  return ureadkey(scancode);
}

void QVAllegroHost_clearKeys(void*) { clear_keybuf(); }

void QVAllegroHost_drawView(void*, const QVPlayForm* form, QVPlayerView* view) { QVPlay_drawView(form, view); }

}  // namespace

const QVPlayHost QV_ALLEGRO_PLAY_HOST = {
    .context = nullptr,
    .getTicks = QVAllegroHost_getTicks,
    .rest = QVAllegroHost_rest,
    .input = &gameInput,
    .readKey = QVAllegroHost_readKey,
    .clearKeys = QVAllegroHost_clearKeys,
    .drawView = QVAllegroHost_drawView,
};

const QVPlayHost* QVPlayHost_of(const QVDisplay* display) {
  return display && display->host ? display->host : &QV_ALLEGRO_PLAY_HOST;
}

// host must not be null; QVPlayHost_of gives one that never is.
bool QVPlayHost_quitRequested(const QVPlayHost* host) { return host->input->quitRequest.load() != 0; }
