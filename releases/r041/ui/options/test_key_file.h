// Test support for the older releases' menu words and key files: devices
// whose held keys a case sets, a table of held keys and the menu word they
// give, and key files that are no key files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "files/message.h"
#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "releases/r041/ui/options/test_keyfile_bytes.h"
#include "runner/input.h"

// The keys held and the joysticks as a test sets them; key 26 is named "Z".
struct QVTestHeldKeys {
  std::set<int> held;
  QVJoysticks joysticks{};
  QVInputDevices devices{
      .context = this,
      .pollJoysticks = [](void* context, QVJoysticks* out) { *out = static_cast<QVTestHeldKeys*>(context)->joysticks; },
      .isKeyDown = [](void* context, int scancode) {
        return static_cast<int>(static_cast<QVTestHeldKeys*>(context)->held.count(scancode));
      },
      .keyName = [](void*, int scancode) -> const char* { return scancode == 26 ? "Z" : nullptr; },
      .readKey = nullptr,
      .clearKeys = nullptr,
  };
};

struct QVTestMenuWordCase {
  std::set<int> held;
  uint32_t word;
};

// Each case's keys held, then the word a release's reader gives.
inline void QVTest_expectMenuWords(QVInput* input, QVTestHeldKeys* keys, std::span<const QVTestMenuWordCase> cases,
                                   uint32_t (*readMenuKeys)(QVInput* input)) {
  for (const QVTestMenuWordCase& c : cases) {
    keys->held = c.held;
    EXPECT_EQ(readMenuKeys(input), c.word);
  }
}

// A FIFO, a folder, a link, a file too large ... named as the key file is
// refused with its message and leaves the defaults (a binding changed
// before goes back to them); a missing file does the same silently.
inline void QVTest_expectNoKeyFileLeavesDefaults(const char* name, const std::string& good, const QVBindings& defaults,
                                                 void (*loadBindings)(QVInput* input, const char* path)) {
  for (const QVHostileCase& c : QV_HOSTILE_CASES) {
    QVTempFolder folder;
    const std::string path = folder.file(name);
    ASSERT_TRUE(QVHostile_make(c.kind, path, good, QV_KEY_FILE_SIZE_MAX)) << c.what;
    QVInput input;
    QVInput_setup(&input, nullptr);
    input.bindings[0][0] = {-1, -1, 1};
    QVMessageCapture messages;
    QVWatchdog watchdog(10);
    loadBindings(&input, path.c_str());
    EXPECT_EQ(input.bindings, defaults) << c.what;
    EXPECT_EQ(messages.messages, std::vector<std::string>{QVHostile_message(c.kind, path, QV_KEY_FILE_SIZE_MAX)})
        << c.what;
  }
  QVTempFolder folder;
  QVInput input;
  QVInput_setup(&input, nullptr);
  QVMessageCapture messages;
  loadBindings(&input, folder.file(name).c_str());
  EXPECT_EQ(input.bindings, defaults);
  EXPECT_TRUE(messages.messages.empty()) << "a missing file is no fault";
}
