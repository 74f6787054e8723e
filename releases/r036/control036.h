// Release 0.36's controls: release 0.45's, with fewer keys held back from
// the piece after a lock.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "runner/control.h"

// Soft drop when the entry is shorter than the auto-repeat delay, and hard
// drop too when a hard drop locks. Alt. Firm Drop is never held back, and
// neither the lockdown nor the lock delay plays a part.
int32_t QVControlState_entryLocks036(const QVControlState* control, const QVGame* game);

// QVControlState_buildMove with those locks.
void QVControlState_buildMove036(QVControlState* control, QVMove* move, int32_t keyWord, const QVGame* game);
