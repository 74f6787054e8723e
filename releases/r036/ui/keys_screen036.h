// Release 0.36's key screen and input set-up: the shared key screen over
// one column of bindings, with release 0.36's key names and key file
// "qv-keys.005" in the current folder. The cursor shows only once used,
// and only Esc leaves or cancels a capture: a close request waits for it.
#pragma once

#include "frontend/screens/keys_screen.h"
#include "runner/input.h"

extern const QVKeysScreenForm QV_KEYS_SCREEN_FORM_036;

// One row: the key's name and the player's binding (highlight 1 outlines
// it).
void QVInput036_drawGameKeysRow(int row, int highlight);
// Runs the key screen on gameInput; leaving saves "qv-keys.005".
void QVInput036_runGameKeysScreen();
// Once, after the library's keyboard is installed: the shared devices and
// callbacks, then the bindings from "qv-keys.005".
void QVInput036_init(QVInput* input);
