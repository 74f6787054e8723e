/*
 * Turns each poll's menu word into changes of one scrolling list. A poll first separates new
 * presses from held keys, then moves the selection, changes the value on the row it lands on,
 * checks for leaving, and last works out the scroll and what to redraw. What must last between
 * polls is kept in QVScrollMenu, while QVScrollMenuList supplies the ranges and locks.
 */
#include "releases/r041/ui/options/menu041.h"

#include <algorithm>

#include "runner/input.h"

namespace {

// How far below the first visible row the selection may stand.
constexpr int64_t QV_SCROLL_ABOVE = 6;
// One more than the distance above, so two selections leave the list still: with first row 5 these
// are rows 11 and 12, while 10 scrolls to 4 and 13 to 6.
constexpr int64_t QV_SCROLL_BELOW = 7;

// The levels are ordered, so taking the larger keeps a list redraw from being weakened by a later
// row redraw.
void requestRedraw(QVScrollMenu* menu, QVMenuRedraw041 level) {
  menu->redraw = std::max<uint8_t>(menu->redraw, level);
}

void moveSelection(QVScrollMenu* menu, uint32_t rows, uint32_t pressed, unsigned* sounds) {
  // The list needs at least one row, as the subtraction is unsigned.
  const uint32_t last = rows - 1;
  if (pressed & QV_MENU_UP) {
    menu->repeat.lastDirection = QV_MENU_UP;
    menu->selection = menu->selection == 0 ? last : menu->selection - 1;
    *sounds |= QV_MENU041_SOUND_MOVE;
  }
  // With both keys pressed, Up is applied first and Down then undoes it; the selection ends where
  // it began, but the move sound is still asked for.
  if (pressed & QV_MENU_DOWN) {
    menu->repeat.lastDirection = QV_MENU_DOWN;
    menu->selection = menu->selection >= last ? 0 : menu->selection + 1;
    *sounds |= QV_MENU041_SOUND_MOVE;
  }
}

// Right, then Left, on the row now selected, unless another row overrides
// it.
void changeValue(QVScrollMenu* menu, const QVScrollMenuList& list, std::span<int32_t> options, uint32_t pressed,
                 unsigned* sounds) {
  const uint32_t row = menu->selection;
  // Returning here also leaves lastDirection alone, so a key held on a locked row does not start
  // repeating.
  if (row >= options.size() || list.findOverride(options, row)) return;
  const QVValueRange range = list.range(row);
  for (const auto& [key, step] : {std::pair{QV_MENU_RIGHT, 1}, std::pair{QV_MENU_LEFT, -1}}) {
    if (!(pressed & key)) continue;
    menu->repeat.lastDirection = key;
    options[row] = QVMenu_stepValue(options[row], range.lowest, range.highest, step);
    *sounds |= QV_MENU041_SOUND_CHANGE;
    requestRedraw(menu, QV_MENU041_REDRAW_LIST);
  }
}

QVValueRange QVOptions041_range(uint32_t option) {
  const QVOptionDef041& def = *QVOptions041_def(option);
  // The table holds a count, not a highest value: width has lowest 4 and count 9, so its highest
  // is 4 + 9 - 1 = 12.
  return {def.min, def.min + def.count - 1};
}

const char* QVOptions041_overrideIn(std::span<const int32_t> options, uint32_t option) {
  return QVOverrides_find(std::span<const QVOverride>(QV_OVERRIDES_041), options, option);
}

}  // namespace

uint32_t QVScrollList_follow(uint32_t first, uint32_t selection, uint32_t rows, uint32_t visible) {
  int64_t top = first;
  // Signed 64-bit values let the subtractions go below zero near the top, where unsigned ones
  // would wrap; the clamp then brings them back to 0.
  const int64_t selected = selection;
  if (selected - QV_SCROLL_ABOVE < top) {
    top = selected - QV_SCROLL_ABOVE;
  } else if (selected - QV_SCROLL_BELOW > top) {
    top = selected - QV_SCROLL_BELOW;
  }
  // With 40 rows and 15 visible the last first row is 25, so selecting row 39 asks for 39 - 7 = 32
  // and gets 25.
  const int64_t lastFirst = rows > visible ? int64_t{rows} - visible : 0;
  return static_cast<uint32_t>(std::clamp<int64_t>(top, 0, lastFirst));
}

QVScrollThumb QVScrollList_thumb(uint32_t first, uint32_t rows, uint32_t visible, int trackTop, int trackLength) {
  if (rows == 0) return {trackTop, trackTop + trackLength - 1};
  const int64_t length = trackLength;
  return {trackTop + static_cast<int>(first * length / rows),
          trackTop - 1 + static_cast<int>((first * length + visible * length) / rows)};
}

const QVScrollMenuList QV_SCROLL_MENU_LIST_041 = {
    .rows = QV_OPTION_COUNT_041,
    .range = QVOptions041_range,
    .findOverride = QVOptions041_overrideIn,
    .closeLeaves = true,
};

QVScrollMenu QVScrollMenu_open() { return {0, 0, QV_MENU041_REDRAW_LIST, -1, ~0u, {0, 0, 0}, 0, false}; }

unsigned QVScrollMenu_handleKeys(QVScrollMenu* menu, const QVScrollMenuList& list, std::span<int32_t> options,
                                 uint32_t keys, bool tab, bool quit) {
  uint32_t pressed = keys & ~menu->previousKeys;
  menu->previousKeys = keys;
  // A Tab is added after the test for new presses, so it counts even while Down is held.
  if (tab) pressed |= QV_MENU_DOWN;
  // One poll per tick, so the poll count is the repeat's clock; a repeat
  // acts as a new press, so it also wraps round the list.
  pressed |= QVMenuRepeat_take(&menu->repeat, keys, ++menu->polls);
  const uint32_t before = menu->selection;
  unsigned sounds = 0;

  moveSelection(menu, list.rows, pressed, &sounds);
  changeValue(menu, list, options, pressed, &sounds);
  // Checked after the moves, so a poll with both a change and OK keeps the change and asks for
  // both sounds.
  if ((quit && list.closeLeaves) || (pressed & (QV_MENU_BACK | QV_MENU_OK))) {
    menu->done = true;
    sounds |= QV_MENU041_SOUND_LEAVE;
  }
  if (menu->selection != before) {
    const uint32_t first = QVScrollList_follow(menu->first, menu->selection, list.rows, QV_OPTIONS_VISIBLE_041);
    if (first == menu->first) {
      // Without a scroll, the selection moves between two visible rows, so the old row's number is
      // enough to redraw it unselected.
      menu->unselectRow = static_cast<int32_t>(before);
      requestRedraw(menu, QV_MENU041_REDRAW_ROW);
    } else {
      menu->first = first;
      requestRedraw(menu, QV_MENU041_REDRAW_LIST);
    }
  }
  return sounds;
}

QVOptionsMenu041 QVOptionsMenu041_open() { return QVScrollMenu_open(); }

unsigned QVOptionsMenu041_handleKeys(QVOptionsMenu041* menu, QVOptions041* options, uint32_t keys, bool tab,
                                     bool quit) {
  return QVScrollMenu_handleKeys(menu, QV_SCROLL_MENU_LIST_041, *options, keys, tab, quit);
}
