// What release 0.36's options menu does with its keys: release 0.41's
// scrolling list over the 38 options, indexes stepped round their lists,
// and only Back or OK leaving (a close request does not).
#pragma once

#include "releases/r036/ui/options/options036.h"
#include "releases/r041/ui/options/menu041.h"

extern const QVScrollMenuList QV_SCROLL_MENU_LIST_036;

// One poll of release 0.36's list; as QVScrollMenu_handleKeys.
unsigned QVOptionsMenu036_handleKeys(QVScrollMenu* menu, QVOptions036* options, uint32_t keys, bool tab, bool quit);
