// Holds the library's screen for the drawing of one operation, as the
// library asks of anything that draws on it directly.
#pragma once

#include <allegro.h>

struct QVScreenLock {
  QVScreenLock() { acquire_screen(); }
  ~QVScreenLock() { release_screen(); }
  QVScreenLock(const QVScreenLock&) = delete;
  QVScreenLock& operator=(const QVScreenLock&) = delete;
};
