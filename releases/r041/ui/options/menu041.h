// What release 0.41's options menu does with its keys: one list of the 40
// options, 15 rows of it visible, scrolled to keep the selection near the
// middle; auto-repeat that also wraps round the list; and leaving on Back,
// OK or a close request. It reads no device or clock: the screen hands it
// each poll's menu word, one poll per 60 Hz tick.
#pragma once

#include <cstdint>
#include <span>

#include "options/menu.h"
#include "releases/r041/ui/options/options041.h"

inline constexpr uint32_t QV_OPTIONS_VISIBLE_041 = 15;

// The first visible row that keeps the selection the 7th or 8th visible
// row (6 or 7 below the first), held so the list never shows past its
// ends. Any list of rows and visible rows.
uint32_t QVScrollList_follow(uint32_t first, uint32_t selection, uint32_t rows, uint32_t visible);

// The scroll bar's thumb within a track, as the rows it shows are to all
// the rows (integer divisions, so it keeps one length).
struct QVScrollThumb {
  int top;
  int bottom;
};
QVScrollThumb QVScrollList_thumb(uint32_t first, uint32_t rows, uint32_t visible, int trackTop, int trackLength);

enum QVMenuRedraw041 : uint8_t {
  QV_MENU041_REDRAW_NONE = 0,
  QV_MENU041_REDRAW_ROW = 1,   // the selected row
  QV_MENU041_REDRAW_LIST = 2,  // the scroll bar and every visible row
};

// The sounds a poll asks for.
enum QVMenuSound041 : unsigned {
  QV_MENU041_SOUND_MOVE = 0x1,    // "shift_wav" at 128
  QV_MENU041_SOUND_CHANGE = 0x2,  // "rotate_wav" at 96
  QV_MENU041_SOUND_LEAVE = 0x4,   // "line_wav" at 128
};

// What a scrolling options list is to the menu's keys: how many rows it
// has, the values each row can hold, which rows other rows lock, and
// whether a close request leaves the menu. Release 0.36's list is one too.
struct QVValueRange {
  int32_t lowest;
  int32_t highest;
};
struct QVScrollMenuList {
  uint32_t rows;
  QVValueRange (*range)(uint32_t row);
  const char* (*findOverride)(std::span<const int32_t> options, uint32_t row);
  bool closeLeaves;
};

struct QVScrollMenu {
  uint32_t selection;  // 0 .. rows - 1
  uint32_t first;      // first visible row, 0 .. rows - 15
  uint8_t redraw;      // QVMenuRedraw041
  // The row the selection left when the list did not scroll, to be drawn
  // unselected at once; -1 when none.
  int32_t unselectRow;
  uint32_t previousKeys;
  QVMenuRepeat repeat;
  uint32_t polls;
  bool done;
};
using QVOptionsMenu041 = QVScrollMenu;

// The first row selected at the top, every key taken as held.
QVScrollMenu QVScrollMenu_open();

// One poll: the menu word read now, whether a Tab was typed since the last
// poll (a press of Down) and whether the window is closing. Changes the
// selection, the scroll, the options and the redraw request; returns the
// QVMenuSound041 bits. The options hold one value per row of the list.
unsigned QVScrollMenu_handleKeys(QVScrollMenu* menu, const QVScrollMenuList& list, std::span<int32_t> options,
                                 uint32_t keys, bool tab, bool quit);

// Release 0.41's list: its 40 options, leaving on a close request.
extern const QVScrollMenuList QV_SCROLL_MENU_LIST_041;

// Option 0 selected at the top, every key taken as held.
QVOptionsMenu041 QVOptionsMenu041_open();

// One poll of release 0.41's list.
unsigned QVOptionsMenu041_handleKeys(QVOptionsMenu041* menu, QVOptions041* options, uint32_t keys, bool tab,
                                     bool quit);
