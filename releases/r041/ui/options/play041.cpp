/*
 * Holds the Play menu's texts by item index, and turns a start value into an item and a choice
 * into the gimmick byte and back.
 */
#include "releases/r041/ui/options/play041.h"

#include <algorithm>

#include "releases/r041/ui/options/options041.h"

constinit const std::array<const char*, QV_PLAY_ITEMS_041> QV_PLAY_ITEM_NAMES_041 = {
    QV_GIMMICK_NAMES_041[0], QV_GIMMICK_NAMES_041[1], QV_GIMMICK_NAMES_041[2], QV_GIMMICK_NAMES_041[3],
    QV_GIMMICK_NAMES_041[4], QV_GIMMICK_NAMES_041[5], "Play .qvm",             "Back",
};

constinit const std::array<std::array<const char*, 2>, QV_PLAY_ITEMS_041> QV_PLAY_DESCRIPTIONS_041 = {{
    {"Move and rotate the falling tetrominoes to pack them", "tightly into the well. Play until you top out!"},
    {"Game ends after you clear 40 lines.", "Some play for speed; others for points."},
    {"Game ends after three minutes.", nullptr},
    {"The field is full of garbage.", "Clear the bottom row."},
    {"Three opponents use items to constantly send you", "disabling attacks. (This gimmick is a joke.)"},
    {"You have 300 keystrokes.", "Make them count."},
    {"Watch a recorded demo.", nullptr},
    {"Return to title screen", nullptr},
}};

int QVPlayMenu041_startItem(int start) {
  // With 8 items, -2 becomes 6 and -1 becomes 7; -20 becomes -12 and is held to 0, and 9 is held
  // to 7.
  const int item = start < 0 ? start + QV_PLAY_ITEMS_041 : start;
  return std::clamp(item, 0, QV_PLAY_ITEMS_041 - 1);
}

// The int8_t cast restores the sign that storing as a byte took away: 254 gives -2, while gimmicks
// 0 to 5 come back unchanged.
int QVPlayMenu041_startOfGimmick(uint8_t gimmick) { return static_cast<int8_t>(gimmick); }

uint8_t QVPlayMenu041_gimmickOfChoice(int choice) { return static_cast<uint8_t>(choice); }
