// Release 0.41's key screen and input set-up: the shared key screen with
// release 0.41's key names and its key file "qv-keys.038" in the current
// folder.
#pragma once

#include "frontend/screens/keys_screen.h"
#include "runner/input.h"

extern const QVKeysScreenForm QV_KEYS_SCREEN_FORM_041;

// Runs the key screen on gameInput; leaving saves "qv-keys.038".
void QVInput041_runGameKeysScreen();
// Once, after the library's keyboard is installed: the shared devices and
// callbacks, then the bindings from "qv-keys.038".
void QVInput041_init(QVInput* input);
