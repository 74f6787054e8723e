// The result screen after every game: the report and the options summary,
// appended to the scores file first, shown as two pages under "GAME OVER".
// Left and Right turn the pages, Back or OK closes the screen, Print
// Screen saves a screenshot.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct FONT;
struct QVPlayerView;

// Runs the whole screen for the view's player; returns when it is closed,
// or at once after the entry is written when the window is closing.
void QVResult_runScreen(QVPlayerView* view);
// Draws one page (pageIndex 0 or 1) on the screen, the help line centred
// at the foot of the screen.
void QVResult_drawPage(std::string_view text, unsigned pageIndex);
// The same with the help line centred at (helpX, helpY); the text's lines
// end above it.
void QVResult_drawPageHelpAt(std::string_view text, unsigned pageIndex, int helpX, int helpY);
// One line of a page's text as it is set: its font and its top edge.
struct QVResultLine {
  std::string_view text;
  FONT* font;
  int y;
};
// The lines of the text (the text after the last newline is a last line),
// empty ones and asides in the small font, from `top` down: each below the
// one before by 6/5 of that one's font height, or closer, evenly, down to
// touching, so the last ends above `bottom`. Lines that would still reach
// it are left out.
std::vector<QVResultLine> QVResult_layOutLines(std::string_view text, int top, int bottom);
// The menu word of the game's inputs, after saving a screenshot for each
// Print Screen in the keyboard buffer; a close request adds Back. Rests
// 30 ms unless Back or OK is held.
uint32_t QVResult_pollKeys();
