/*
 * Connects Allegro 4's global input state to the input logic in two directions. The logic pulls
 * joystick, key and key-name data through a table of functions, while key events and the close
 * button arrive as callbacks that forward to it. Those callbacks find their record through one
 * file-wide pointer, so one record is served at a time.
 */
#include "runner/input_allegro.h"

#include <allegro.h>

#include <algorithm>

namespace {

// The callbacks come without a context; this is the record they serve.
QVInput* hookedInput = nullptr;

void QVAllegro_pollJoysticks(void*, QVJoysticks* out) {
  // Refreshes joy[], so it has to run before the copy.
  poll_joystick();
  // Counts are clamped to the QV_MAX limits; inputs beyond them are dropped.
  out->count = std::clamp(num_joysticks, 0, QV_MAX_JOYSTICKS);
  for (int j = 0; j < out->count; ++j) {
    const JOYSTICK_INFO& info = joy[j];
    QVJoystick& joystick = out->joysticks[static_cast<size_t>(j)];
    joystick.buttonCount = std::clamp(info.num_buttons, 0, QV_MAX_BUTTONS);
    for (int k = 0; k < joystick.buttonCount; ++k) {
      joystick.buttons[static_cast<size_t>(k)] = {info.button[k].name, static_cast<uint8_t>(info.button[k].b != 0)};
    }
    joystick.stickCount = std::clamp(info.num_sticks, 0, QV_MAX_STICKS);
    for (int k = 0; k < joystick.stickCount; ++k) {
      const JOYSTICK_STICK_INFO& stickInfo = info.stick[k];
      QVJoyStick& stick = joystick.sticks[static_cast<size_t>(k)];
      stick.name = stickInfo.name;
      stick.axisCount = std::clamp(stickInfo.num_axis, 0, QV_MAX_AXES);
      for (int l = 0; l < stick.axisCount; ++l) {
        const JOYSTICK_AXIS_INFO& axis = stickInfo.axis[l];
        stick.axes[static_cast<size_t>(l)] = {axis.name, static_cast<uint8_t>(axis.d1 != 0),
                                              static_cast<uint8_t>(axis.d2 != 0)};
      }
    }
  }
}

int QVAllegro_isKeyDown(void*, int scancode) { return key[scancode] != 0; }

const char* QVAllegro_keyName(void*, int scancode) { return scancode_to_name(scancode); }

// readkey() waits on an empty buffer, hence the keypressed() test. The low byte holds the
// character and the scancode sits above it: 0x1A7A gives 0x1A, 26.
int QVAllegro_readKey(void*) { return keypressed() ? readkey() >> 8 : -1; }

void QVAllegro_clearKeys(void*) { clear_keybuf(); }

void QVAllegro_onKeyboardEvent(int scancode) { QVInput_onKeyboardEvent(hookedInput, scancode); }

void QVAllegro_onCloseButton() { QVInput_onCloseButton(hookedInput); }

}  // namespace

const QVInputDevices QV_ALLEGRO_DEVICES = {
    .context = nullptr,
    .pollJoysticks = QVAllegro_pollJoysticks,
    .isKeyDown = QVAllegro_isKeyDown,
    .keyName = QVAllegro_keyName,
    .readKey = QVAllegro_readKey,
    .clearKeys = QVAllegro_clearKeys,
};

void QVInput_installDevices(QVInput* input) {
  QVInput_setup(input, &QV_ALLEGRO_DEVICES);
  // Set before either callback is hooked, since both use it.
  hookedInput = input;
  // Saved before it is replaced; a second call would save our own callback as the previous one.
  input->prevKeyboardHook = keyboard_lowlevel_callback;
  keyboard_lowlevel_callback = QVAllegro_onKeyboardEvent;
  install_joystick(JOY_TYPE_AUTODETECT);
  set_close_button_callback(QVAllegro_onCloseButton);
}

void QVInput_init(QVInput* input) {
  QVInput_installDevices(input);
  QVInput_loadBindings(input, QV_KEY_FILE);
}
