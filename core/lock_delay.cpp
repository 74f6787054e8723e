#include "core/step.h"

void QVGame_updateLockDelay(QVGame* game, bool floorKick) {
  if (game->state != QV_STATE_LANDED) return;
  if (QVGame_collides(game, game->x, QVRow_of(game->y) - 1, game->orientation)) {
    // Still resting: only move reset, and step reset on a floor kick, win time back.
    if (game->lockdown == QV_LOCK_MOVE_RESET || (game->lockdown == QV_LOCK_STEP_RESET && floorKick)) {
      game->timer = static_cast<int8_t>(game->lockDelay);
    }
    return;
  }
  game->state = QV_STATE_FALLING;
  // Entry reset keeps the time left for the next touch-down (and for a held-in piece).
  if (game->lockdown == QV_LOCK_ENTRY_RESET) game->lockDelay = static_cast<uint8_t>(game->timer);
  game->timer = 0;
}
