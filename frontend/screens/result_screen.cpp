#include "frontend/screens/result_screen.h"

#include <allegro.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/game.h"
#include "frontend/globals.h"
#include "frontend/media/skin.h"
#include "frontend/media/sound.h"
#include "frontend/render/render.h"
#include "frontend/screens/menu_input.h"
#include "result/result.h"
#include "runner/input.h"

namespace {

constexpr int QV_RESULT_MARGIN = 40;
// Characters drawn of one line; the rest up to its newline is dropped.
constexpr size_t QV_RESULT_LINE_MAX = 254;
constexpr int QV_RESULT_REST_MS = 30;
constexpr uint32_t QV_RESULT_CLOSE_KEYS = QV_MENU_BACK | QV_MENU_OK;
constexpr unsigned QV_RESULT_PAGES = 2;

// Empty lines and the asides in parentheses are set small.
FONT* QVResult_lineFont(std::string_view line) { return line.empty() || line[0] == '(' ? smallFont : bigFont; }

// One line per newline, and the text after the last one as a last line,
// from the heading's line down to the help line.
void QVResult_drawLines(std::string_view text, int helpY) {
  for (const QVResultLine& line : QVResult_layOutLines(text, QV_RESULT_MARGIN, helpY)) {
    const std::string shown(line.text.substr(0, QV_RESULT_LINE_MAX));
    textout_ex(screen, line.font, shown.c_str(), QV_RESULT_MARGIN, line.y, textColor, -1);
  }
}

}  // namespace

std::vector<QVResultLine> QVResult_layOutLines(std::string_view text, int top, int bottom) {
  std::vector<QVResultLine> lines;
  int heights = 0, gaps = 0;  // of the whole text, the last line's gap left out
  for (;;) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    FONT* lineFont = QVResult_lineFont(line);
    lines.push_back({line, lineFont, 0});
    heights += text_height(lineFont);
    if (end == std::string_view::npos) break;
    gaps += text_height(lineFont) / 5;
    text.remove_prefix(end + 1);
  }
  // A report too long for the page closes up its gaps evenly, so the last
  // line still ends above the help line.
  const int room = bottom - top - heights;
  const int64_t gapsShown = room >= gaps ? gaps : std::max(room, 0);
  int y = top, gapsBefore = 0;
  for (QVResultLine& line : lines) {
    line.y = y + static_cast<int>(gaps > 0 ? gapsShown * gapsBefore / gaps : 0);
    y += text_height(line.font);
    gapsBefore += text_height(line.font) / 5;
  }
  // Lines that reach it even so are left out.
  std::erase_if(lines, [bottom](const QVResultLine& line) { return line.y + text_height(line.font) > bottom; });
  return lines;
}

void QVResult_drawPage(std::string_view text, unsigned pageIndex) {
  QVResult_drawPageHelpAt(text, pageIndex, SCREEN_W / 2, SCREEN_H - QV_RESULT_MARGIN);
}

void QVResult_drawPageHelpAt(std::string_view text, unsigned pageIndex, int helpX, int helpY) {
  acquire_screen();
  clear_to_color(screen, bgColor);
  textout_centre_ex(screen, bigFont, "GAME OVER", screen->w / 2, QV_RESULT_MARGIN, textColor, -1);
  textprintf_right_ex(screen, bigFont, screen->w - QV_RESULT_MARGIN, QV_RESULT_MARGIN, textColor, -1, "Page %u",
                      pageIndex + 1);
  textout_centre_ex(screen, bigFont, "Left/Right: Change; Rotate: close", helpX, helpY, textColor, -1);
  QVResult_drawLines(text, helpY);
  release_screen();
}

uint32_t QVResult_pollKeys() {
  uint32_t word = QVInput_readMenuKeys(&gameInput);
  QVScreen_drainKeys();
  if (gameInput.quitRequest.load() != 0) word |= QV_MENU_BACK;
  if (!(word & QV_RESULT_CLOSE_KEYS)) rest(QV_RESULT_REST_MS);
  return word;
}

void QVResult_runScreen(QVPlayerView* view) {
  // The entry is written before anything is drawn, so however the screen
  // is left, the game is on record.
  std::string report, summary;
  QVResult_buildReport(&report, view);
  QVResult_buildOptionsSummary(&summary, view);
  QVResult_appendToScoresFile(report, summary);
  const std::array<std::string_view, QV_RESULT_PAGES> pages = {report, summary};

  redrawAll = 1;
  // Every bit counts as held at first, so keys held as the screen opens
  // act only once released and pressed again.
  uint32_t previous = ~0u;
  QVResult_pollKeys();
  unsigned page = 0;
  for (;;) {
    // A close request ends the screen whenever it came, even during the
    // wipe before the screen opened: it is never a key to be let go.
    if (gameInput.quitRequest.load() != 0) return;
    if (redrawAll.exchange(0)) QVResult_drawPage(pages[page], page);
    const uint32_t word = QVResult_pollKeys();
    const uint32_t pressed = word & ~previous;
    unsigned pageSound = 0;
    if ((pressed & QV_MENU_LEFT) && page == 1) {
      page = 0;
      pageSound = QV_EVENT_HOLD;
      redrawAll = 1;
    }
    if ((pressed & QV_MENU_RIGHT) && page == 0) {
      page = 1;
      pageSound = QV_EVENT_HOLD;
      redrawAll = 1;
    }
    if (pressed & QV_RESULT_CLOSE_KEYS) return;
    // Also runs the line echoes still pending from the game and feeds the
    // music.
    QVSound_playEvents(view, pageSound, QV_SOUND_MENU_COUNTDOWN);
    previous = word;
  }
}
