#include "runner/control.h"

#include <algorithm>
#include <bit>

#include "runner/keys.h"

namespace {

constexpr uint32_t QV_EVENT_ENTERED = QV_EVENT_NEW_PIECE | QV_EVENT_HOLD;

// Sideways auto-repeat: a press moves at once, the first repeat comes
// dasDelay steps later, then one move every dasSpeed steps (0: to the wall).
// Left wins when both sides are held.
void QVControlState_autoRepeat(QVControlState* control, QVMove* move, int32_t active) {
  const int delay = control->dasDelay;
  const int speed = control->dasSpeed;
  // The sign is the side, negative for left, and the size counts the held steps up to the delay.
  // With delay 3 and speed 2 a held Left gives -1, -2, -3; the repeat then moves and sets -2, the
  // next step counts to -3, and the one after moves again.
  int counter = control->dasCounter;
  if (active & QV_KEY_LEFT) {
    if (counter > -delay && counter < 0) {
      counter -= 1;
    } else if (counter > -delay) {
      counter = -1;
      move->shift = -1;
    } else if (speed != 0) {
      move->shift = -1;
      counter += speed - 1;
    } else {
      move->shift = -QV_MOVE_MAX_SHIFT;
    }
  } else if (active & QV_KEY_RIGHT) {
    if (counter < delay && counter > 0) {
      counter += 1;
    } else if (counter < delay) {
      counter = 1;
      move->shift = 1;
    } else if (speed != 0) {
      move->shift = 1;
      counter -= speed - 1;
    } else {
      move->shift = QV_MOVE_MAX_SHIFT;
    }
  } else {
    counter = 0;
  }
  control->dasCounter = static_cast<int8_t>(counter);
}

// Soft drop in eighths of a row; the frame-dependent dither spreads the
// third-of-a-row speed over 2, 2 and 3 eighths.
int QVControlState_softDropEighths(const QVControlState* control, const QVGame* game) {
  const size_t speed = std::min<size_t>(control->softDropSpeed, QV_SOFT_DROP_STEPS.size() - 1);
  // The dither is 0, 2730 or 5461, and the shift by 13 turns 16.16 rows into eighths. For a third
  // of a row, 21845, 24575 and 27306 over 8192 give 2, 2 and 3.
  const uint32_t dither = ((game->frames % 3) * 65536u) / 24u;
  return static_cast<int>((QV_SOFT_DROP_STEPS[speed] + dither) >> 13);
}

// The keys that act in this step, and those let go since the last one.
struct QVKeyChanges {
  int32_t active;    // held and not locked
  int32_t released;  // let go since the last step; a locked key's release does nothing
};

// Frees the locked keys that are no longer held, then locks those the rule
// holds back across entry.
QVKeyChanges QVControlState_updateLocks(QVEntryLocks entryLocks, QVControlState* control, int32_t previousKeys,
                                        const QVGame* game) {
  const int32_t held = control->keys;
  const int32_t locked = control->lockedKeys;
  control->lockedKeys = locked & held;
  // A drop key held through a short entry must not hit the next piece:
  // lock it until it is let go. These locks act from the next step on.
  control->lockedKeys |= entryLocks(control, game);
  return {held & ~locked, previousKeys & ~held & ~locked};
}

// With initial rotation, the keys held as a piece enters count as pressed,
// and the hard drop too when the piece waited out an entry delay. Only the
// keys not locked act.
int32_t QVControlState_actingPresses(const QVControlState* control, int32_t presses, int32_t active, bool entered,
                                     const QVGame* game) {
  if (entered && control->initialRotation) {
    presses |= control->keys & QV_KEY_INITIAL_ACTIONS;
    if (game->entryDelay != 0) {
      presses |= control->keys & QV_KEY_HARD_DROP;
    }
  }
  return presses & active;
}

void QVControlState_addSoftDrop(const QVControlState* control, QVMove* move, int32_t active, int32_t presses,
                                const QVGame* game) {
  if (active & QV_KEY_SOFT_DROP) {
    move->drop = static_cast<uint8_t>(move->drop + QVControlState_softDropEighths(control, game));
    if ((presses & QV_KEY_SOFT_DROP) || control->softDropLock == QV_DROP_LOCK) {
      move->flags |= QV_MOVE_LOCK;
    }
  }
}

void QVMove_addTurnsAndHold(QVMove* move, int32_t presses) {
  if (presses & QV_KEY_ROTATE_LEFT) {
    move->rotation = static_cast<int8_t>(move->rotation - 1);
  }
  if (presses & QV_KEY_ROTATE_RIGHT) {
    move->rotation = static_cast<int8_t>(move->rotation + 1);
  }
  if (presses & QV_KEY_HOLD) {
    move->flags |= QV_MOVE_HOLD;
  }
}

void QVControlState_addHardDrop(const QVControlState* control, QVMove* move, int32_t presses, const QVGame* game) {
  if (presses & QV_KEY_HARD_DROP) {
    move->drop = QV_DROP_HARD;
    if (game->state == QV_STATE_LANDED || control->hardDropLock == QV_DROP_LOCK) {
      move->flags |= QV_MOVE_LOCK;
    }
  }
}

void QVControlState_lockOnRelease(const QVControlState* control, QVMove* move, int32_t released) {
  if ((control->hardDropLock == QV_DROP_LOCK_ON_RELEASE && (released & QV_KEY_HARD_DROP)) ||
      (control->softDropLock == QV_DROP_LOCK_ON_RELEASE && (released & QV_KEY_SOFT_DROP))) {
    move->flags |= QV_MOVE_LOCK;
  }
}

// From the Baboo! press limit on, every piece is hard-dropped and locked.
void QVControlState_forceBabooDrop(const QVControlState* control, QVMove* move, const QVGame* game) {
  if (game->gimmick == QV_GIMMICK_BABOO && control->keyPresses >= QV_BABOO_KEY_LIMIT) {
    move->flags |= QV_MOVE_LOCK;
    move->drop = QV_DROP_HARD;
  }
}

}  // namespace

