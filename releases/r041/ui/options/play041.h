// Release 0.41's Play menu items: the six gimmicks, "Play .qvm" and
// "Back", each with two lines of description, and how the first game's
// gimmick remembers the last choice between menus.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int QV_PLAY_ITEMS_041 = 8;
inline constexpr int QV_PLAY_GIMMICKS_041 = 6;
// What the menu returns besides a gimmick.
inline constexpr int QV_PLAY_REPLAY_041 = -2;  // "Play .qvm"
inline constexpr int QV_PLAY_BACK_041 = -1;

extern const std::array<const char*, QV_PLAY_ITEMS_041> QV_PLAY_ITEM_NAMES_041;
// An empty line is none.
extern const std::array<std::array<const char*, 2>, QV_PLAY_ITEMS_041> QV_PLAY_DESCRIPTIONS_041;

// The item a start value names: 0..5 a gimmick, a negative value counts
// from the end (-2 "Play .qvm", -1 "Back"). Anything else, such as the
// gimmick of a replay from elsewhere, is held to the nearest item.
int QVPlayMenu041_startItem(int start);
// The start value main keeps in the first game's gimmick byte, read as
// signed: a choice is stored as it is, -2 as 254 (the play loop's request
// to play a replay).
int QVPlayMenu041_startOfGimmick(uint8_t gimmick);
uint8_t QVPlayMenu041_gimmickOfChoice(int choice);
