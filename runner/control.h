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

// Soft-drop distance per step in 16.16 rows: 1, 1/2 and 1/3 row.
inline constexpr std::array<uint32_t, 3> QV_SOFT_DROP_STEPS = {0x10000, 0x8000, 0x5555};

// What each macro key (key bits 8..15) adds to a move.
inline constexpr std::array<QVMove, 8> QV_MACROS = {{
    {-1, 0, 0, 0},             // Alt. Rotate Left
    {-2, 0, 0, 0},             // Rotate Left Twice
    {0, -9, 0, 0},             // Far Left
    {0, 9, 0, 0},              // Far Right
    {0, 0, 160, 0},            // Alt. Firm Drop: 20 rows
    {0, 0, 0, QV_MOVE_HOLD},   // Alt. Hold
    {0, 0, 0, 0},              // Macro G
    {0, 0, 0, 0},              // Macro H
}};
inline constexpr int QV_MACRO_FIRST_BIT = 8;

// Presses after which every Baboo! piece is hard-dropped and locked.
inline constexpr uint32_t QV_BABOO_KEY_LIMIT = 300;

// Turns this step's key word (QVKey bits as read from the player's inputs)
// into the move (zeroed by the caller). The game is read only: the events of
// its last step, state and delays. The replays are the player's step's to
// play and record (runner/play_step.h); the controls leave them alone.
void QVControlState_buildMove(QVControlState* control, QVMove* move, int32_t keyWord, const QVGame* game);

// The keys that a lock in the previous step holds back from the next piece
// until they are let go: a release's rule, given the game before this step.
using QVEntryLocks = int32_t (*)(const QVControlState* control, const QVGame* game);
// Release 0.45's: soft drop when the entry is no longer than the auto-repeat
// delay, and the hard drops too when a hard drop locks, the lockdown is
// classic or the lock delay is as short.
int32_t QVControlState_entryLocks(const QVControlState* control, const QVGame* game);
// The controls with a release's locks across entry.
void QVControlState_buildMoveWith(QVEntryLocks entryLocks, QVControlState* control, QVMove* move, int32_t keyWord,
                                  const QVGame* game);

// Takes this step's key word as held: without diagonals, a drop key and a
// side key together keep the direction that was held before the second one
// came down. Counts the new presses and returns them. A replay's recorded key
// words go through it too, so the held keys and the count go on as in the
// recorded game.
int32_t QVControlState_takeKeys(QVControlState* control, int32_t keyWord);

// Starts playing a replay whose snapshot is already loaded into the game.
// Clears the held keys so that the recorded key words count their presses as
// the recorded game did (it started from no keys held).
void QVControlState_startPlayback(QVControlState* control, QVReplay* replay);

// Adds the macro rows of the bits 8..15 of presses to the move, then brings
// the move into the range the rules take; returns the flags.
uint8_t QVMove_addMacroKeys(QVMove* move, int32_t presses);
