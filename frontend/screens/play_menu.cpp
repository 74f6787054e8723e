/*
 * Draws a list of items in columns, moves a highlight with the menu keys and returns a number for
 * the item chosen. A loop reads the presses once per pass, settles the new cursor, then repaints
 * just the old and new boxes; the whole screen is painted when redrawAll asks for it. Layout,
 * texts and result numbering come from the form passed in, so the scenario menu is one form run
 * through the shared loop.
 */
#include "frontend/screens/play_menu.h"

#include <allegro.h>

#include "frontend/globals.h"
#include "frontend/media/skin.h"
#include "frontend/media/sound.h"
#include "frontend/platform.h"
#include "frontend/screens/menu_input.h"

namespace {

constexpr int ROW_HEIGHT = 40;
constexpr int ITEMS_X = 20;
constexpr int ITEMS_Y = 140;
constexpr int TEXT_INSET = 8;
constexpr int BOX_MARGIN = 15;
constexpr int DESCRIPTION_LEFT = 8;
constexpr int DESCRIPTION_X = 16;
// The band cleared for descriptions, y 360 to 419, ends just above the footer's first line at 420.
// A sixth row of boxes covers y 340 to 379, so a form with descriptions needs columns of at most
// five items.
constexpr std::array<int, 2> DESCRIPTION_Y = {360, 390};
constexpr int DESCRIPTION_BOTTOM = 419;
constexpr int MENU_VOLUME = 128;
constexpr int IDLE_REST_MS = 30;

constexpr std::array<QVScreenText, 2> QV_PLAY_MENU_FOOTER = {{
    {"Arrows: move; Rotate Right: start", 16, 420},
    {"Coming soon: an editor for these!", 16, 440},
}};

int QVPlayMenu_lastItem(const QVPlayMenuForm& form) { return static_cast<int>(form.items.size()) - 1; }

// A negative start counts back from the end: with 13 items, -1 becomes 12. What is still outside 0
// to 12, such as 13 or -14, falls to Full Custom; QV_PLAY_CUSTOM is negative itself, so adding the
// item count gives its place.
int QVPlayMenu_startItem(int start) {
  const int item = start < 0 ? start + QV_PLAY_MENU_ITEMS : start;
  return item >= 0 && item < QV_PLAY_MENU_ITEMS ? item : QV_PLAY_MENU_ITEMS + QV_PLAY_CUSTOM;
}

void QVPlayMenu_drawScreen(const QVPlayMenuForm& form, int cursor) {
  acquire_screen();
  clear_to_color(screen, bgColor);
  textout_ex(screen, bigFont, "QUARVEN > Play", 16, 32, textColor, -1);
  textout_ex(screen, bigFont, form.prompt, 16, 90, textColor, -1);
  for (int item = 0; item <= QVPlayMenu_lastItem(form); ++item) QVPlayMenu_drawItemWith(form, item, item == cursor);
  for (const QVScreenText& line : form.footer) textout_ex(screen, smallFont, line.text, line.x, line.y, textColor, -1);
  release_screen();
}

void QVPlayMenu_drawDescription(const QVPlayMenuForm& form, int item) {
  if (item >= static_cast<int>(form.descriptions.size())) return;
  rectfill(screen, DESCRIPTION_LEFT, DESCRIPTION_Y[0], screen->w - 1 - DESCRIPTION_LEFT, DESCRIPTION_BOTTOM, bgColor);
  const std::array<const char*, 2>& lines = form.descriptions[static_cast<size_t>(item)];
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i]) textout_ex(screen, bigFont, lines[i], DESCRIPTION_X, DESCRIPTION_Y[i], textColor, -1);
  }
}

// Up and Down walk the list round; Left and Right change column in the
// same row, wrapping round the columns (Left from the first column stays
// where the last column has no item in that row).
int QVPlayMenu_move(const QVPlayMenuForm& form, int cursor, uint32_t pressed) {
  const int last = QVPlayMenu_lastItem(form);
  const int column = form.column;
  if (pressed & QV_MENU_UP) cursor = cursor == 0 ? last : cursor - 1;
  if (pressed & QV_MENU_DOWN) cursor = cursor == last ? 0 : cursor + 1;
  if (pressed & QV_MENU_LEFT) {
    if (cursor >= column) {
      cursor -= column;
    } else {
      // The jump can overshoot by one column when the last one is short. With 13 items in sixes, 2
      // goes to 14, past 12, and back to 8, while 0 goes to 12 and stays there.
      cursor += column * ((last + 1) / column);
      if (cursor > last) cursor -= column;
    }
  }
  if (pressed & QV_MENU_RIGHT) {
    cursor += column;
    // The remainder is the same row in the first column: 9 + 6 is 15, and 15 % 6 is 3.
    if (cursor > last) cursor %= column;
  }
  return cursor;
}

