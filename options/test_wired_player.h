// One player's records, zeroed and wired together as main wires them, for
// the tests that apply options to them.
#pragma once

#include "core/game.h"
#include "runner/control.h"
#include "runner/view.h"

struct QVTestWiredPlayer {
  QVGame game{};
  QVControlState control{};
  QVDisplay display{};
  QVPlayerView view{};
  QVTestWiredPlayer() { wire(); }
  // A copy points at its own records.
  QVTestWiredPlayer(const QVTestWiredPlayer& other)
      : game(other.game), control(other.control), display(other.display), view(other.view) {
    wire();
  }
  QVTestWiredPlayer& operator=(const QVTestWiredPlayer& other) {
    game = other.game;
    control = other.control;
    display = other.display;
    view = other.view;
    wire();
    return *this;
  }
  void wire() {
    view.game = &game;
    view.control = &control;
    view.display = &display;
  }
};
