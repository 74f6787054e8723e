// Release 0.36's Play menu: its five gimmicks, "Play .qvm" and "Back" in
// columns of five, the highlighted item's description below them, as
// release 0.41's menu shows them.
#pragma once

#include "frontend/screens/play_menu.h"

extern const QVPlayMenuForm QV_PLAY_MENU_FORM_036;

// Runs the menu from start (a gimmick 0..4 of release 0.36, or -2 "Play
// .qvm", -1 "Back"; any other value starts on the nearest item) and
// returns the gimmick chosen (release 0.36's number), -2 for "Play .qvm"
// or -1 for "Back" or a close request.
int QVScenario036_runMenu(int start);
// One item of the menu.
void QVScenario036_drawMenuItem(int item, int highlighted);
