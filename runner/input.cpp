/*
 * Turns the state of the keyboard and the joysticks into player key words, menu words, binding
 * texts and newly pressed inputs for the key screen. A poll refills the joystick snapshot, and
 * joystick bindings are resolved against it, while keys are asked of the device at the moment of
 * the read. Key reads pass a filter that hides keys still down since a message box closed. The
 * keyboard callback and the close button hand over their news through atomics. QVInput_setup has
 * to come first, since the other functions rely on the device table and the box count it stores.
 */
#include "runner/input.h"

#include <algorithm>
#include <cstdio>

#include "files/message.h"

namespace {

constexpr const char* QV_UNKNOWN_NAME = "???";

// A player's device can hold anything (the key file is outside input), so
// every step from a binding to the device description is checked here.
struct QVBoundInput {
  const QVJoyButton* button;  // a present button, or NULL
  const QVJoyStick* stick;    // a present stick, or NULL
  const QVJoyAxis* axis;      // a present axis of that stick, or NULL
  // Taken from the sign of the code alone, so it is set even when no axis was found and the
  // binding's text can still show its direction.
  bool negative;
};

// Counts come from the device and may be negative or larger than the arrays; clamping them keeps
// the loops and index checks inside.
int QVCount_clamp(int32_t count, int max) { return std::clamp<int32_t>(count, 0, max); }

const QVJoystick* QVInput_findJoystick(const QVInput* input, int device) {
  if (device < 0 || device >= QVCount_clamp(input->joysticks.count, QV_MAX_JOYSTICKS)) {
    return nullptr;
  }
  return &input->joysticks.joysticks[static_cast<size_t>(device)];
}

// Stops at the first part that is not there and leaves the rest NULL. A stick can thus be found
// without its axis, which lets the text name the stick.
QVBoundInput QVInput_resolve(const QVInput* input, QVKeyBinding binding) {
  QVBoundInput bound = {nullptr, nullptr, nullptr, binding.code < 0};
  const QVJoystick* joystick = QVInput_findJoystick(input, binding.device);
  if (!joystick) {
    return bound;
  }
  if (binding.stick < 0) {
    if (binding.code >= 0 && binding.code < QVCount_clamp(joystick->buttonCount, QV_MAX_BUTTONS)) {
      bound.button = &joystick->buttons[static_cast<size_t>(binding.code)];
    }
    return bound;
  }
  if (binding.stick >= QVCount_clamp(joystick->stickCount, QV_MAX_STICKS)) {
    return bound;
  }
  bound.stick = &joystick->sticks[static_cast<size_t>(binding.stick)];
  // Code -1 gives axis 0 and -3 gives axis 2, so the result is not negative for any code and only
  // the upper bound needs a check.
  const int axis = bound.negative ? -1 - binding.code : binding.code;
  if (axis < QVCount_clamp(bound.stick->axisCount, QV_MAX_AXES)) {
    bound.axis = &bound.stick->axes[static_cast<size_t>(axis)];
  }
  return bound;
}

bool QVInput_isDeviceKeyDown(const QVInput* input, int scancode) {
  return scancode >= 0 && scancode < QV_SCANCODES && input->devices && input->devices->isKeyDown &&
         input->devices->isKeyDown(input->devices->context, scancode) != 0;
}

// A scancode's word and bit in heldAcrossBox.
uint64_t& QVInput_heldWord(QVInput* input, int scancode) {
  // The scancode must be in 0..126, as nothing is checked here; 70, for example, is bit 6 of word
  // 1.
  return input->heldAcrossBox[static_cast<size_t>(scancode / 64)];
}
uint64_t QVInput_heldBit(int scancode) { return uint64_t{1} << (scancode % 64); }

// After a box closed, every key down now is one it may have taken the
// release of: each is held back until it is seen released.
void QVInput_holdBackKeysAfterBoxes(QVInput* input) {
  const uint32_t boxes = QVMessage_boxesClosed();
  if (boxes == input->boxesSeen) return;
  // Several boxes closed since the last read need just one scan. The bits are added to those
  // already set, so a key held since an earlier box stays held back.
  input->boxesSeen = boxes;
  for (int scancode = 0; scancode < QV_SCANCODES; ++scancode) {
    if (QVInput_isDeviceKeyDown(input, scancode)) QVInput_heldWord(input, scancode) |= QVInput_heldBit(scancode);
  }
}

bool QVInput_isKeyDown(QVInput* input, int scancode) {
  // Has to come before the bit is tested, or a key held through a box would read as down once
  // before being held back.
  QVInput_holdBackKeysAfterBoxes(input);
  const bool down = QVInput_isDeviceKeyDown(input, scancode);
  // The range check comes first because the word lookup would otherwise index outside the array.
  if (scancode < 0 || scancode >= QV_SCANCODES || !(QVInput_heldWord(input, scancode) & QVInput_heldBit(scancode))) {
    return down;
  }
  // The read that finds the key up clears its bit, and the next press counts again.
  if (!down) QVInput_heldWord(input, scancode) &= ~QVInput_heldBit(scancode);
  return false;
}

const char* QVName_orUnknown(const char* name) { return name ? name : QV_UNKNOWN_NAME; }

std::string QVText_format(const char* format, int number, const char* first, const char* second = nullptr) {
  char text[256];
  // Longer names are cut to fit the buffer. Formats that use fewer arguments than are passed
  // ignore the surplus.
  std::snprintf(text, sizeof text, format, number, first, second);
  return text;
}

// One capture poll of the buttons: the first button that went down since the
// previous poll, every joystick's mask brought up to date.
bool QVInput_captureButton(QVInput* input, int count, QVKeyBinding* found) {
  bool any = false;
  for (int j = 0; j < count; ++j) {
    const QVJoystick& joystick = input->joysticks.joysticks[static_cast<size_t>(j)];
    uint32_t mask = 0;
    for (int k = 0; k < QVCount_clamp(joystick.buttonCount, QV_MAX_BUTTONS); ++k) {
      if (!joystick.buttons[static_cast<size_t>(k)].down) {
        continue;
      }
      const uint32_t bit = 1u << k;
      mask |= bit;
      if (!any && !(input->joyButtonsBefore[static_cast<size_t>(j)] & bit)) {
        *found = {static_cast<int8_t>(j), QV_BINDING_BUTTON, static_cast<int8_t>(k)};
        any = true;
      }
    }
    input->joyButtonsBefore[static_cast<size_t>(j)] = mask;
  }
  return any;
}

// The same for stick directions; axis n of a joystick (counted over all its
// sticks) owns bit 2n for its negative and bit 2n + 1 for its positive side.
bool QVInput_captureStick(QVInput* input, int count, QVKeyBinding* found) {
  bool any = false;
  for (int j = 0; j < count; ++j) {
    const QVJoystick& joystick = input->joysticks.joysticks[static_cast<size_t>(j)];
    const uint32_t before = input->joySticksBefore[static_cast<size_t>(j)];
    uint32_t mask = 0;
    int n = 0;
    for (int k = 0; k < QVCount_clamp(joystick.stickCount, QV_MAX_STICKS); ++k) {
      const QVJoyStick& stick = joystick.sticks[static_cast<size_t>(k)];
      for (int l = 0; l < QVCount_clamp(stick.axisCount, QV_MAX_AXES); ++l, ++n) {
        const QVJoyAxis& axis = stick.axes[static_cast<size_t>(l)];
        const uint32_t negativeBit = 1u << (2 * n);
        const uint32_t positiveBit = 1u << (2 * n + 1);
        if (axis.negative) {
          mask |= negativeBit;
          if (!any && !(before & negativeBit)) {
            *found = {static_cast<int8_t>(j), static_cast<int8_t>(k), static_cast<int8_t>(-1 - l)};
            any = true;
          }
        }
        if (axis.positive) {
          mask |= positiveBit;
          if (!any && !(before & positiveBit)) {
            *found = {static_cast<int8_t>(j), static_cast<int8_t>(k), static_cast<int8_t>(l)};
            any = true;
          }
        }
      }
    }
    input->joySticksBefore[static_cast<size_t>(j)] = mask;
  }
  return any;
}

// A device that chatters faster than we poll must not hold the key screen.
constexpr int QV_FLUSH_LIMIT = 1024;

}  // namespace

