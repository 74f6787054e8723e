#include <allegro.h>

#include <string>

#include "frontend/globals.h"
#include "frontend/media/skin.h"
#include "frontend/screens/menu_input.h"
#include "releases/r036/screens/result036.h"
#include "releases/r041/screens/screens041.h"
#include "runner/input.h"

namespace {

constexpr int QV_RESULT_MARGIN_036 = 40;
constexpr int QV_RESULT_EMPTY_LINE_036 = 20;  // an empty line's step, whatever the font
constexpr int QV_RESULT_REST_MS_036 = 30;

bool QVResult_quitRequested036() { return gameInput.quitRequest.load() != 0; }

// Each line that a newline ends, from the heading's line down; the
// report's last newline ends its last line.
void QVResult_drawLines036(std::string_view text) {
  int y = QV_RESULT_MARGIN_036;
  for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    const std::string line(text.substr(0, end));
    FONT* lineFont = !line.empty() && line[0] == '(' ? smallFont : bigFont;
    textout_ex(screen, lineFont, line.c_str(), QV_RESULT_MARGIN_036, y, textColor, -1);
    y += line.empty() ? QV_RESULT_EMPTY_LINE_036 : text_height(lineFont) * 6 / 5;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

void QVResult_drawPage036(std::string_view report) {
  acquire_screen();
  clear_to_color(screen, bgColor);
  textout_centre_ex(screen, bigFont, "GAME OVER", QV_SCREEN_W_041 / 2, QV_RESULT_MARGIN_036, textColor, -1);
  QVResult_drawLines036(report);
  textout_centre_ex(screen, bigFont, "Press Rotate", QV_SCREEN_W_041 / 2, QV_RESULT_HELP_Y_041, textColor, -1);
  release_screen();
}

void QVResult_runScreen036(QVPlayerView* view, QVValueNames036 names) {
  // On record before anything is drawn, however the screen is left.
  std::string report;
  QVResult_buildReport036(&report, view, names);
  QVResult_appendToScoresFile041(report);

  redrawAll = 1;
  uint32_t previous = ~0u;  // keys held as the screen opens act only once pressed anew
  clear_keybuf();
  // A close request, even one made before the screen opened, ends it
  // before the next pass.
  while (!QVResult_quitRequested036()) {
    if (redrawAll.exchange(0)) QVResult_drawPage036(report);
    const uint32_t word = QVInput_readMenuKeys041();
    QVScreen_drainKeys();
    if (word & ~previous & (QV_MENU_BACK | QV_MENU_OK)) return;
    rest(QV_RESULT_REST_MS_036);
    previous = word;
  }
}
