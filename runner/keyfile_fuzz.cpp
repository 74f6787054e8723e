// Key files and device descriptions from anywhere: every binding must read,
// print and capture within the device arrays.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "runner/input.h"

namespace {

struct FuzzDevices {
  std::span<const uint8_t> bytes;
  QVJoysticks joysticks;
};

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
      button = {(b & 2) ? "B" : nullptr, static_cast<uint8_t>(b & 1)};
    }
    for (QVJoyStick& stick : joystick.sticks) {
      const uint8_t s = byteAt(bytes, at++);
      stick.name = (s & 0x80) ? nullptr : "S";
      stick.axisCount = static_cast<int8_t>(s) >> 2;
      for (QVJoyAxis& axis : stick.axes) {
        const uint8_t a = byteAt(bytes, at++);
        axis = {(a & 4) ? "A" : nullptr, static_cast<uint8_t>(a & 1), static_cast<uint8_t>(a & 2)};
      }
    }
  }
  return joysticks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  FuzzDevices fuzz{bytes, describe(bytes.subspan(std::min(size, QV_KEY_FILE_SIZE)))};
  const QVInputDevices devices = {
      &fuzz,
      [](void* context, QVJoysticks* out) { *out = static_cast<FuzzDevices*>(context)->joysticks; },
      [](void* context, int scancode) {
        if (scancode < 0 || scancode >= QV_SCANCODES) std::abort();
        return static_cast<int>(byteAt(static_cast<FuzzDevices*>(context)->bytes, static_cast<size_t>(scancode)) & 1);
      },
      [](void*, int scancode) -> const char* {
        if (scancode < 0 || scancode >= QV_SCANCODES) std::abort();
        return scancode % 3 ? "K" : nullptr;
      },
      [](void*) { return -1; },
      [](void*) {},
  };
  static QVInput input;
  QVInput_setup(&input, &devices);
  QVKeyFile_decode(&input.bindings, bytes);

  const int32_t keys = QVInput_readPlayerKeys(&input, 0) | QVInput_readPlayerKeys(&input, 1);
  if (keys & ~((1 << QV_KEY_COUNT) - 1)) std::abort();
  QVInput_readMenuKeys(&input);
  for (const QVPlayerBindings& player : input.bindings) {
    for (const QVKeyBinding& binding : player) {
      if (QVInput_formatBinding(&input, binding).empty()) std::abort();
    }
  }
  const std::array<uint8_t, QV_KEY_FILE_SIZE> saved = QVKeyFile_encode(&input.bindings);
  QVBindings again{};
  QVKeyFile_decode(&again, saved);
  if (again != input.bindings) std::abort();
  QVInput_flushCaptures(&input);
  return 0;
}
