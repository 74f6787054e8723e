// One player's records wired together as main wires them, with the
// default options applied, for the tests of the result texts and screen.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/game.h"
#include "options/apply.h"
#include "runner/control.h"
#include "runner/view.h"

struct QVTestPlayer {
  QVGame game{};
  QVControlState control{};
  QVDisplay display{};
  QVPlayerView view{};

  QVTestPlayer() {
    view.game = &game;
    view.control = &control;
    view.display = &display;
    QVOptions options = QV_DEFAULT_OPTIONS;
    QVOptions_setDefaults(&options);
    QVOptions_applyToPlayer(&view, options);
    // A Marathon game's countdown never runs out.
    control.countdown = 100;
  }
  QVTestPlayer(const QVTestPlayer&) = delete;
  QVTestPlayer& operator=(const QVTestPlayer&) = delete;

  // Fills the first `count` cells of the well, row by row from the bottom.
  void fillCells(int count) {
    for (int row = 0; row < QV_WELL_ROWS && count > 0; ++row) {
      for (int column = game.leftWall; column < game.rightWall && count > 0; ++column, --count) {
        game.cells[row][column] = 0x11;
      }
    }
  }
};

// The report dates by local time: the tests pin it to UTC.
inline std::time_t QVTest_utc(int year, int month, int day, int hour, int minute) {
  setenv("TZ", "UTC0", 1);
  tzset();
  std::tm date{};
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  date.tm_hour = hour;
  date.tm_min = minute;
  return timegm(&date);
}
