// Release 0.36's rules table, the way its gimmick numbers sit in the shared
// record, and the range checks of its records.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"
#include "core/rules.h"

extern const QVRules QV_RULES_036;

// Release 0.36 numbers its gimmicks 0 Marathon, 1 40 lines, 2 180 seconds,
// 3 Vs. w/Items, 4 Baboo! (it has no Drill Attack). The record holds the
// shared QVGimmick, so that the shared code that tests a gimmick reads it
// right; the stored byte maps one to one onto it, the unused Drill Attack
// taking 5 and every other byte standing for itself.
inline constexpr uint8_t QV_GIMMICK_COUNT_036 = 5;
inline constexpr std::array<uint8_t, QV_GIMMICK_COUNT_036 + 1> QV_GIMMICKS_036 = {
    QV_GIMMICK_MARATHON, QV_GIMMICK_LINES, QV_GIMMICK_TIME, QV_GIMMICK_ITEMS, QV_GIMMICK_BABOO, QV_GIMMICK_DRILL_ATTACK};
uint8_t QVGimmick_from036(uint8_t stored);
uint8_t QVGimmick_to036(uint8_t gimmick);

// Release 0.36's randomizer mode, with the record's piece set that names
// the kinds it deals.
void QVGame_setRandomizer036(QVGame* game, uint8_t mode);
// "4x4 squares" in the record: on is square gluing, off none, and release
// 0.36 has no deep drop. A value other than 0 or 1 keeps a gluing the
// checks refuse.
void QVGame_setSquares036(QVGame* game, uint32_t squares);
uint32_t QVGame_squares036(const QVGame* game);

// The first field out of release 0.36's ranges, or null when its rules can
// run the record.
const char* QVGame_findInvalidField036(const QVGame* game);
