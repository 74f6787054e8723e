/*
 * Hands the shared Play menu a constant form with this release's texts, choices and keys, first
 * turning the caller's start value into the item to open on.
 */
#include "releases/r041/ui/play_menu041.h"

#include "releases/r041/ui/options/input041.h"
#include "releases/r041/ui/options/play041.h"

namespace {

constexpr std::array<QVScreenText, 1> QV_PLAY_MENU_FOOTER_041 = {{{"Arrows: move; Rotate Right: start", 16, 480}}};

}  // namespace

// constinit guarantees that no run-time initialization is needed before the form can be used.
constinit const QVPlayMenuForm QV_PLAY_MENU_FORM_041 = {
    .items = QV_PLAY_ITEM_NAMES_041,
    .column = 5,
    .columnWidth = 200,
    .prompt = "Select a gimmick:",
    .footer = QV_PLAY_MENU_FOOTER_041,
    .descriptions = QV_PLAY_DESCRIPTIONS_041,
    .choices = QV_PLAY_GIMMICKS_041,
    .menuKeys = QV_MENU_SCANCODES_041,
};

int QVScenario041_runMenu(int start) {
  return QVPlayMenu_runWith(QV_PLAY_MENU_FORM_041, QVPlayMenu041_startItem(start));
}