// Clears prevKeyboardHook, so a hook to pass events on to must be set afterwards. Taking the
// current box count keeps boxes closed before this call from holding keys back.
void QVInput_setup(QVInput* input, const QVInputDevices* devices) {
  input->devices = devices;
  input->bindings = {QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS};
  input->joysticks = {};
  input->lastScancode.store(-1);
  input->quitRequest.store(0);
  input->joyButtonsBefore = {};
  input->joySticksBefore = {};
  input->prevKeyboardHook = nullptr;
  input->heldAcrossBox = {};
  input->boxesSeen = QVMessage_boxesClosed();
}

void QVInput_pollJoysticks(QVInput* input) {
  // Cleared first, so that without a poll function no joystick is left over from before.
  input->joysticks.count = 0;
  if (input->devices && input->devices->pollJoysticks) {
    input->devices->pollJoysticks(input->devices->context, &input->joysticks);
  }
}

int QVInput_isBindingDown(QVInput* input, QVKeyBinding binding) {
  if (binding.device < 0) {
    return QVInput_isKeyDown(input, binding.code);
  }
  const QVBoundInput bound = QVInput_resolve(input, binding);
  if (bound.button) {
    return bound.button->down != 0;
  }
  if (bound.axis) {
    return (bound.negative ? bound.axis->negative : bound.axis->positive) != 0;
  }
  return 0;
}

int32_t QVInput_readPlayerKeys(QVInput* input, int player) {
  QVInput_pollJoysticks(input);
  if (player < 0 || player >= QV_PLAYERS) {
    return 0;
  }
  int32_t keys = 0;
  const QVPlayerBindings& bindings = input->bindings[static_cast<size_t>(player)];
  for (int i = 0; i < QV_KEY_COUNT; ++i) {
    if (QVInput_isBindingDown(input, bindings[static_cast<size_t>(i)])) {
      // Bit i of the word stands for binding i of the player's table.
      keys |= 1 << i;
    }
  }
  return keys;
}

