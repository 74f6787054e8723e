/*
 * Fills a table of host functions with Allegro and game calls, so that code holding a QVPlayHost
 * pointer reaches the clock, sleep, keyboard and drawing through it. A display may bring its own
 * host; otherwise this table serves. The plain yield and wait pass this table to their On forms,
 * which do the work.
 */
#include "frontend/allegro_host.h"

#include <allegro.h>

#include "frontend/globals.h"
#include "frontend/media/music.h"
#include "frontend/screens/play_draw.h"
#include "frontend/timer.h"
#include "runner/input.h"
#include "runner/view.h"

namespace {

constexpr unsigned QV_YIELD_MS = 5;
constexpr unsigned QV_WAIT_REST_MS = 1;

uint32_t QVAllegroHost_getTicks(void*) { return QVTimer_getTicks(); }

void QVAllegroHost_rest(void*, unsigned ms) { rest(ms); }

int QVAllegroHost_readKey(void*, int* scancode) {
  // ureadkey waits for a key when none is buffered, so an empty buffer is answered with -1 first.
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

bool QVPlayHost_quitRequested(const QVPlayHost* host) { return host->input->quitRequest.load() != 0; }

void QVTimer_yield() { QVTimer_yieldOn(&QV_ALLEGRO_PLAY_HOST); }

void QVTimer_wait(int ticks, QVMusic* music) { QVTimer_waitOn(&QV_ALLEGRO_PLAY_HOST, ticks, music); }

void QVTimer_yieldOn(const QVPlayHost* host) { host->rest(host->context, QV_YIELD_MS); }

void QVTimer_waitOn(const QVPlayHost* host, int ticks, QVMusic* music) {
  // The sum may wrap: 5 ticks from 0xFFFFFFFE end at 3, and the first difference below is still
  // -5. With 0 ticks the loop is never entered, and a quit request ends the wait early.
  const uint32_t end = host->getTicks(host->context) + static_cast<uint32_t>(ticks);
  // Signed differences keep the wait right across the counter's wrap.
  while (static_cast<int32_t>(host->getTicks(host->context) - end) < 0 && !QVPlayHost_quitRequested(host)) {
    QVMusic_poll(music);
    // A millisecond is far shorter than any music buffer, and keeps the
    // wait from taking a whole core.
    host->rest(host->context, QV_WAIT_REST_MS);
  }
}
