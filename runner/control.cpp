#include "runner/control.h"

#include <algorithm>
#include <bit>

#include "runner/keys.h"
#include "runner/replay.h"

namespace {

constexpr uint32_t QV_EVENT_ENTERED = QV_EVENT_NEW_PIECE | QV_EVENT_HOLD;

// Sideways auto-repeat: a press moves at once, the first repeat comes
// dasDelay steps later, then one move every dasSpeed steps (0: to the wall).
// Left wins when both sides are held.
void QVControlState_autoRepeat(QVControlState* control, QVMove* move, int32_t active) {
  const int delay = control->dasDelay;
  const int speed = control->dasSpeed;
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
  const uint32_t dither = ((game->frames % 3) * 65536u) / 24u;
  return static_cast<int>((QV_SOFT_DROP_STEPS[speed] + dither) >> 13);
}

}  // namespace

uint8_t QVMove_addMacroKeys(QVMove* move, int32_t presses) {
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
  move->rotation = static_cast<int8_t>(rotation % 4);
  move->shift = static_cast<int8_t>(std::clamp(shift, -QV_MOVE_MAX_SHIFT, QV_MOVE_MAX_SHIFT));
  move->drop = static_cast<uint8_t>(std::min<int>(drop, QV_DROP_HARD));
  move->flags = flags;
  return flags;
}

int QVMove_isRecordable(const QVMove* move) {
  return move->rotation >= -QV_MOVE_MAX_ROTATION && move->rotation <= QV_MOVE_MAX_ROTATION &&
         move->shift >= -QV_MOVE_MAX_SHIFT && move->shift <= QV_MOVE_MAX_SHIFT && move->drop <= QV_DROP_HARD &&
         (move->flags & ~QV_MOVE_FLAGS) == 0;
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
  if (control->playback) {
    const int32_t recorded = QVReplay_readFrame(control->playback, move);
    if (recorded < 0) {
      QVReplay_close(control->playback);
      control->playback = nullptr;
    } else {
      keyWord = recorded;
    }
  }
  const int32_t inputKeys = keyWord;

  // Without diagonals, a drop key and a side key together keep the
  // direction that was held before the second one came down.
  if (!control->allowDiagonal && (keyWord & QV_KEY_DROPS) && (keyWord & QV_KEY_SIDES)) {
    keyWord = (keyWord & ~QV_KEY_DIRECTIONS) | (control->keys & QV_KEY_DIRECTIONS);
  }

  const int32_t previousKeys = control->keys;
  int32_t presses = keyWord & ~previousKeys;
  control->keys = keyWord;
  control->keyPresses += static_cast<uint32_t>(std::popcount(static_cast<uint32_t>(presses & QV_KEY_WORD)));
  if (control->playback) {
    return;
  }

  const int32_t released = previousKeys & ~keyWord & ~control->lockedKeys;
  control->lockedKeys &= keyWord;
  const int32_t active = keyWord & ~control->lockedKeys;

  // A drop key held through a short entry must not hit the next piece:
  // lock it until it is let go. These locks act from the next step on.
  control->lockedKeys |= entryLocks(control, game);

  const uint32_t events = game->events;
  const bool entered = (events & QV_EVENT_ENTERED) != 0;
  if (entered && control->initialRotation) {
    presses |= keyWord & QV_KEY_INITIAL_ACTIONS;
    if (game->entryDelay != 0) {
      presses |= keyWord & QV_KEY_HARD_DROP;
    }
  }
  presses &= active;

  if (control->initialShift || !entered) {
    QVControlState_autoRepeat(control, move, active);
  }

  if (active & QV_KEY_SOFT_DROP) {
    move->drop = static_cast<uint8_t>(move->drop + QVControlState_softDropEighths(control, game));
    if ((presses & QV_KEY_SOFT_DROP) || control->softDropLock == QV_DROP_LOCK) {
      move->flags |= QV_MOVE_LOCK;
    }
  }

  if (presses & QV_KEY_ROTATE_LEFT) {
    move->rotation = static_cast<int8_t>(move->rotation - 1);
  }
  if (presses & QV_KEY_ROTATE_RIGHT) {
    move->rotation = static_cast<int8_t>(move->rotation + 1);
  }
  if (presses & QV_KEY_HOLD) {
    move->flags |= QV_MOVE_HOLD;
  }

  if (presses & QV_KEY_HARD_DROP) {
    move->drop = QV_DROP_HARD;
    if (game->state == QV_STATE_LANDED || control->hardDropLock == QV_DROP_LOCK) {
      move->flags |= QV_MOVE_LOCK;
    }
  }

  if ((control->hardDropLock == QV_DROP_LOCK_ON_RELEASE && (released & QV_KEY_HARD_DROP)) ||
      (control->softDropLock == QV_DROP_LOCK_ON_RELEASE && (released & QV_KEY_SOFT_DROP))) {
    move->flags |= QV_MOVE_LOCK;
  }

  QVMove_addMacroKeys(move, presses);

  if (game->gimmick == QV_GIMMICK_BABOO && control->keyPresses >= QV_BABOO_KEY_LIMIT) {
    move->flags |= QV_MOVE_LOCK;
    move->drop = QV_DROP_HARD;
  }

  // A recording whose file cannot take more has already said so and stopped.
  if (control->recording && !QVReplay_writeFrame(control->recording, game, inputKeys, move)) {
    QVReplay_close(control->recording);
    control->recording = nullptr;
  }
}
