// The keyboard and joysticks as Allegro 4 reports them, for the input logic.
#pragma once

#include "runner/input.h"

// The Allegro-backed devices (key array, joystick array, key names).
extern const QVInputDevices QV_ALLEGRO_DEVICES;

// Once, after the library's keyboard is installed: default bindings, the
// keyboard callback taken over (passing events on to the one installed
// before), the joysticks installed (a failure leaves none) and the window's
// close button hooked. The input record must outlive the program's input.
// Each release then loads its own key file.
void QVInput_installDevices(QVInput* input);
// QVInput_installDevices, then release 0.45's key file "qv-keys.043".
void QVInput_init(QVInput* input);
