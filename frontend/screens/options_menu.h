// The options menu: one page of option rows at a time, each with its name
// and value, the selected row framed and its help below. What the keys do
// is options/menu.h; this draws it and runs the loop.
#pragma once

#include <cstdint>

#include "options/table.h"

struct QVPlayerView;

// Flags of QVOptions_drawMenuRow.
inline constexpr uint32_t QV_MENU_ROW_SELECTED = 0x1;

// Runs the menu until the player leaves it, changing the options in place.
// Keys come from gameInput, time from tickCount; the view is only for the
// sounds.
void QVOptions_runMenu(QVPlayerView* view, QVOptions* options);
// The whole screen in the background colour, the title and the key help.
void QVOptions_drawMenuFrame();
// After the next retrace: the page heading and every slot of the page.
void QVOptions_drawMenuPage(uint32_t page, const QVOptions* options);
// One row into a slot, and the help area too when it is selected.
void QVOptions_drawMenuRow(const QVOptions* options, uint32_t slot, uint32_t row, int value, uint32_t flags);
// A slot that shows no row.
void QVOptions_clearMenuRow(uint32_t slot);
// What a poll with nothing to draw does instead: a short rest.
void QVOptions_idle();
