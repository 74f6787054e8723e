/*
 * Runs a modal loop that keeps one cursor over a flat item list, presets first and the extras
 * after them, and turns it into a result once an item is chosen. Each pass reads the menu keys,
 * moves or chooses, then redraws just the two boxes that changed; the whole screen is drawn when
 * the shared redrawAll flag is set. Results for the extras are negative and can be passed back in
 * as the next start.
 */
#include "frontend/play_menu.h"

#include <allegro.h>

#include "frontend/globals.h"
#include "frontend/menu_input.h"
#include "frontend/platform.h"
#include "frontend/skin.h"
#include "frontend/sound.h"

namespace {

constexpr int LAST_ITEM = QV_PLAY_MENU_ITEMS - 1;
constexpr int CUSTOM_ITEM = QV_PLAY_MENU_ITEMS + QV_PLAY_CUSTOM;
constexpr int BACK_ITEM = QV_PLAY_MENU_ITEMS + QV_PLAY_BACK;
constexpr int COLUMN_WIDTH = 250;
constexpr int ROW_HEIGHT = 40;
constexpr int ITEMS_X = 20;
constexpr int ITEMS_Y = 140;
constexpr int TEXT_INSET = 8;
constexpr int BOX_MARGIN = 15;
constexpr int MENU_VOLUME = 128;
constexpr int IDLE_REST_MS = 30;

const char* QVPlayMenu_itemName(int item) {
  if (item < static_cast<int>(QV_SCENARIO_COUNT)) return scenarios[item].name;
  return QV_SCENARIO_EXTRAS[static_cast<size_t>(item - static_cast<int>(QV_SCENARIO_COUNT))];
}

// Undoes the mapping at the end of QVScenario_runMenu: a negative start counts back from the end
// of the list, so -1 is the last item. Whatever still lies outside the list becomes CUSTOM_ITEM.
int QVPlayMenu_startItem(int start) {
  const int item = start < 0 ? start + QV_PLAY_MENU_ITEMS : start;
  return item >= 0 && item <= LAST_ITEM ? item : CUSTOM_ITEM;
}

void QVPlayMenu_drawScreen(int cursor) {
  acquire_screen();
  clear_to_color(screen, bgColor);
  textout_ex(screen, bigFont, "QUARVEN > Play", 16, 32, textColor, -1);
  textout_ex(screen, bigFont, "Select a scenario:", 16, 90, textColor, -1);
  for (int item = 0; item < QV_PLAY_MENU_ITEMS; ++item) QVScenario_drawMenuItem(item, item == cursor);
  textout_ex(screen, smallFont, "Arrows: move; Rotate Right: start", 16, 420, textColor, -1);
  textout_ex(screen, smallFont, "Coming soon: an editor for these!", 16, 440, textColor, -1);
  release_screen();
}

// Up and Down walk the list round; Left and Right change column in the
// same row, wrapping round the three columns.
int QVPlayMenu_move(int cursor, uint32_t pressed) {
  if (pressed & QV_MENU_UP) cursor = cursor == 0 ? LAST_ITEM : cursor - 1;
  if (pressed & QV_MENU_DOWN) cursor = cursor == LAST_ITEM ? 0 : cursor + 1;
  if (pressed & QV_MENU_LEFT) {
    if (cursor >= QV_PLAY_MENU_COLUMN) {
      cursor -= QV_PLAY_MENU_COLUMN;
    } else {
      // Aims past the last full column; where the list has no such item, one column less. With 16
      // items, say, row 4 goes to 16, past item 15, and back to 10.
      cursor += QV_PLAY_MENU_COLUMN * (QV_PLAY_MENU_ITEMS / QV_PLAY_MENU_COLUMN);
      if (cursor > LAST_ITEM) cursor -= QV_PLAY_MENU_COLUMN;
    }
  }
  if (pressed & QV_MENU_RIGHT) {
    cursor += QV_PLAY_MENU_COLUMN;
    if (cursor > LAST_ITEM) cursor %= QV_PLAY_MENU_COLUMN;
  }
  return cursor;
}

void QVPlayMenu_soundMoves(uint32_t pressed) {
  for (const uint32_t move : {QV_MENU_UP, QV_MENU_DOWN, QV_MENU_LEFT, QV_MENU_RIGHT}) {
    if (pressed & move) QVSound_play("shift_wav", MENU_VOLUME);
  }
}

}  // namespace

void QVScenario_drawMenuItem(int item, int highlighted) {
  const char* name = QVPlayMenu_itemName(item);
  const int x = COLUMN_WIDTH * (item / QV_PLAY_MENU_COLUMN) + ITEMS_X;
  const int y = ITEMS_Y + ROW_HEIGHT * (item % QV_PLAY_MENU_COLUMN);
  const int right = x + text_length(bigFont, name) + BOX_MARGIN;
  const int bottom = y + ROW_HEIGHT - 1;
  // The fill covers the same rectangle as the outline, so drawing an item unhighlighted also wipes
  // its old outline.
  rectfill(screen, x, y, right, bottom, highlighted ? hiliteColor : bgColor);
  if (highlighted) rect(screen, x, y, right, bottom, textColor);
  textout_ex(screen, bigFont, name, x + TEXT_INSET, y + ROW_HEIGHT / 2 - text_height(bigFont) / 2, textColor, -1);
}

int QVScenario_runMenu(int start) {
  int cursor = QVPlayMenu_startItem(start);
  QVMenuReader reader;
  redrawAll = 1;
  clear_keybuf();
  bool chosen = false;
  while (!chosen) {
    // The exchange clears the flag before drawing, so a request made while the screen is being
    // drawn survives to the next pass.
    if (redrawAll.exchange(0)) QVPlayMenu_drawScreen(cursor);
    QVScreen_drainKeys();
    const uint32_t pressed = QVMenuReader_read(&reader);
    const bool quit = gameInput.quitRequest.load() != 0;
    const int before = cursor;
    // Back alone just moves the highlight to the Back item; a quit request also passes the next
    // test, and so ends the menu with that item.
    if ((pressed & QV_MENU_BACK) || quit) {
      cursor = BACK_ITEM;
      QVSound_play("rotate_wav", MENU_VOLUME);
    }
    if ((pressed & QV_MENU_OK) || quit) {
      chosen = true;
      QVSound_play("line_wav", MENU_VOLUME);
    } else {
      // A move in the pass that chooses would change what was chosen (and
      // turn a closing window into a game), so only an open menu moves.
      cursor = QVPlayMenu_move(cursor, pressed);
      QVPlayMenu_soundMoves(pressed);
    }
    if (cursor == before) {
      rest(IDLE_REST_MS);
    } else {
      QVVideo_waitRetrace();
      QVScenario_drawMenuItem(before, 0);
      QVScenario_drawMenuItem(cursor, 1);
    }
  }
  // A preset returns its index; an extra returns below zero, -1 for the last item.
  return cursor < static_cast<int>(QV_SCENARIO_COUNT) ? cursor : cursor - QV_PLAY_MENU_ITEMS;
}
