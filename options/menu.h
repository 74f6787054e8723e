// What the options menu does with its keys: the selection, the pages, the
// value changes, auto-repeat and the sounds they ask for. Drawing and the
// loop around it are the front end's; this part reads no device and no
// clock, so a test hands it the key word and the tick of each poll.
#pragma once

#include <cstdint>

#include "options/table.h"

// The pages that show rows: every entry of the page table before its end row.
inline constexpr uint32_t QV_OPTION_PAGE_COUNT = [] {
  uint32_t count = 0;
  while (QV_OPTION_PAGES[count].firstRow < QV_OPTION_COUNT) ++count;
  return count;
}();
inline constexpr uint32_t QV_OPTION_SLOTS = 7;

enum QVMenuRedraw : uint8_t {
  QV_MENU_REDRAW_NONE = 0,
  QV_MENU_REDRAW_ROW = 1,   // the selected row, and the row it left if any
  QV_MENU_REDRAW_PAGE = 2,  // the heading and every slot of the page
};

// Held keys start repeating when the count passes this, one tick apart, and
// then every second tick.
inline constexpr int32_t QV_MENU_REPEAT_START = 14;
inline constexpr int32_t QV_MENU_REPEAT_STEP = 2;

// Auto-repeat of the last direction pressed in a menu.
struct QVMenuRepeat {
  uint32_t lastDirection;  // one of the up, down, left and right menu bits, or 0
  int32_t repeatCount;
  uint32_t lastTick;
};

// Counts the ticks that the last direction's key stays held, once per new
// tick however often it is asked; the direction that repeats now, or 0.
uint32_t QVMenuRepeat_take(QVMenuRepeat* repeat, uint32_t keys, uint32_t tick);

// A value one step up or down within lowest..highest, wrapping at both
// ends; a value already outside comes back at the end it moved away from.
int32_t QVMenu_stepValue(int32_t value, int32_t lowest, int32_t highest, int step);

// The locals of one run of the menu.
struct QVOptionsMenu {
  uint32_t row;          // selected, 0..37
  uint32_t page;         // shown, 0..7
  uint8_t redraw;        // QVMenuRedraw
  int32_t unselectRow;   // the row to draw unselected before the selected one, or -1
  uint32_t previousKeys;
  QVMenuRepeat repeat;
  bool done;
};

// Row 0 of the first page, the whole page to draw, every key taken as held.
QVOptionsMenu QVOptionsMenu_open(uint32_t tick);
// The page whose rows hold a row.
uint32_t QVOptions_pageOfRow(uint32_t row);
// One poll: the menu word read now and the tick counter. Changes the
// selection, the options and the redraw request; returns the event bits of
// the sounds the poll asks for (rotate: value changed, shift: moved, hold:
// page changed, lines: leaving).
unsigned QVOptionsMenu_handleKeys(QVOptionsMenu* menu, QVOptions* options, uint32_t keys, uint32_t tick);
