/*
 * Runs the options menu as a loop that first draws what the previous pass asked for, then reads
 * the keys, lets QVOptionsMenu_handleKeys update the menu and the options, and plays the resulting
 * sounds. The menu's redraw and unselectRow fields, with a mask of rows whose overridden state
 * changed, decide what is repainted; a pass with no request rests instead. Rows are numbered
 * across all pages, while a slot is a row's place on its own page, so drawing converts with row -
 * first.
 */
#include "frontend/screens/options_menu.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "frontend/globals.h"
#include "frontend/media/skin.h"
#include "frontend/media/sound.h"
#include "frontend/platform.h"
#include "frontend/screens/screen_lock.h"
#include "options/apply.h"
#include "options/menu.h"
#include "options/texts.h"
#include "runner/input.h"

namespace {

constexpr int SLOT_LEFT = 80;
constexpr int SLOT_RIGHT = 759;
constexpr int SLOT_TOP = 100;
// Seven slots of 40 from y 100 reach exactly to HELP_TOP at 380; an eighth would lie under the
// help box.
constexpr int SLOT_HEIGHT = 40;
constexpr int NAME_X = 88;
constexpr int VALUE_X = 400;
constexpr int HELP_TOP = 380;
constexpr int HELP_BOTTOM = 479;
constexpr int HELP_DESCRIPTION_Y = 420;
constexpr int HELP_SECOND_Y = 460;
constexpr int MARGIN = 16;
constexpr int TITLE_Y = 32;
constexpr int HEADING_LEFT = 320;
constexpr int HEADING_BOTTOM = 63;
constexpr int HINT_Y = 522;
constexpr int HINT2_Y = 552;
constexpr int IDLE_MS = 10;

int slotTop(uint32_t slot) { return SLOT_TOP + SLOT_HEIGHT * static_cast<int>(slot); }

// Computed at each call because makecol's result depends on the colour depth in use at run time.
int overriddenText() { return makecol(128, 128, 128); }
int overriddenSelected() { return makecol(204, 204, 204); }

// The selected row's help: the option's description and a second line,
// the value's description or why the row is overridden.
void drawHelp(const char* description, const char* second, int color) {
  // Clears the whole box first, so a shorter or null text leaves nothing of the previous row's
  // help.
  rectfill(screen, SLOT_LEFT, HELP_TOP, SLOT_RIGHT, HELP_BOTTOM, bgColor);
  const int half = text_height(bigFont) / 2;
  if (description) textout_ex(screen, bigFont, description, SLOT_LEFT, HELP_DESCRIPTION_Y - half, color, bgColor);
  if (second) textout_ex(screen, bigFont, second, SLOT_LEFT, HELP_SECOND_Y - half, color, bgColor);
}

static_assert(QV_OPTION_COUNT <= 64, "a bit of a word for each row");

// Bit r set: row r is overridden.
uint64_t overriddenRows(const QVOptions* options) {
  uint64_t rows = 0;
  for (uint32_t row = 0; row < QV_OPTION_COUNT; ++row) {
    // The 64-bit one matters: a plain int could not be shifted to the rows above 31.
    if (QVOptions_findOverride(options, row)) rows |= uint64_t{1} << row;
  }
  return rows;
}

// The rows of the page but the selected one whose bit is set, unselected:
// a value change greys or ungreys other rows than its own.
void drawRowsOfPage(const QVOptionsMenu* menu, const QVOptions* options, uint64_t rows) {
  const uint32_t first = QV_OPTION_PAGES[menu->page].firstRow;
  // Reads the entry after the current page, so the table needs one more entry behind its last page
  // to mark the end.
  const uint32_t end = QV_OPTION_PAGES[menu->page + 1].firstRow;
  for (uint32_t row = first; row < end; ++row) {
    if (row != menu->row && (rows >> row & 1)) QVOptions_drawMenuRow(options, row - first, row, (*options)[row], 0);
  }
}

// Draws what the poll before asked for, or rests when it asked for nothing.
void drawRequested(QVOptionsMenu* menu, const QVOptions* options, uint64_t changedRows) {
  // The changed rows count only together with a redraw request; without one they are not drawn.
  if (menu->redraw == QV_MENU_REDRAW_NONE) {
    QVOptions_idle();
    return;
  }
  if (menu->redraw == QV_MENU_REDRAW_PAGE) QVOptions_drawMenuPage(menu->page, options);
  const uint32_t first = QV_OPTION_PAGES[menu->page].firstRow;
  if (menu->unselectRow >= 0) {
    const auto row = static_cast<uint32_t>(menu->unselectRow);
    QVVideo_waitRetrace();
    // After a page change the old row may lie on another page, where row - first would wrap around
    // or name a different row's slot.
    if (QVOptions_pageOfRow(row) == menu->page) QVOptions_drawMenuRow(options, row - first, row, (*options)[row], 0);
    menu->unselectRow = -1;
  }
  if (menu->redraw != QV_MENU_REDRAW_PAGE) drawRowsOfPage(menu, options, changedRows);
  // Drawn last, over the plain version a page redraw has just given this row; it also refreshes
  // the help box.
  QVOptions_drawMenuRow(options, menu->row - first, menu->row, (*options)[menu->row], QV_MENU_ROW_SELECTED);
  menu->redraw = QV_MENU_REDRAW_NONE;
}

}  // namespace

