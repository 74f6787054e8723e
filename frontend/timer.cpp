#include "frontend/timer.h"

#include <allegro.h>

#include "frontend/globals.h"
#include "frontend/music.h"
#include "frontend/play_host.h"

namespace {

constexpr unsigned QV_YIELD_MS = 5;
constexpr unsigned QV_WAIT_REST_MS = 1;

}  // namespace

void QVTimer_onTick() { tickCount.fetch_add(1, std::memory_order_relaxed); }

int QVTimer_install() { return install_int_ex(QVTimer_onTick, QV_TIMER_PERIOD) == 0; }

uint32_t QVTimer_getTicks() { return tickCount.load(std::memory_order_relaxed); }

void QVTimer_yield() { QVTimer_yieldOn(&QV_ALLEGRO_PLAY_HOST); }

void QVTimer_wait(int ticks, QVMusic* music) { QVTimer_waitOn(&QV_ALLEGRO_PLAY_HOST, ticks, music); }

void QVTimer_yieldOn(const QVPlayHost* host) { host->rest(host->context, QV_YIELD_MS); }

void QVTimer_waitOn(const QVPlayHost* host, int ticks, QVMusic* music) {
  const uint32_t end = host->getTicks(host->context) + static_cast<uint32_t>(ticks);
  // Signed differences keep the wait right across the counter's wrap.
  while (static_cast<int32_t>(host->getTicks(host->context) - end) < 0 && !QVPlayHost_quitRequested(host)) {
    QVMusic_poll(music);
    // A millisecond is far shorter than any music buffer, and keeps the
    // wait from taking a whole core.
    host->rest(host->context, QV_WAIT_REST_MS);
  }
}
