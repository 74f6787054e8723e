// Release 0.36's Play menu items: its five gimmicks, "Play .qvm" and
// "Back", each with two lines of description (those of release 0.41), and
// how the game's gimmick byte remembers the last choice between menus.
#pragma once

#include <array>
#include <cstdint>

#include "releases/r036/rules036.h"

inline constexpr int QV_PLAY_ITEMS_036 = 7;
inline constexpr int QV_PLAY_GIMMICKS_036 = QV_GIMMICK_COUNT_036;
// What the menu returns besides a gimmick.
inline constexpr int QV_PLAY_REPLAY_036 = -2;  // "Play .qvm"
inline constexpr int QV_PLAY_BACK_036 = -1;

extern const std::array<const char*, QV_PLAY_ITEMS_036> QV_PLAY_ITEM_NAMES_036;
// An empty line is none.
extern const std::array<std::array<const char*, 2>, QV_PLAY_ITEMS_036> QV_PLAY_DESCRIPTIONS_036;

// The item a start value names: 0..4 a gimmick of release 0.36, a negative
// value counts from the end (-2 "Play .qvm", -1 "Back"). Anything else is
// held to the nearest item.
int QVPlayMenu036_startItem(int start);
// A menu result 0..4 is release 0.36's gimmick number; the record holds
// the shared gimmick (QVGimmick_from036). The start value of the next menu
// is that record's gimmick read back; a replay request (-2) is kept as 254,
// as in release 0.41.
uint8_t QVPlayMenu036_gimmickOfChoice(int choice);
int QVPlayMenu036_startOfGimmick(uint8_t gimmick);
