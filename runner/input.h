// Input devices, key bindings and the key file. The logic here reads the
// keyboard and the joysticks only through QVInputDevices, which the Allegro
// layer (input_allegro.h) fills in; tests give their own.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "runner/keys.h"

inline constexpr int QV_PLAYERS = 2;
// The library's key array holds scancodes 0..126.
inline constexpr int QV_SCANCODES = 127;
inline constexpr int QV_MAX_JOYSTICKS = 8;
inline constexpr int QV_MAX_STICKS = 5;
inline constexpr int QV_MAX_AXES = 3;
inline constexpr int QV_MAX_BUTTONS = 32;

inline constexpr int QV_SCANCODE_ESC = 59;
inline constexpr int QV_SCANCODE_ENTER = 67;
inline constexpr int QV_SCANCODE_LEFT = 82;
inline constexpr int QV_SCANCODE_RIGHT = 83;
inline constexpr int QV_SCANCODE_UP = 84;
inline constexpr int QV_SCANCODE_DOWN = 85;
// The library adds this to the scancode of a key release.
inline constexpr int QV_SCANCODE_RELEASE = 0x80;

enum QVMenuKey : uint32_t {
  QV_MENU_UP = 0x1,
  QV_MENU_DOWN = 0x2,
  QV_MENU_LEFT = 0x4,
  QV_MENU_RIGHT = 0x8,
  QV_MENU_BACK = 0x10,
  QV_MENU_OK = 0x20,
  QV_MENU_ENTER = 0x80000,
};

// One bound input. device < 0: keyboard, code = scancode. Otherwise joystick
// device; stick < 0: button code; else an axis of that stick, code = axis
// for its positive direction, ~axis (-1 - axis) for its negative one.
struct QVKeyBinding {
  int8_t device;
  int8_t stick;
  int8_t code;
  bool operator==(const QVKeyBinding&) const = default;
};
inline constexpr int8_t QV_BINDING_KEYBOARD = -1;
inline constexpr int8_t QV_BINDING_BUTTON = -1;

using QVPlayerBindings = std::array<QVKeyBinding, QV_KEY_COUNT>;
using QVBindings = std::array<QVPlayerBindings, QV_PLAYERS>;

inline constexpr QVPlayerBindings QV_DEFAULT_BINDINGS = {{
    {-1, -1, QV_SCANCODE_UP},
    {-1, -1, QV_SCANCODE_DOWN},
    {-1, -1, QV_SCANCODE_LEFT},
    {-1, -1, QV_SCANCODE_RIGHT},
    {-1, -1, 26},  // Z
    {-1, -1, 24},  // X
    {-1, -1, 19},  // S
    {-1, -1, 75},  // Space
    {-1, -1, 3},   // C
    {-1, -1, 23},  // W
    {-1, -1, 17},  // Q
    {-1, -1, 5},   // E
    {-1, -1, QV_SCANCODE_ENTER},
    {-1, -1, 4},  // D
}};

// ---- What the devices report ---------------------------------------------------

// A name may be NULL (shown as "???"); counts beyond the maxima are ignored.
struct QVJoyAxis {
  const char* name;
  uint8_t negative;  // deflected in its negative direction
  uint8_t positive;
};
struct QVJoyStick {
  const char* name;
  int32_t axisCount;
  std::array<QVJoyAxis, QV_MAX_AXES> axes;
};
struct QVJoyButton {
  const char* name;
  uint8_t down;
};
struct QVJoystick {
  int32_t stickCount;
  int32_t buttonCount;
  std::array<QVJoyStick, QV_MAX_STICKS> sticks;
  std::array<QVJoyButton, QV_MAX_BUTTONS> buttons;
};
struct QVJoysticks {
  int32_t count;
  std::array<QVJoystick, QV_MAX_JOYSTICKS> joysticks;
};

struct QVInputDevices {
  void* context;
  // Polls the joysticks and describes them as they are now.
  void (*pollJoysticks)(void* context, QVJoysticks* out);
  // Scancodes 0..126 only.
  int (*isKeyDown)(void* context, int scancode);
  const char* (*keyName)(void* context, int scancode);
  // The keyboard buffer of typed keys: the scancode of the oldest, taken
  // out of it, or -1 when it is empty; and emptying it.
  int (*readKey)(void* context);
  void (*clearKeys)(void* context);
};

using QVKeyboardHook = void (*)(int scancode);

