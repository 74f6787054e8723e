// The result screen after every game: the report and the options summary,
// appended to the scores file first, shown as two pages under "GAME OVER".
// Left and Right turn the pages, Back or OK closes the screen, Print
// Screen saves a screenshot.
#pragma once

#include <cstdint>
#include <string_view>

struct QVPlayerView;

// Runs the whole screen for the view's player; returns when it is closed,
// or at once after the entry is written when the window is closing.
void QVResult_runScreen(QVPlayerView* view);
// Draws one page (pageIndex 0 or 1) on the screen, the help line centred
// at the foot of the screen.
void QVResult_drawPage(std::string_view text, unsigned pageIndex);
// The same with the help line centred at (helpX, helpY).
void QVResult_drawPageHelpAt(std::string_view text, unsigned pageIndex, int helpX, int helpY);
// The menu word of the game's inputs, after saving a screenshot for each
// Print Screen in the keyboard buffer; a close request adds Back. Rests
// 30 ms unless Back or OK is held.
uint32_t QVResult_pollKeys();
