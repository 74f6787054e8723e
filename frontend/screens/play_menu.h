// The Play menu's screen: the items as boxes in columns, a cursor moved by
// the menu keys, and the item chosen. Release 0.45's items are the
// scenario presets, "Full Custom" and "Back" in columns of six; another
// release gives its own items and layout as a QVPlayMenuForm.
#pragma once

#include <array>
#include <span>

#include "options/scenario.h"
#include "runner/input.h"

// One line of fixed text at a place on the screen.
struct QVScreenText {
  const char* text;
  int x;
  int y;
};

// What a release's Play menu shows and how its items answer.
struct QVPlayMenuForm {
  std::span<const char* const> items;
  // Items per column, and how far apart the columns stand.
  int column;
  int columnWidth;
  const char* prompt;                     // under the title
  std::span<const QVScreenText> footer;  // in the small font
  // Two lines shown for the highlighted item, one entry per item; none
  // when empty.
  std::span<const std::array<const char*, 2>> descriptions;
  // The first items give themselves as the result; the rest count from the
  // end (-1 the last).
  int choices;
  std::span<const QVMenuScancode> menuKeys;
};

inline constexpr int QV_PLAY_MENU_ITEMS = static_cast<int>(QV_SCENARIO_COUNT + QV_SCENARIO_EXTRAS.size());
inline constexpr int QV_PLAY_MENU_COLUMN = 6;

// Runs a form's menu from an item (which must be one of its items) until
// one is chosen; returns the item's result. "Back" (the last item) or a
// quit request ends it on "Back".
int QVPlayMenu_runWith(const QVPlayMenuForm& form, int startItem);
// One item's box: hiliteColor with a textColor outline when highlighted,
// else bgColor, as wide as its text; a highlighted item also shows its
// description.
void QVPlayMenu_drawItemWith(const QVPlayMenuForm& form, int item, int highlighted);

// Runs the menu and returns a preset index, QV_PLAY_CUSTOM or QV_PLAY_BACK
// ("Back" or a quit request). start is the item highlighted first, given
// as a result of an earlier call; one that names no item starts on "Full
// Custom".
int QVScenario_runMenu(int start);
// One item of release 0.45's menu.
void QVScenario_drawMenuItem(int item, int highlighted);