// The order is the priority: with Enter and Esc both down, only Enter's word is returned.
const std::array<QVMenuScancode, 6> QV_MENU_SCANCODES = {{
    {QV_SCANCODE_ENTER, QV_MENU_ENTER | QV_MENU_OK},
    {QV_SCANCODE_ESC, QV_MENU_BACK},
    {QV_SCANCODE_UP, QV_MENU_UP},
    {QV_SCANCODE_DOWN, QV_MENU_DOWN},
    {QV_SCANCODE_LEFT, QV_MENU_LEFT},
    {QV_SCANCODE_RIGHT, QV_MENU_RIGHT},
}};

uint32_t QVInput_readMenuKeysWith(QVInput* input, std::span<const QVMenuScancode> fixedKeys) {
  for (const QVMenuScancode& key : fixedKeys) {
    if (QVInput_isKeyDown(input, key.scancode)) {
      return key.word;
    }
  }
  // The low bits of a player's word are read as menu bits as they are: by default X is binding 5,
  // which gives 0x20, the bit of QV_MENU_OK.
  return static_cast<uint32_t>(QVInput_readPlayerKeys(input, 0) | QVInput_readPlayerKeys(input, 1));
}

uint32_t QVInput_readMenuKeys(QVInput* input) { return QVInput_readMenuKeysWith(input, QV_MENU_SCANCODES); }

std::string QVInput_formatBinding(const QVInput* input, QVKeyBinding binding) {
  if (binding.device < 0) {
    const char* name = QV_UNKNOWN_NAME;
    if (binding.code >= 0 && binding.code < QV_SCANCODES && input->devices && input->devices->keyName) {
      name = QVName_orUnknown(input->devices->keyName(input->devices->context, binding.code));
    }
    return QVText_format("Key %d (%s)", binding.code, name);
  }
  const QVBoundInput bound = QVInput_resolve(input, binding);
  if (binding.stick < 0) {
    return QVText_format("Joy %d button %s", binding.device,
                         bound.button ? QVName_orUnknown(bound.button->name) : QV_UNKNOWN_NAME);
  }
  return QVText_format(bound.negative ? "Joy %d stick %s axis %s -" : "Joy %d stick %s axis %s +", binding.device,
                       bound.stick ? QVName_orUnknown(bound.stick->name) : QV_UNKNOWN_NAME,
                       bound.axis ? QVName_orUnknown(bound.axis->name) : QV_UNKNOWN_NAME);
}

int QVInput_captureBinding(QVInput* input, QVKeyBinding* out) {
  QVInput_pollJoysticks(input);
  // Taking and clearing in one atomic step keeps a press that the callback stores in between from
  // being lost.
  const int32_t scancode = input->lastScancode.exchange(-1);
  if (scancode >= 0) {
    *out = {QV_BINDING_KEYBOARD, QV_BINDING_KEYBOARD, static_cast<int8_t>(scancode)};
    return 1;
  }
  const int count = QVCount_clamp(input->joysticks.count, QV_MAX_JOYSTICKS);
  // A joystick that went away holds nothing down.
  for (int j = count; j < QV_MAX_JOYSTICKS; ++j) {
    input->joyButtonsBefore[static_cast<size_t>(j)] = 0;
    input->joySticksBefore[static_cast<size_t>(j)] = 0;
  }
  QVKeyBinding found{};
  // When a button is found the stick masks are not brought up to date, so a direction pressed in
  // the same poll is still new to the next call.
  if (QVInput_captureButton(input, count, &found) || QVInput_captureStick(input, count, &found)) {
    *out = found;
    return 1;
  }
  return 0;
}

void QVInput_flushCaptures(QVInput* input) {
  QVKeyBinding ignored{};
  // One call may return a pending key before it looks at the joysticks, and the next a button
  // before the sticks, so it is repeated until a call finds nothing new.
  for (int i = 0; i < QV_FLUSH_LIMIT && QVInput_captureBinding(input, &ignored); ++i) {
  }
}

int QVInput_readKey(QVInput* input) {
  if (!input->devices || !input->devices->readKey) return -1;
  const int scancode = input->devices->readKey(input->devices->context);
  // A scancode outside the key array reads as no key, though it has been taken out of the buffer.
  return scancode >= 0 && scancode < QV_SCANCODES ? scancode : -1;
}

void QVInput_clearKeys(QVInput* input) {
  if (input->devices && input->devices->clearKeys) input->devices->clearKeys(input->devices->context);
  input->lastScancode.store(-1);
}

void QVInput_onKeyboardEvent(QVInput* input, int scancode) {
  // Releases arrive with 0x80 added and are not stored, which also keeps the value within the
  // int8_t code of a binding.
  if (scancode >= 0 && scancode < QV_SCANCODE_RELEASE) {
    input->lastScancode.store(scancode);
  }
  if (input->prevKeyboardHook) {
    input->prevKeyboardHook(scancode);
  }
}

void QVInput_onCloseButton(QVInput* input) { input->quitRequest.store(1); }