uint8_t QVMove_addMacroKeys(QVMove* move, int32_t presses) {
  // Summed as int, since a byte would wrap before the clamp: 160 on 160 would become 64.
  int rotation = move->rotation;
  int shift = move->shift;
  int drop = move->drop;
  uint8_t flags = move->flags;
  for (size_t i = 0; i < QV_MACROS.size(); ++i) {
    if (presses & (1 << (QV_MACRO_FIRST_BIT + i))) {
      rotation += QV_MACROS[i].rotation;
      shift += QV_MACROS[i].shift;
      drop += QV_MACROS[i].drop;
      flags |= QV_MACROS[i].flags;
    }
  }
  // The remainder keeps its sign, so -4 becomes 0 and 5 becomes 1, within -3 to 3.
  move->rotation = static_cast<int8_t>(rotation % 4);
  move->shift = static_cast<int8_t>(std::clamp(shift, -QV_MOVE_MAX_SHIFT, QV_MOVE_MAX_SHIFT));
  move->drop = static_cast<uint8_t>(std::min<int>(drop, QV_DROP_HARD));
  move->flags = flags;
  return flags;
}

int32_t QVControlState_takeKeys(QVControlState* control, int32_t keyWord) {
  // Without diagonals, a drop key and a side key together keep the
  // direction that was held before the second one came down.
  if (!control->allowDiagonal && (keyWord & QV_KEY_DROPS) && (keyWord & QV_KEY_SIDES)) {
    keyWord = (keyWord & ~QV_KEY_DIRECTIONS) | (control->keys & QV_KEY_DIRECTIONS);
  }
  const int32_t presses = keyWord & ~control->keys;
  control->keys = keyWord;
  control->keyPresses += static_cast<uint32_t>(std::popcount(static_cast<uint32_t>(presses & QV_KEY_WORD)));
  return presses;
}

void QVControlState_startPlayback(QVControlState* control, QVReplay* replay) {
  control->playback = replay;
  control->keys = 0;
}

int32_t QVControlState_entryLocks(const QVControlState* control, const QVGame* game) {
  if (!(game->events & QV_EVENT_LOCK) || game->entryDelay > control->dasDelay) return 0;
  if (control->hardDropLock != QV_DROP_SLIDE || game->lockdown == QV_LOCK_CLASSIC ||
      game->lockDelay <= control->dasDelay) {
    return QV_KEY_SOFT_DROP | QV_KEY_HARD_DROP | QV_KEY_ALT_FIRM_DROP;
  }
  return QV_KEY_SOFT_DROP;
}

void QVControlState_buildMove(QVControlState* control, QVMove* move, int32_t keyWord, const QVGame* game) {
  QVControlState_buildMoveWith(QVControlState_entryLocks, control, move, keyWord, game);
}

void QVControlState_buildMoveWith(QVEntryLocks entryLocks, QVControlState* control, QVMove* move, int32_t keyWord,
                                  const QVGame* game) {
  const int32_t previousKeys = control->keys;
  const int32_t pressed = QVControlState_takeKeys(control, keyWord);
  const QVKeyChanges keys = QVControlState_updateLocks(entryLocks, control, previousKeys, game);
  const bool entered = (game->events & QV_EVENT_ENTERED) != 0;
  const int32_t presses = QVControlState_actingPresses(control, pressed, keys.active, entered, game);
  if (control->initialShift || !entered) {
    QVControlState_autoRepeat(control, move, keys.active);
  }
  QVControlState_addSoftDrop(control, move, keys.active, presses, game);
  QVMove_addTurnsAndHold(move, presses);
  QVControlState_addHardDrop(control, move, presses, game);
  QVControlState_lockOnRelease(control, move, keys.released);
  QVMove_addMacroKeys(move, presses);
  QVControlState_forceBabooDrop(control, move, game);
}