struct QVInput {
  const QVInputDevices* devices;  // NULL: everything reads as released
  QVBindings bindings;
  QVJoysticks joysticks;  // as of the last poll
  // Written by the keyboard callback in the library's input context.
  std::atomic<int32_t> lastScancode;
  std::atomic<int32_t> quitRequest;  // the window's close button was pressed
  std::array<uint32_t, QV_MAX_JOYSTICKS> joyButtonsBefore;
  std::array<uint32_t, QV_MAX_JOYSTICKS> joySticksBefore;
  QVKeyboardHook prevKeyboardHook;
  // The keys that were down when a box closed (files/message.h), one bit
  // a scancode: the box may have taken their release, so each reads as
  // released until the keyboard shows it released. boxesSeen is the count
  // of boxes closed as of the last read.
  std::array<uint64_t, 2> heldAcrossBox;
  uint32_t boxesSeen;
};

// Default bindings, no pending key, no joystick seen yet, no key held
// across a box.
void QVInput_setup(QVInput* input, const QVInputDevices* devices);

// Polls the joysticks into input->joysticks.
void QVInput_pollJoysticks(QVInput* input);
// Whether a binding's input is down as of the last poll; a binding to
// anything that is not there reads as released, and so does a key held
// since a box closed, until it is let go.
int QVInput_isBindingDown(QVInput* input, QVKeyBinding binding);
// The key word of player 0 or 1 (polls the joysticks first).
int32_t QVInput_readPlayerKeys(QVInput* input, int player);
// The keys a menu word reads first, by priority, and the word each gives.
struct QVMenuScancode {
  int scancode;
  uint32_t word;
};
// Release 0.45's: Enter (Enter and OK), Esc, then the four arrows.
extern const std::array<QVMenuScancode, 6> QV_MENU_SCANCODES;

// The menu word: the first of the fixed keys held, else both players' keys.
uint32_t QVInput_readMenuKeysWith(QVInput* input, std::span<const QVMenuScancode> fixedKeys);
// The same with release 0.45's fixed keys.
uint32_t QVInput_readMenuKeys(QVInput* input);

// The display text of a binding.
std::string QVInput_formatBinding(const QVInput* input, QVKeyBinding binding);

// 1 and a freshly pressed input, or 0 when nothing new went down since the
// previous capture poll. A pending key press wins over the joysticks.
int QVInput_captureBinding(QVInput* input, QVKeyBinding* out);
// Takes every input already down as seen, so that only later presses count.
void QVInput_flushCaptures(QVInput* input);

// The next typed key by scancode, or -1 when none is waiting.
int QVInput_readKey(QVInput* input);
// Forgets every key typed so far: the keyboard buffer and the pending press
// a capture would take.
void QVInput_clearKeys(QVInput* input);

// The keyboard callback's work: remembers a press, then passes the event on.
void QVInput_onKeyboardEvent(QVInput* input, int scancode);
void QVInput_onCloseButton(QVInput* input);

// ---- Key file ------------------------------------------------------------------

inline constexpr const char* QV_KEY_FILE = "qv-keys.043";
inline constexpr size_t QV_KEY_RECORD_SIZE = 3;
inline constexpr size_t QV_KEY_FILE_SIZE = QV_PLAYERS * QV_KEY_COUNT * QV_KEY_RECORD_SIZE;
// Bytes after the records are ignored, but a key file far larger than its
// 84 bytes is none the game wrote: it is refused.
inline constexpr size_t QV_KEY_FILE_SIZE_MAX = 16 * 1024;

// Defaults, then each whole three-byte record in file order; a short file
// sets a prefix of the bindings and bytes after the last record are ignored.
void QVKeyFile_decode(QVBindings* bindings, std::span<const uint8_t> bytes);
std::array<uint8_t, QV_KEY_FILE_SIZE> QVKeyFile_encode(const QVBindings* bindings);
// Defaults when the file is NULL.
void QVKeyFile_read(QVBindings* bindings, FILE* file);
// Writes the whole file beside the path and renames it into place, so a
// failed write leaves the old file and is said (QVFile_replace); 1 on
// success.
int QVKeyFile_save(const QVBindings* bindings, const char* path);

// The key file by name through the file lookup (read: user, skin, program
// folder; write: user folder). A missing file says nothing; one that
// cannot be read or is refused (not a regular file, or too large) is
// reported and leaves the defaults, and a failed save is reported.
void QVInput_loadBindings(QVInput* input, const char* name);
void QVInput_saveBindings(const QVInput* input, const char* name);
