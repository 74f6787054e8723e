// Release 0.36's input: one player's menu and key words, the key file
// "qv-keys.005", and bindings from it to inputs that are not there.
#include "releases/r036/ui/options/input036.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "files/message.h"
#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "releases/r041/ui/options/test_key_file.h"

namespace {

using Devices = QVTestHeldKeys;

// Decodes bytes without a file. The bindings start zeroed, so what comes back is the decoder's
// work and not an earlier default.
QVBindings bindingsOf(const std::string& bytes) {
  QVBindings bindings{};
  QVKeyFile036_decode(&bindings, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  return bindings;
}

TEST(KeyFile036, AFileSetsTheRecordsItReachesOfTheOnePlayer) {
  // The records reached are the size divided by 3, rounded up and capped at 14: 20 bytes reach 7,
  // 22 reach 8, and 300 still reach 14.
  const struct {
    size_t size;
    size_t records;
  } cases[] = {{0, 0}, {1, 1}, {20, 7}, {21, 7}, {22, 8}, {41, 14}, {42, 14}, {84, 14}, {300, 14}};
  for (const auto& c : cases) {
    const std::string bytes = QVTest_keyFileBytes(c.size);
    const QVBindings bindings = bindingsOf(bytes);
    for (size_t key = 0; key < QV_KEY_COUNT; ++key) {
      const QVKeyBinding expected = key < c.records ? QVTest_keyFileRecord(bytes, key) : QV_DEFAULT_BINDINGS[key];
      EXPECT_EQ(bindings[0][key], expected) << c.size << " bytes, key " << key;
      EXPECT_EQ(bindings[1][key], QV_NO_BINDING_036) << c.size << " bytes: no second player";
    }
  }
  // Record 7 starts at byte 21, the last of the 22, so only its first field comes from the file.
  EXPECT_EQ(bindingsOf(QVTest_keyFileBytes(22))[0][7], (QVKeyBinding{21, -1, -1})) << "a cut record reads -1 for the rest";
}

TEST(KeyFile036, SavedBindingsLoadBackFromFortyTwoBytes) {
  QVTempFolder folder;
  const std::string path = folder.file(QV_KEY_FILE_036);
  QVInput input;
  QVInput_setup(&input, nullptr);
  // The three changes cover the shapes a binding can take: a key, a stick axis in its negative
  // direction, and a joystick button.
  input.bindings[0][3] = {-1, -1, 44};
  input.bindings[0][13] = {2, 1, -2};
  input.bindings[0][0] = {0, -1, 31};
  // Loading empties the second set, so it must be empty here too for the whole comparison below to
  // hold.
  input.bindings[1].fill(QV_NO_BINDING_036);
  ASSERT_EQ(QVInput036_saveBindings(&input, path.c_str()), 1);
  const std::string saved = QVTempFolder::read(path);
  ASSERT_EQ(saved.size(), 42u);
  // The length is given because the text starts with a zero byte, which would otherwise end it.
  // Button 31 of joystick 0 is stored as 00 ff 1f.
  EXPECT_EQ(saved.substr(0, 3), std::string("\x00\xff\x1f", 3));
  QVInput loaded;
  QVInput_setup(&loaded, nullptr);
  QVInput036_loadBindings(&loaded, path.c_str());
  EXPECT_EQ(loaded.bindings, input.bindings);
  EXPECT_FALSE(std::filesystem::exists(folder.file(QV_KEY_FILE_041)));
}

TEST(KeyFile036, WhatIsNoKeyFileLeavesTheDefaults) {
  QVBindings defaults = {QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS};
  defaults[1].fill(QV_NO_BINDING_036);
  QVTest_expectNoKeyFileLeavesDefaults(QV_KEY_FILE_036, QVTest_keyFileBytes(42), defaults, QVInput036_loadBindings);
}

// Whatever a key file binds, reading it touches only what is there: a key
// past the library's array, a joystick, stick, axis or button that does
// not exist reads as released and shows "???".
TEST(KeyFile036, BindingsToWhatIsNotThereReadReleasedAndShowUnknown) {
  Devices devices;
  devices.joysticks.count = 1;
  devices.joysticks.joysticks[0].buttonCount = 2;
  devices.joysticks.joysticks[0].buttons[0] = {"B1", 1};
  devices.joysticks.joysticks[0].buttons[1] = {"B2", 1};
  devices.joysticks.joysticks[0].stickCount = 1;
  devices.joysticks.joysticks[0].sticks[0] = {"Stick", 1, {{{"X", 1, 1}}}};
  // All keys are held, as are the buttons and the axis above, so a binding that wrongly reached
  // one of them would read as pressed.
  for (int scancode = 0; scancode < QV_SCANCODES; ++scancode) devices.held.insert(scancode);
  const struct {
    std::string record;
    const char* shown;
  } cases[] = {
      {std::string("\xff\xff\x7f", 3), "Key 127 (?\?\?)"},
      {std::string("\xff\xff\x80", 3), "Key -128 (?\?\?)"},
      {std::string("\xff\xff\x01", 3), "Key 1 (?\?\?)"},  // there, but the library has no name for it
      {std::string("\x01\xff\x00", 3), "Joy 1 button ???"},
      {std::string("\x7f\x00\x00", 3), "Joy 127 stick ??? axis ??? +"},
      {std::string("\x00\xff\x02", 3), "Joy 0 button ???"},
      {std::string("\x00\xff\x80", 3), "Joy 0 button ???"},
      {std::string("\x00\x01\x00", 3), "Joy 0 stick ??? axis ??? +"},
      {std::string("\x00\x00\x01", 3), "Joy 0 stick Stick axis ??? +"},
      {std::string("\x00\x00\xfd", 3), "Joy 0 stick Stick axis ??? -"},
  };
  for (const auto& c : cases) {
    QVInput input;
    QVInput_setup(&input, &devices.devices);
    input.bindings = bindingsOf(c.record);
    // Key 1 exists and is held, so it reads as pressed although its name is unknown.
    const bool there = c.record == std::string("\xff\xff\x01", 3);
    EXPECT_EQ(QVInput036_readPlayerKeys(&input) & 1, there ? 1 : 0) << c.shown;
    EXPECT_EQ(QVInput_formatBinding(&input, input.bindings[0][0]), c.shown);
  }
  // And what is there reads and shows as itself.
  QVInput input;
  QVInput_setup(&input, &devices.devices);
  // Four records: button 1, axis 0 plus, axis 0 minus and key 26. They are bound to keys 0 to 3,
  // so the low four bits must all be set.
  input.bindings = bindingsOf(std::string("\x00\xff\x01\x00\x00\x00\x00\x00\xff\xff\xff\x1a", 12));
  EXPECT_EQ(QVInput036_readPlayerKeys(&input) & 0xF, 0xF);
  EXPECT_EQ(QVInput_formatBinding(&input, input.bindings[0][0]), "Joy 0 button B2");
  EXPECT_EQ(QVInput_formatBinding(&input, input.bindings[0][2]), "Joy 0 stick Stick axis X -");
  EXPECT_EQ(QVInput_formatBinding(&input, input.bindings[0][3]), "Key 26 (Z)");
}

TEST(Input036MenuWord, EnterIsOKAndOnlyTheOnePlayerCounts) {
  const QVTestMenuWordCase cases[] = {
      {{QV_SCANCODE_ENTER}, QV_MENU_OK},
      {{QV_SCANCODE_ENTER, QV_SCANCODE_ESC}, QV_MENU_OK},
      {{QV_SCANCODE_ESC, QV_SCANCODE_UP}, QV_MENU_BACK},
      {{QV_SCANCODE_DOWN, QV_SCANCODE_LEFT}, QV_MENU_DOWN},
      {{24}, 0},            // X: the default Rotate Right, rebound below
      {{45}, QV_MENU_OK},   // its new key
      {{26}, QV_MENU_BACK}, // Z: Rotate Left
      {{}, 0},
  };
  Devices devices;
  QVInput input;
  QVInput_setup(&input, &devices.devices);
  // Besides the defaults, this empties the second set. Otherwise a default X there could still
  // answer after the first player's is rebound.
  input.bindings = bindingsOf("");
  // Key 5 moves from X (24) to 45, so the cases expect nothing from 24 and OK from 45.
  input.bindings[0][5] = {-1, -1, 45};
  QVTest_expectMenuWords(&input, &devices, cases, QVInput036_readMenuKeys);
}

}  // namespace
