// The pause counted in passes, as releases 0.41 and 0.36 have it, on a
// clock and keyboard of the test's own for any release's hot-key poll: Esc
// held or let go pass by pass, however long, and the ticks until the pause
// ends. The window's screen is drawn on; nothing waits on the wall clock.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>

#include "frontend/globals.h"
#include "frontend/screens/test_screen.h"
#include "frontend/test_play_host.h"
#include "runner/input.h"

using QVTestPausePoll = int (*)(QVPlayerView* view);

struct QVTestPauseCase {
  const char* what;
  bool byEsc;  // else by a task switch, with Esc up
  // Esc held at each tick of the pause, from its start.
  std::function<bool(uint32_t)> escHeld;
  uint32_t closeAt;  // 0: no close request
  int result;
  uint32_t minTicks;
  uint32_t maxTicks;
};

inline void QVTest_pauseCountedInPasses(QVScreenTest* t, QVTestPausePoll poll) {
  // A pass with Esc held lasts a tick; one without it 30 ms, about two.
  const QVTestPauseCase cases[] = {
      {"holding the Esc that paused quits after 59 passes", true, [](uint32_t) { return true; }, 0, 1, 58, 61},
      {"Esc let go stays up: the pause stays open until the close request", true, [](uint32_t s) { return s < 5; },
       2000, 1, 2000, 2003},
      {"a pause from a task switch stays open with Esc up", false, [](uint32_t) { return false; }, 1500, 1, 1500,
       1503},
      {"Esc up for many passes, then one press and release, resumes", true,
       [](uint32_t s) { return s < 5 || (s >= 900 && s < 910); }, 0, 0, 910, 913},
      {"a later press held quits after 60 passes", true, [](uint32_t s) { return s < 5 || s >= 600; }, 0, 1, 659,
       663},
  };
  const uint32_t savedTicks = tickCount.load();
  for (const QVTestPauseCase& c : cases) {
    SCOPED_TRACE(c.what);
    QVTestPlayHost clock;
    t->display.host = &clock.host;
    redrawAll = 0;
    pauseRequest = 0;
    clear_to_color(screen, makecol(0, 0, 255));
    const uint32_t start = clock.ticks();
    clock.onRest = [&] {
      const uint32_t since = clock.ticks() - start;
      clock.held = c.escHeld(since) ? std::set<int>{QV_SCANCODE_ESC} : std::set<int>{};
      if (c.closeAt != 0 && since >= c.closeAt) clock.input.quitRequest = 1;
      if (since == 50 && clock.typed.empty()) clock.type('x', KEY_X);  // dropped when the pause ends
      // Far past every case's end: a pause that never ends fails its bounds
      // at once instead of waiting for the watchdog.
      if (since >= 10000) clock.input.quitRequest = 1;
    };
    if (c.byEsc) {
      clock.type(27, KEY_ESC);
      clock.held = {QV_SCANCODE_ESC};
    } else {
      pauseRequest = 1;
    }
    const int result = poll(&t->view);
    const uint32_t ticks = clock.ticks() - start;
    t->display.host = nullptr;
    EXPECT_EQ(result, c.result);
    EXPECT_GE(ticks, c.minTicks);
    EXPECT_LE(ticks, c.maxTicks);
    EXPECT_EQ(pauseRequest.load(), 0u);
    EXPECT_EQ(redrawAll.load(), 1) << "the game's screen is not asked to come back";
    EXPECT_TRUE(clock.typed.empty()) << "the keys typed during the pause were kept";
    EXPECT_EQ(getpixel(screen, 5, 5), pfBgColor) << "the pause screen was not drawn";
  }
  tickCount.store(savedTicks);
}
