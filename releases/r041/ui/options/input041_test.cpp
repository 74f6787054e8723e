// Release 0.41's menu word and key file "qv-keys.038".
#include "releases/r041/ui/options/input041.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "files/hostile_files.h"
#include "files/message.h"
#include "files/temp_folder.h"
#include "releases/r041/ui/options/test_keyfile_bytes.h"

namespace {

struct HeldKeys {
  std::set<int> held;
  QVInputDevices devices{this, nullptr,
                         [](void* context, int scancode) {
                           return static_cast<int>(static_cast<HeldKeys*>(context)->held.count(scancode));
                         },
                         nullptr, nullptr, nullptr};
};

TEST(Input041MenuWord, EnterIsOKAloneAndKeepsItsPriority) {
  const struct {
    std::set<int> held;
    uint32_t word;
  } cases[] = {
      {{QV_SCANCODE_ENTER}, QV_MENU_OK},
      {{QV_SCANCODE_ENTER, QV_SCANCODE_UP}, QV_MENU_OK},
      {{QV_SCANCODE_ESC, QV_SCANCODE_UP}, QV_MENU_BACK},
      {{QV_SCANCODE_LEFT, QV_SCANCODE_RIGHT}, QV_MENU_LEFT},
      {{24}, QV_MENU_OK},    // Rotate Right
      {{26}, QV_MENU_BACK},  // Rotate Left
      {{19}, QV_KEY_HOLD},
      {{}, 0},
  };
  HeldKeys keys;
  QVInput input;
  QVInput_setup(&input, &keys.devices);
  for (const auto& c : cases) {
    keys.held = c.held;
    EXPECT_EQ(QVInput041_readMenuKeys(&input), c.word);
  }
  keys.held = {QV_SCANCODE_ENTER};
  EXPECT_EQ(QVInput_readMenuKeys(&input), QV_MENU_ENTER | QV_MENU_OK) << "release 0.45's word is its own";
}

TEST(KeyFile041, AShortFileSetsTheRecordsItReaches) {
  // How many records each size sets, a cut one counting.
  const struct {
    size_t size;
    size_t records;
  } cases[] = {{0, 0}, {1, 1}, {3, 1}, {42, 14}, {43, 15}, {50, 17}, {83, 28}, {84, 28}, {200, 28}};
  for (const auto& c : cases) {
    const std::string bytes = QVTest_keyFileBytes(c.size);
    QVBindings bindings{};
    QVKeyFile041_decode(&bindings, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    for (size_t record = 0; record < 2 * QV_KEY_COUNT; ++record) {
      const QVKeyBinding& got = bindings[record / QV_KEY_COUNT][record % QV_KEY_COUNT];
      const QVKeyBinding expected = record < c.records ? QVTest_keyFileRecord(bytes, record) : QV_DEFAULT_BINDINGS[record % QV_KEY_COUNT];
      EXPECT_EQ(got, expected) << c.size << " bytes, record " << record;
    }
  }
  // 43 bytes: player 2's first key is that byte and two -1.
  const std::string bytes = QVTest_keyFileBytes(43);
  QVBindings bindings{};
  QVKeyFile041_decode(&bindings, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_EQ(bindings[1][0], (QVKeyBinding{42, -1, -1}));
}

TEST(KeyFile041, SavedBindingsLoadBack) {
  QVTempFolder folder;
  const std::string path = folder.file(QV_KEY_FILE_041);
  QVInput input;
  QVInput_setup(&input, nullptr);
  input.bindings[0][3] = {-1, -1, 44};
  input.bindings[1][13] = {2, 1, -2};
  input.bindings[1][0] = {0, -1, 31};
  ASSERT_EQ(QVInput041_saveBindings(&input, path.c_str()), 1);
  EXPECT_EQ(QVTempFolder::read(path).size(), QV_KEY_FILE_SIZE);
  QVInput loaded;
  QVInput_setup(&loaded, nullptr);
  QVInput041_loadBindings(&loaded, path.c_str());
  EXPECT_EQ(loaded.bindings, input.bindings);
}

TEST(KeyFile041, WhatIsNoKeyFileLeavesTheDefaults) {
  const std::string good = QVTest_keyFileBytes(QV_KEY_FILE_SIZE);
  for (const QVHostileCase& c : QV_HOSTILE_CASES) {
    QVTempFolder folder;
    const std::string path = folder.file(QV_KEY_FILE_041);
    ASSERT_TRUE(QVHostile_make(c.kind, path, good, QV_KEY_FILE_SIZE_MAX)) << c.what;
    QVInput input;
    QVInput_setup(&input, nullptr);
    input.bindings[0][0] = {-1, -1, 1};
    QVMessageCapture messages;
    QVWatchdog watchdog(10);
    QVInput041_loadBindings(&input, path.c_str());
    EXPECT_EQ(input.bindings, (QVBindings{QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS})) << c.what;
    EXPECT_EQ(messages.messages, std::vector<std::string>{QVHostile_message(c.kind, path, QV_KEY_FILE_SIZE_MAX)})
        << c.what;
  }
  QVTempFolder folder;
  QVInput input;
  QVInput_setup(&input, nullptr);
  QVMessageCapture messages;
  QVInput041_loadBindings(&input, folder.file(QV_KEY_FILE_041).c_str());
  EXPECT_EQ(input.bindings, (QVBindings{QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS}));
  EXPECT_TRUE(messages.messages.empty()) << "a missing file is no fault";
}

TEST(KeyFile041, AFailedSaveKeepsTheOldFile) {
  QVTempFolder folder;
  const std::string path = folder.write(QV_KEY_FILE_041, "old");
  QVInput input;
  QVInput_setup(&input, nullptr);
  {
    QVFileSizeLimit limit(10);
    ASSERT_TRUE(limit.active);
    EXPECT_EQ(QVInput041_saveBindings(&input, path.c_str()), 0);
  }
  EXPECT_EQ(QVTempFolder::read(path), "old");
  EXPECT_EQ(folder.names(), std::vector<std::string>{QV_KEY_FILE_041});
}

}  // namespace
