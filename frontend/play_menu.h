// The Play menu's screen: the scenario presets, "Full Custom" and "Back"
// as boxes in columns of six.
#pragma once

#include "options/scenario.h"

inline constexpr int QV_PLAY_MENU_ITEMS = static_cast<int>(QV_SCENARIO_COUNT + QV_SCENARIO_EXTRAS.size());
inline constexpr int QV_PLAY_MENU_COLUMN = 6;

// Runs the menu and returns a preset index, QV_PLAY_CUSTOM or QV_PLAY_BACK
// ("Back" or a quit request). start is the item highlighted first, given
// as a result of an earlier call; one that names no item starts on "Full
// Custom".
int QVScenario_runMenu(int start);
// One item's box: hiliteColor with a textColor outline when highlighted,
// else bgColor, as wide as its text.
void QVScenario_drawMenuItem(int item, int highlighted);
