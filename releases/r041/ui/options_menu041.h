// Release 0.41's options menu: all 40 options in one scrolling list of 15
// small rows with a scroll bar, the selected option's description below,
// paced on the 60 Hz tick. It saves the settings file when it ends.
#pragma once

#include <cstdint>

#include "releases/r041/ui/options/options041.h"

// Flags of QVOptions041_drawMenuRow.
inline constexpr uint32_t QV_MENU041_ROW_SELECTED = 0x1;

// Runs the menu on gameInput and tickCount until Back, OK or a close
// request, changing the options in place, then writes them to the
// settings file at settingsPath (the program passes QV_INI_NAME_041).
void QVOptions041_runMenu(QVOptions041* options, const char* settingsPath);
// One option into a slot 0..14; a selected one also fills the help strip.
void QVOptions041_drawMenuRow(const QVOptions041* options, uint32_t slot, uint32_t option, int32_t value,
                              uint32_t flags);
// After the next retrace: the scroll bar and the 15 rows from first.
void QVOptions041_drawMenuList(const QVOptions041* options, uint32_t first, uint32_t selection);
