// A player's controls alone over a game that stands still, for the tests of
// any release's controls: each step says which events the previous rules
// step raised.
#pragma once

#include <cstdint>
#include <vector>

#include "core/game.h"
#include "runner/control.h"

struct QVTestControls {
  using Build = void (*)(QVControlState* control, QVMove* move, int32_t keyWord, const QVGame* game);

  QVControlState control{};
  QVGame game;
  Build build;

  explicit QVTestControls(const QVGame& start, Build buildMove = QVControlState_buildMove)
      : game(start), build(buildMove) {
    control.dasDelay = 10;
    control.dasSpeed = 1;
    control.initialShift = 1;
  }

  QVMove step(int32_t keys, uint32_t events = 0) {
    game.events = events;
    QVMove move{};
    build(&control, &move, keys, &game);
    game.frames += 1;
    return move;
  }

  std::vector<int> shifts(int32_t keys, int steps) {
    std::vector<int> result;
    for (int i = 0; i < steps; ++i) result.push_back(step(keys).shift);
    return result;
  }
};
