// One player's control state: the held keys of the last step, auto-repeat,
// drop settings and the replays being played and recorded.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"

struct QVReplay;

enum QVDropLock : uint8_t {
  QV_DROP_SLIDE = 0,
  QV_DROP_LOCK = 1,
  QV_DROP_LOCK_ON_RELEASE = 2,
};

struct QVControlState {
  int32_t keys;         // key word of the previous step, after the diagonal filter
  int32_t lockedKeys;   // key bits ignored until released
  uint32_t keyPresses;  // new presses since the game started
  uint8_t dasSpeed;
  uint8_t dasDelay;  // lowered to a speed curve's cap during a game
  int8_t dasCounter;
  uint8_t allowDiagonal;
  uint8_t softDropSpeed;  // index into QV_SOFT_DROP_STEPS
  uint8_t softDropLock;   // QVDropLock
  uint8_t hardDropLock;   // QVDropLock
  uint8_t initialShift;
  uint8_t initialRotation;
  int8_t countdown;  // gimmick countdown last announced
  QVReplay* playback;
  QVReplay* recording;
};
