// What frames the rules step: a game's start conditions, and the per-step
// progression of rhythm, speed, garbage levels and the Vs. w/Items effects.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "core/rules.h"

void QVGame_applyStartConditions(QVGame* game);
// A release's start conditions, by its table.
void QVGame_applyStartConditionsWith(const QVRules* rules, QVGame* game);
// Release 0.45's start conditions: the table's speed curve start, the
// delays at 0, and the well for Drill, Drill Attack or zigzag garbage.
void QVGame_prepareStart(const QVRules* rules, QVGame* game);
// Drill garbage: rows to rise before the first piece, each with a new hole.
void QVGame_queueDrillGarbage(QVGame* game);
void QVGame_fillZigzag(QVGame* game, int rows);
// dasDelay: the player's auto-repeat delay, which the speed curves may cap.
// Returns QV_REDRAW_ROWS when the item attack struck, else 0.
QVRedraw QVGame_updateProgression(QVGame* game, uint8_t* dasDelay);
// The same under a release's speed curves; keyPresses: the player's new key
// presses since the game started.
QVRedraw QVGame_updateProgressionWith(const QVRules* rules, QVGame* game, uint8_t* dasDelay, uint32_t keyPresses);
