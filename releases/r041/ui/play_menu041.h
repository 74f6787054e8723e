// Release 0.41's Play menu: the six gimmicks, "Play .qvm" and "Back" in
// columns of five, the highlighted item's description below them.
#pragma once

#include "frontend/screens/play_menu.h"

extern const QVPlayMenuForm QV_PLAY_MENU_FORM_041;

// Runs the menu from start (a gimmick, or -2 "Play .qvm", -1 "Back"; any
// other value starts on the nearest item) and returns the gimmick chosen,
// -2 for "Play .qvm" or -1 for "Back" or a close request.
int QVScenario041_runMenu(int start);
