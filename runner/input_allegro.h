// The keyboard and joysticks as Allegro 4 reports them, for the input logic.
#pragma once

#include "runner/input.h"

// The Allegro-backed devices (key array, joystick array, key names).
extern const QVInputDevices QV_ALLEGRO_DEVICES;

// Once, after the library's keyboard is installed: takes over the keyboard
// callback (passing events on to the one installed before), installs the
// joysticks (a failure leaves none), loads the key file and hooks the
// window's close button. The input record must outlive the program's input.
void QVInput_init(QVInput* input);
