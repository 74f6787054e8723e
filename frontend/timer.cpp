#include "frontend/timer.h"

#include <allegro.h>

#include "frontend/globals.h"
#include "frontend/music.h"

namespace {

constexpr unsigned QV_YIELD_MS = 5;

}  // namespace

void QVTimer_onTick() { tickCount.fetch_add(1, std::memory_order_relaxed); }

int QVTimer_install() { return install_int_ex(QVTimer_onTick, QV_TIMER_PERIOD) == 0; }

uint32_t QVTimer_getTicks() { return tickCount.load(std::memory_order_relaxed); }

void QVTimer_yield() { rest(QV_YIELD_MS); }

void QVTimer_wait(int ticks, QVMusic* music) {
  const uint32_t end = QVTimer_getTicks() + static_cast<uint32_t>(ticks);
  // Signed differences keep the wait right across the counter's wrap.
  while (static_cast<int32_t>(QVTimer_getTicks() - end) < 0 && gameInput.quitRequest.load() == 0) {
    QVMusic_poll(music);
    // A millisecond is far shorter than any music buffer, and keeps the
    // wait from taking a whole core.
    rest(1);
  }
}