void QVOptions_runMenu(QVPlayerView* view, QVOptions* options) {
  QVOptionsMenu menu = QVOptionsMenu_open(tickCount.load());
  redrawAll.store(0);
  QVOptions_drawMenuFrame();
  uint64_t changedRows = 0;  // whose overridden state the poll before changed
  for (;;) {
    // Reads and clears the flag in one step, so a request that arrives while drawing is kept for
    // the next pass.
    if (redrawAll.exchange(0)) {
      QVOptions_drawMenuFrame();
      menu.redraw = QV_MENU_REDRAW_PAGE;
    }
    drawRequested(&menu, options, changedRows);
    const uint32_t keys = QVInput_readMenuKeys(&gameInput);
    const uint64_t overridden = overriddenRows(options);
    const unsigned events = QVOptionsMenu_handleKeys(&menu, options, keys, tickCount.load());
    // The overridden rows are taken before and after the keys act, and the XOR leaves those that
    // differ: 0b0110 and 0b0011 give 0b0101, rows 0 and 2.
    changedRows = overridden ^ overriddenRows(options);
    QVSound_playEvents(view, events, QV_SOUND_MENU_COUNTDOWN);
    if (menu.done) return;
  }
}

// Wipes the rows and help as well, so a page redraw has to follow it.
void QVOptions_drawMenuFrame() {
  QVScreenLock lock;
  clear_to_color(screen, bgColor);
  textout_ex(screen, bigFont, "QUARVEN > Options", MARGIN, TITLE_Y, textColor, -1);
  textout_ex(screen, bigFont, "Rotate: change page; Up/Down: select", MARGIN, HINT_Y, textColor, -1);
  textout_ex(screen, bigFont, "Left/Right change; Enter: exit", MARGIN, HINT2_Y, textColor, -1);
}

void QVOptions_drawMenuPage(uint32_t page, const QVOptions* options) {
  if (page >= QV_OPTION_PAGE_COUNT) return;
  char heading[64];
  std::snprintf(heading, sizeof heading, "(%u/%u) %s", page + 1, QV_OPTION_PAGE_COUNT, QV_OPTION_PAGES[page].heading);
  QVVideo_waitRetrace();
  {
    QVScreenLock lock;
    // Clears from x 320 only, which keeps the title on the left while the page heading changes.
    rectfill(screen, HEADING_LEFT, TITLE_Y, screen->w - 1, HEADING_BOTTOM, bgColor);
    textout_right_ex(screen, bigFont, heading, screen->w - MARGIN, TITLE_Y, textColor, -1);
  }
  const uint32_t first = QV_OPTION_PAGES[page].firstRow;
  const uint32_t end = QV_OPTION_PAGES[page + 1].firstRow;
  for (uint32_t slot = 0; slot < QV_OPTION_SLOTS; ++slot) {
    const uint32_t row = first + slot;
    if (row < end) {
      QVOptions_drawMenuRow(options, slot, row, (*options)[row], 0);
    } else {
      // Blanks the slots a shorter page does not use, or rows of the previous page would remain
      // there.
      QVOptions_clearMenuRow(slot);
    }
  }
}

void QVOptions_drawMenuRow(const QVOptions* options, uint32_t slot, uint32_t row, int value, uint32_t flags) {
  if (row >= QV_OPTION_COUNT || slot >= QV_OPTION_SLOTS) return;
  const QVOptionDef& def = QV_OPTION_DEFS[row];
  const char* reason = QVOptions_findOverride(options, row);
  const bool selected = flags & QV_MENU_ROW_SELECTED;
  const int color = reason ? overriddenText() : textColor;
  // An unselected overridden row differs only by its grey text; its lighter grey background
  // appears when it is selected.
  const int background = !selected ? bgColor : reason ? overriddenSelected() : hiliteColor;

  QVNameText name{};
  QVFourCC_copyName(&name, def.code);
  QVNameText valueText{};
  const char* second = nullptr;
  // This case comes before the override, so such a row shows an empty value and no second help
  // line, even if it has a reason.
  if (value < 0 || !QVOptionDef_inRange(def, static_cast<uint32_t>(value))) {
    // Nothing to show for a value the row cannot hold.
  } else if (reason) {
    std::snprintf(valueText.data(), valueText.size(), "overridden");
    second = reason;
  } else {
    second = QVOptions_formatValue(&valueText, row, value);
  }

  QVScreenLock lock;
  const int top = slotTop(slot);
  const int textY = top + (SLOT_HEIGHT - text_height(bigFont)) / 2;
  rectfill(screen, SLOT_LEFT, top, SLOT_RIGHT, top + SLOT_HEIGHT - 1, background);
  textout_ex(screen, bigFont, name.data(), NAME_X, textY, color, background);
  textout_ex(screen, bigFont, valueText.data(), VALUE_X, textY, color, background);
  // Unselected rows stop here, leaving the help box to the selected row.
  if (!selected) return;
  if (!reason) rect(screen, SLOT_LEFT, top, SLOT_RIGHT, top + SLOT_HEIGHT - 1, textColor);
  drawHelp(QVFourCC_getDescription(def.code), second, color);
}

void QVOptions_clearMenuRow(uint32_t slot) {
  if (slot >= QV_OPTION_SLOTS) return;
  QVScreenLock lock;
  rectfill(screen, SLOT_LEFT, slotTop(slot), SLOT_RIGHT, slotTop(slot) + SLOT_HEIGHT - 1, bgColor);
}

void QVOptions_idle() { rest(IDLE_MS); }
