/*
 * Counts timer calls in one shared atomic counter, which can be read without a lock.
 */
#include "frontend/timer.h"

#include <allegro.h>

#include "frontend/globals.h"

void QVTimer_onTick() { tickCount.fetch_add(1, std::memory_order_relaxed); }

int QVTimer_install() { return install_int_ex(QVTimer_onTick, QV_TIMER_PERIOD) == 0; }

uint32_t QVTimer_getTicks() { return tickCount.load(std::memory_order_relaxed); }
