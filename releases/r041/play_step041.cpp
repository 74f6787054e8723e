/*
 * Binds the shared one-player step to release 0.41's rules and to QVControlState_entryLocks.
 */
#include "releases/r041/play_step041.h"

#include "releases/r041/rules041.h"
#include "runner/play_step.h"

QVRedraw QVPlay_stepPlayer041(QVGame* game, QVControlState* control, int32_t keyWord) {
  return QVPlay_stepPlayerWith(&QV_RULES_041, QVControlState_entryLocks, game, control, keyWord);
}
