/*
 * Turns one poll of the key word into changes of the selection, the values and the page, and
 * returns the sounds to play as event bits. A poll first separates new presses from held keys,
 * then asks the auto-repeat for a direction, then moves the selection, steps the value and turns
 * the page, in that order. The steps share the menu struct, and a comparison of the old and new
 * row at the end decides the redraw and the move sounds.
 */
#include "options/menu.h"

#include <algorithm>

#include "core/game.h"
#include "options/apply.h"
#include "runner/input.h"

namespace {

uint32_t firstRowOf(uint32_t page) { return QV_OPTION_PAGES[page].firstRow; }
// The entry after the last page starts at the end row, so page + 1 is valid for each page that
// shows rows.
uint32_t lastRowOf(uint32_t page) { return QV_OPTION_PAGES[page + 1].firstRow - 1; }

// Keeps the higher level, so a row change cannot shrink a page redraw that is still pending.
void requestRedraw(QVOptionsMenu* menu, QVMenuRedraw level) { menu->redraw = std::max<uint8_t>(menu->redraw, level); }

// One step up or down through a row's values; a row that another option
// overrides keeps its value.
bool stepValue(QVOptions* options, uint32_t row, int step) {
  if (QVOptions_findOverride(options, row)) return false;
  const QVOptionDef& def = QV_OPTION_DEFS[row];
  (*options)[row] = static_cast<uint8_t>(QVMenu_stepValue((*options)[row], def.min, def.min + def.count - 1, step));
  return true;
}

// Up and Down: a new press moves across pages and wraps round the ends; a
// repeat stops at the edge of the page.
void moveSelection(QVOptionsMenu* menu, uint32_t pressed, uint32_t repeating) {
  const uint32_t page = QVOptions_pageOfRow(menu->row);
  if ((pressed & QV_MENU_UP) || (repeating == QV_MENU_UP && menu->row != firstRowOf(page))) {
    menu->repeat.lastDirection = QV_MENU_UP;
    menu->row = menu->row == 0 ? QV_OPTION_COUNT - 1 : menu->row - 1;
  }
  // Up may just have crossed to another page, so the edge for Down is looked up again.
  const uint32_t pageNow = QVOptions_pageOfRow(menu->row);
  if ((pressed & QV_MENU_DOWN) || (repeating == QV_MENU_DOWN && menu->row != lastRowOf(pageNow))) {
    menu->repeat.lastDirection = QV_MENU_DOWN;
    menu->row = menu->row + 1 == QV_OPTION_COUNT ? 0 : menu->row + 1;
  }
}

unsigned changeValue(QVOptionsMenu* menu, QVOptions* options, uint32_t pressed, uint32_t repeating) {
  unsigned events = 0;
  for (const auto& [key, step] : {std::pair{QV_MENU_RIGHT, 1}, std::pair{QV_MENU_LEFT, -1}}) {
    if (!(pressed & key) && repeating != key) continue;
    // An overridden row skips the sound and the redraw, and leaves lastDirection as it was.
    if (!stepValue(options, menu->row, step)) continue;
    menu->repeat.lastDirection = key;
    requestRedraw(menu, QV_MENU_REDRAW_ROW);
    events |= QV_EVENT_ROTATE;
  }
  return events;
}

// Back and OK turn pages; OK on the last page and Enter anywhere leave.
void turnPage(QVOptionsMenu* menu, uint32_t pressed) {
  if (pressed & QV_MENU_BACK) {
    const uint32_t page = QVOptions_pageOfRow(menu->row);
    menu->row = page == 0 ? 0 : firstRowOf(page - 1);
  }
  if (pressed & QV_MENU_OK) {
    const uint32_t page = QVOptions_pageOfRow(menu->row);
    if (page + 1 == QV_OPTION_PAGE_COUNT) {
      menu->done = true;
    } else {
      menu->row = firstRowOf(page + 1);
    }
  }
  if (pressed & QV_MENU_ENTER) menu->done = true;
}

}  // namespace

// Counted per tick, not per poll, so the rate is the same however often
// the menu polls.
uint32_t QVMenuRepeat_take(QVMenuRepeat* repeat, uint32_t keys, uint32_t tick) {
  if (tick == repeat->lastTick) return 0;
  repeat->lastTick = tick;
  if (!repeat->lastDirection || !(keys & repeat->lastDirection)) {
    repeat->repeatCount = 0;
    return 0;
  }
  // With a start of 14 and a step of 2, the count reaches 15, fires and drops to 13, so it fires
  // again two ticks later.
  if (++repeat->repeatCount <= QV_MENU_REPEAT_START) return 0;
  repeat->repeatCount -= QV_MENU_REPEAT_STEP;
  return repeat->lastDirection;
}

int32_t QVMenu_stepValue(int32_t value, int32_t lowest, int32_t highest, int step) {
  // 64 bits keep the sum from overflowing near the ends of int32_t.
  const int64_t next = int64_t{value} + step;
  if (next < lowest || next > highest) return step > 0 ? lowest : highest;
  return static_cast<int32_t>(next);
}

QVOptionsMenu QVOptionsMenu_open(uint32_t tick) {
  // The all-ones previousKeys hides keys that are already down until a poll sees them released.
  return {0, 0, QV_MENU_REDRAW_PAGE, -1, ~0u, {0, 0, tick}, false};
}

uint32_t QVOptions_pageOfRow(uint32_t row) {
  uint32_t page = 0;
  while (page + 1 < QV_OPTION_PAGE_COUNT && row >= firstRowOf(page + 1)) ++page;
  return page;
}

unsigned QVOptionsMenu_handleKeys(QVOptionsMenu* menu, QVOptions* options, uint32_t keys, uint32_t tick) {
  const uint32_t pressed = keys & ~menu->previousKeys;
  menu->previousKeys = keys;
  // Taken before the steps below set lastDirection, so on a new tick a key word without the old
  // direction clears the count before the new one is stored.
  const uint32_t repeating = QVMenuRepeat_take(&menu->repeat, keys, tick);
  const uint32_t before = menu->row;

  moveSelection(menu, pressed, repeating);
  unsigned events = changeValue(menu, options, pressed, repeating);
  turnPage(menu, pressed);

  // Up and Down together from row 3 end on row 3 again, so they give no shift.
  if (menu->row != before) {
    events |= QV_EVENT_SHIFT;
    const uint32_t page = QVOptions_pageOfRow(menu->row);
    if (page == menu->page) {
      menu->unselectRow = static_cast<int32_t>(before);
      requestRedraw(menu, QV_MENU_REDRAW_ROW);
    } else {
      menu->page = page;
      events |= QV_EVENT_HOLD;
      requestRedraw(menu, QV_MENU_REDRAW_PAGE);
    }
  }
  if (menu->done) events |= QV_EVENT_LINES;
  return events;
}
