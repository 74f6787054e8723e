/*
 * Hands the shared move builder a rule that picks which drop keys a lock holds back.
 */
#include "releases/r036/control036.h"

#include "runner/keys.h"

int32_t QVControlState_entryLocks036(const QVControlState* control, const QVGame* game) {
  // Equality holds nothing back: with dasDelay 10, entryDelay 9 can lock keys, 10 cannot.
  if (!(game->events & QV_EVENT_LOCK) || game->entryDelay >= control->dasDelay) return 0;
  return control->hardDropLock == QV_DROP_SLIDE ? int32_t{QV_KEY_SOFT_DROP} : QV_KEY_SOFT_DROP | QV_KEY_HARD_DROP;
}

void QVControlState_buildMove036(QVControlState* control, QVMove* move, int32_t keyWord, const QVGame* game) {
  QVControlState_buildMoveWith(QVControlState_entryLocks036, control, move, keyWord, game);
}
