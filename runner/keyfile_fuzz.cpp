// Key files and devices from anywhere: the file reads the same from memory,
// through the file reader and through the game's folders, saves and loads
// back unchanged, and every binding reads, prints and captures within the
// device arrays.
//
// The input is the key file (its first QV_KEY_FILE_SIZE bytes count, the
// reader ignores the rest); the bytes after the key file describe the
// devices: byte 0 the number of keyboard events (low three bits), the
// scancodes of those events after it, and the joysticks from all of them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "files/files.h"
#include "files/test_fuzz_support.h"
#include "runner/input.h"

namespace {

// Context for the device callbacks: bytes is the whole input and answers key-state queries, while
// joysticks is described once per run and copied out on request.
struct FuzzDevices {
  std::span<const uint8_t> bytes;
  QVJoysticks joysticks;
};

// Wraps around, so short input still fills every field; empty input reads as 0.
uint8_t byteAt(std::span<const uint8_t> bytes, size_t at) { return bytes.empty() ? 0 : bytes[at % bytes.size()]; }

// Joysticks whose counts, states and names come from the input, counts
// beyond the library's maxima included.
QVJoysticks describe(std::span<const uint8_t> bytes) {
  QVJoysticks joysticks{};
  size_t at = 0;
  joysticks.count = static_cast<int8_t>(byteAt(bytes, at++));
  for (QVJoystick& joystick : joysticks.joysticks) {
    joystick.buttonCount = static_cast<int8_t>(byteAt(bytes, at++));
    joystick.stickCount = static_cast<int8_t>(byteAt(bytes, at++));
    for (QVJoyButton& button : joystick.buttons) {
      const uint8_t b = byteAt(bytes, at++);
      // Bit 1 chooses between a name and null, bit 0 is the state.
      button = {(b & 2) ? "B" : nullptr, static_cast<uint8_t>(b & 1)};
    }
    for (QVJoyStick& stick : joystick.sticks) {
      const uint8_t s = byteAt(bytes, at++);
      stick.name = (s & 0x80) ? nullptr : "S";
      // The signed shift gives counts from -32 to 31. Bit 7 is also the sign, so a negative count
      // comes with a null name: 0x80 gives -32.
      stick.axisCount = static_cast<int8_t>(s) >> 2;
      for (QVJoyAxis& axis : stick.axes) {
        const uint8_t a = byteAt(bytes, at++);
        axis = {(a & 4) ? "A" : nullptr, static_cast<uint8_t>(a & 1), static_cast<uint8_t>(a & 2)};
      }
    }
  }
  return joysticks;
}

QVBindings readFromMemory(std::span<const uint8_t> bytes) {
  QVBindings bindings{};
  FILE* file = fmemopen(const_cast<uint8_t*>(bytes.data()), bytes.size(), "rb");
  QVFile owner(file);
  QVKeyFile_read(&bindings, bytes.empty() ? nullptr : file);
  return bindings;
}

QVBindings loadFromFolders(std::span<const uint8_t> bytes) {
  QVFuzz_folders().user.write(QV_KEY_FILE, std::string(bytes.begin(), bytes.end()));
  QVInput input{};
  QVInput_setup(&input, nullptr);
  QVInput_loadBindings(&input, QV_KEY_FILE);
  return input.bindings;
}

// The keyboard callback's events, then the capture that must report the
// last press, and the chain to the callback installed before ours.
int forwardedEvents = 0;

void captureKeyboard(QVInput* input, std::span<const uint8_t> events) {
  forwardedEvents = 0;
  input->prevKeyboardHook = [](int) { ++forwardedEvents; };
  int lastPress = -1;
  for (const uint8_t scancode : events) {
    QVInput_onKeyboardEvent(input, scancode);
    if (scancode < QV_SCANCODE_RELEASE) lastPress = scancode;
  }
  QVFuzz_require(forwardedEvents == static_cast<int>(events.size()), "a keyboard event was not passed on");
  if (lastPress < 0) return;
  QVKeyBinding captured{};
  QVFuzz_require(QVInput_captureBinding(input, &captured) == 1, "a key press was not captured");
  const QVKeyBinding expected = {QV_BINDING_KEYBOARD, QV_BINDING_KEYBOARD, static_cast<int8_t>(lastPress)};
  QVFuzz_require(captured == expected, "the capture is not the last key pressed");
  QVFuzz_require(!QVInput_formatBinding(input, captured).empty(), "a captured key has no text");
  QVInput_isBindingDown(input, captured);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const std::span<const uint8_t> keyFile = bytes.first(std::min(size, QV_KEY_FILE_SIZE));
  const std::span<const uint8_t> deviceBytes = bytes.subspan(keyFile.size());

  QVBindings decoded{};
  QVKeyFile_decode(&decoded, keyFile);
  QVFuzz_require(readFromMemory(bytes) == decoded, "the file reader and the decoder disagree");
  QVFuzz_require(loadFromFolders(bytes) == decoded, "loading through the folders reads another file");

  FuzzDevices fuzz{deviceBytes, describe(deviceBytes)};
  const QVInputDevices devices = {
      .context = &fuzz,
      .pollJoysticks = [](void* context, QVJoysticks* out) { *out = static_cast<FuzzDevices*>(context)->joysticks; },
      .isKeyDown = [](void* context, int scancode) {
        QVFuzz_require(scancode >= 0 && scancode < QV_SCANCODES, "a key read outside the key array");
        return static_cast<int>(byteAt(static_cast<FuzzDevices*>(context)->bytes, static_cast<size_t>(scancode)) & 1);
      },
      .keyName = [](void*, int scancode) -> const char* {
        QVFuzz_require(scancode >= 0 && scancode < QV_SCANCODES, "a key named outside the key array");
        return scancode % 3 ? "K" : nullptr;
      },
      .readKey = [](void*) { return -1; },
      .clearKeys = [](void*) {},
  };
  static QVInput input;
  QVInput_setup(&input, &devices);
  input.bindings = decoded;

  const int32_t keys = QVInput_readPlayerKeys(&input, 0) | QVInput_readPlayerKeys(&input, 1);
  QVFuzz_require((keys & ~((1 << QV_KEY_COUNT) - 1)) == 0, "a key word with an unbound bit");
  QVInput_readMenuKeys(&input);
  for (const QVPlayerBindings& player : input.bindings) {
    for (const QVKeyBinding& binding : player) {
      QVFuzz_require(!QVInput_formatBinding(&input, binding).empty(), "a binding has no text");
    }
  }

  QVInput_saveBindings(&input, QV_KEY_FILE);
  QVInput reloaded{};
  QVInput_setup(&reloaded, nullptr);
  QVInput_loadBindings(&reloaded, QV_KEY_FILE);
  QVFuzz_require(reloaded.bindings == input.bindings, "the saved key file loads other bindings");

  const std::span<const uint8_t> afterCount = deviceBytes.subspan(std::min<size_t>(deviceBytes.size(), 1));
  captureKeyboard(&input, afterCount.first(std::min<size_t>(byteAt(deviceBytes, 0) & 7u, afterCount.size())));
  QVInput_flushCaptures(&input);
  QVKeyBinding later{};
  QVFuzz_require(QVInput_captureBinding(&input, &later) == 0, "an input held through the flush was captured");
  return 0;
}
