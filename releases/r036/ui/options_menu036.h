// Release 0.36's options menu: release 0.41's scrolling list over the 38
// options, with no help strip; an overridden option shows the reason in
// its value column. Only Back or OK leaves it (a close request waits), and
// it saves the settings file when it ends.
#pragma once

#include <cstdint>
#include <span>

#include "releases/r036/ui/options/options036.h"
#include "releases/r041/ui/options_menu041.h"

extern const QVScrollMenuScreen QV_OPTIONS_MENU_SCREEN_036;

// Runs the menu on gameInput and tickCount, changing the options in place,
// then writes them to the settings file at settingsPath (the program
// passes QV_INI_NAME_036).
void QVOptions036_runMenu(QVOptions036* options, const char* settingsPath);
// One option into its slot (its row less the first visible row); flags as
// QV_MENU041_ROW_SELECTED. Rows outside the 15 visible are not drawn.
void QVOptions036_drawMenuRow(std::span<const int32_t> options, uint32_t row, int32_t value, uint32_t flags,
                              uint32_t first);
