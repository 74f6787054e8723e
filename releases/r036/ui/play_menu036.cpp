/*
 * Runs the shared Play menu on a form that takes its layout, prompt and footer from release 0.41
 * and its items, descriptions, choices and keys from release 0.36.
 */
#include "releases/r036/ui/play_menu036.h"

#include "releases/r036/ui/options/input036.h"
#include "releases/r036/ui/options/play_menu_items036.h"
#include "releases/r041/ui/play_menu041.h"

const QVPlayMenuForm QV_PLAY_MENU_FORM_036 = {
    .items = QV_PLAY_ITEM_NAMES_036,
    .column = QV_PLAY_MENU_FORM_041.column,
    .columnWidth = QV_PLAY_MENU_FORM_041.columnWidth,
    .prompt = QV_PLAY_MENU_FORM_041.prompt,
    .footer = QV_PLAY_MENU_FORM_041.footer,
    .descriptions = QV_PLAY_DESCRIPTIONS_036,
    .choices = QV_PLAY_GIMMICKS_036,
    .menuKeys = QV_MENU_SCANCODES_036,
};

int QVScenario036_runMenu(int start) {
  // start is a choice number, so it is mapped to an item first.
  return QVPlayMenu_runWith(QV_PLAY_MENU_FORM_036, QVPlayMenu036_startItem(start));
}

void QVScenario036_drawMenuItem(int item, int highlighted) {
  QVPlayMenu_drawItemWith(QV_PLAY_MENU_FORM_036, item, highlighted);
}