void QVPlayMenu_soundMoves(uint32_t pressed) {
  for (const uint32_t move : {QV_MENU_UP, QV_MENU_DOWN, QV_MENU_LEFT, QV_MENU_RIGHT}) {
    if (pressed & move) QVSound_play("shift_wav", MENU_VOLUME);
  }
}

// Release 0.45's form: the presets by name, then the extras. Built on
// first use, after the presets' table is in place.
const QVPlayMenuForm& QVPlayMenu_scenarioForm() {
  // The form's spans don't own what they point at, so the names are static as well and are built
  // before the form.
  static const std::array<const char*, QV_PLAY_MENU_ITEMS> names = [] {
    std::array<const char*, QV_PLAY_MENU_ITEMS> all{};
    for (size_t i = 0; i < QV_SCENARIO_COUNT; ++i) all[i] = scenarios[i].name;
    for (size_t i = 0; i < QV_SCENARIO_EXTRAS.size(); ++i) all[QV_SCENARIO_COUNT + i] = QV_SCENARIO_EXTRAS[i];
    return all;
  }();
  static const QVPlayMenuForm form = {
      .items = names,
      .column = QV_PLAY_MENU_COLUMN,
      .columnWidth = 250,
      .prompt = "Select a scenario:",
      .footer = QV_PLAY_MENU_FOOTER,
      .descriptions = {},
      .choices = static_cast<int>(QV_SCENARIO_COUNT),
      .menuKeys = QV_MENU_SCANCODES,
  };
  return form;
}

}  // namespace

// Plain and highlighted boxes share the same corners, so drawing an item plain wipes its old
// outline. With columns of 6 set 250 apart, item 7 is column 1, row 1, at x 270, y 180.
void QVPlayMenu_drawItemWith(const QVPlayMenuForm& form, int item, int highlighted) {
  if (item < 0 || item > QVPlayMenu_lastItem(form)) return;
  const char* name = form.items[static_cast<size_t>(item)];
  const int x = form.columnWidth * (item / form.column) + ITEMS_X;
  const int y = ITEMS_Y + ROW_HEIGHT * (item % form.column);
  const int right = x + text_length(bigFont, name) + BOX_MARGIN;
  const int bottom = y + ROW_HEIGHT - 1;
  rectfill(screen, x, y, right, bottom, highlighted ? hiliteColor : bgColor);
  if (highlighted) rect(screen, x, y, right, bottom, textColor);
  textout_ex(screen, bigFont, name, x + TEXT_INSET, y + ROW_HEIGHT / 2 - text_height(bigFont) / 2, textColor, -1);
  if (highlighted) QVPlayMenu_drawDescription(form, item);
}

int QVPlayMenu_runWith(const QVPlayMenuForm& form, int startItem) {
  const int backItem = QVPlayMenu_lastItem(form);
  int cursor = startItem;
  QVMenuReader reader;
  reader.fixedKeys = form.menuKeys;
  redrawAll = 1;
  clear_keybuf();
  bool chosen = false;
  while (!chosen) {
    // The exchange takes and clears the request in one step, so one that arrives during the
    // drawing is kept for the next pass.
    if (redrawAll.exchange(0)) QVPlayMenu_drawScreen(form, cursor);
    QVScreen_drainKeys();
    const uint32_t pressed = QVMenuReader_read(&reader);
    const bool quit = gameInput.quitRequest.load() != 0;
    const int before = cursor;
    // A quit request counts as Back and OK together. Back is handled first so that the choice
    // below lands on it.
    if ((pressed & QV_MENU_BACK) || quit) {
      cursor = backItem;
      QVSound_play("rotate_wav", MENU_VOLUME);
    }
    if ((pressed & QV_MENU_OK) || quit) {
      chosen = true;
      QVSound_play("line_wav", MENU_VOLUME);
    } else {
      // A move in the pass that chooses would change what was chosen (and
      // turn a closing window into a game), so only an open menu moves.
      cursor = QVPlayMenu_move(form, cursor, pressed);
      QVPlayMenu_soundMoves(pressed);
    }
    if (cursor == before) {
      rest(IDLE_REST_MS);
    } else {
      QVVideo_waitRetrace();
      QVPlayMenu_drawItemWith(form, before, 0);
      QVPlayMenu_drawItemWith(form, cursor, 1);
    }
  }
  // With 13 items and 11 choices, cursor 10 gives 10, 11 gives -2 and 12 gives -1.
  return cursor < form.choices ? cursor : cursor - static_cast<int>(form.items.size());
}

void QVScenario_drawMenuItem(int item, int highlighted) { QVPlayMenu_drawItemWith(QVPlayMenu_scenarioForm(), item, highlighted); }

int QVScenario_runMenu(int start) { return QVPlayMenu_runWith(QVPlayMenu_scenarioForm(), QVPlayMenu_startItem(start)); }
