#include <allegro.h>

#include <array>
#include <string>

#include "frontend/globals.h"
#include "frontend/screens/menu_input.h"
#include "frontend/screens/result_screen.h"
#include "releases/r041/screens/result041.h"
#include "releases/r041/screens/screens041.h"

namespace {

constexpr int QV_RESULT_REST_MS_041 = 30;

bool QVResult_quitRequested041() { return gameInput.quitRequest.load() != 0; }

}  // namespace

void QVResult_runScreen041(QVPlayerView* view, QVValueNames041 names) {
  // On record before anything is drawn, however the screen is left.
  std::string report;
  QVResult_buildReport041(&report, view, names);
  QVResult_appendToScoresFile041(report);
  const std::array<std::string_view, 2> pages = {report, QV_RESULT_PAGE2_041};

  redrawAll = 1;
  uint32_t previous = ~0u;  // keys held as the screen opens act only once pressed anew
  clear_keybuf();
  if (QVResult_quitRequested041()) return;
  unsigned page = 0;
  for (;;) {
    if (redrawAll.exchange(0)) {
      QVResult_drawPageHelpAt(pages[page], page, QV_SCREEN_W_041 / 2, QV_RESULT_HELP_Y_041);
    }
    const uint32_t word = QVInput_readMenuKeys041();
    QVScreen_drainKeys();
    const uint32_t pressed = word & ~previous;
    if ((pressed & QV_MENU_LEFT) && page == 1) {
      page = 0;
      redrawAll = 1;
    }
    if ((pressed & QV_MENU_RIGHT) && page == 0) {
      page = 1;
      redrawAll = 1;
    }
    if (pressed & (QV_MENU_BACK | QV_MENU_OK)) return;
    rest(QV_RESULT_REST_MS_041);
    previous = word;
    // A close request ends the screen as it stands, not as a Back.
    if (QVResult_quitRequested041()) return;
  }
}
