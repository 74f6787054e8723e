// The menu keys under short names for the screen tests' scripts and case
// tables (`using namespace QVTestKeys;`): the fixed menu keys and the
// default bindings' rotate keys.
#pragma once

#include "runner/input.h"

// Scancodes of the default bindings beyond the fixed menu keys.
inline constexpr int QV_TEST_SCANCODE_Z = 26;  // Rotate Left: Back
inline constexpr int QV_TEST_SCANCODE_X = 24;  // Rotate Right: OK

namespace QVTestKeys {
inline constexpr int UP = QV_SCANCODE_UP;
inline constexpr int DOWN = QV_SCANCODE_DOWN;
inline constexpr int LEFT = QV_SCANCODE_LEFT;
inline constexpr int RIGHT = QV_SCANCODE_RIGHT;
inline constexpr int ENTER = QV_SCANCODE_ENTER;
inline constexpr int ESC = QV_SCANCODE_ESC;
inline constexpr int Z = QV_TEST_SCANCODE_Z;
inline constexpr int X = QV_TEST_SCANCODE_X;
inline constexpr int ROTATE_LEFT = QV_TEST_SCANCODE_Z;
inline constexpr int ROTATE_RIGHT = QV_TEST_SCANCODE_X;
}  // namespace QVTestKeys
