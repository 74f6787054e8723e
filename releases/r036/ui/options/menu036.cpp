/*
 * Describes release 0.36's list to the shared scrolling menu through its row count, index ranges
 * and overrides, and hands each poll's keys on to that menu.
 */
#include "releases/r036/ui/options/menu036.h"

namespace {

// Both ends are included: 9 widths give 0 to 8. The option must be below QV_OPTION_COUNT_036, as
// there is no definition past it.
QVValueRange QVOptions036_range(uint32_t option) { return {0, QVOptions036_def(option)->count - 1}; }

}  // namespace

const QVScrollMenuList QV_SCROLL_MENU_LIST_036 = {
    .rows = QV_OPTION_COUNT_036,
    .range = QVOptions036_range,
    .findOverride = QVOptions036_findOverride,
    .closeLeaves = false,
};

unsigned QVOptionsMenu036_handleKeys(QVScrollMenu* menu, QVOptions036* options, uint32_t keys, bool tab, bool quit) {
  return QVScrollMenu_handleKeys(menu, QV_SCROLL_MENU_LIST_036, *options, keys, tab, quit);
}
