// Release 0.41's menu word and key file "qv-keys.038".
#include "releases/r041/ui/options/input041.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "files/message.h"
#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "releases/r041/ui/options/test_key_file.h"

namespace {

TEST(Input041MenuWord, EnterIsOKAloneAndKeepsItsPriority) {
  // The rows with two keys held show the priority: Enter and Esc each win over Up, and Left wins
  // over Right.
  const QVTestMenuWordCase cases[] = {
      {{QV_SCANCODE_ENTER}, QV_MENU_OK},
      {{QV_SCANCODE_ENTER, QV_SCANCODE_UP}, QV_MENU_OK},
      {{QV_SCANCODE_ESC, QV_SCANCODE_UP}, QV_MENU_BACK},
      {{QV_SCANCODE_LEFT, QV_SCANCODE_RIGHT}, QV_MENU_LEFT},
      {{24}, QV_MENU_OK},    // Rotate Right
      {{26}, QV_MENU_BACK},  // Rotate Left
      {{19}, QV_KEY_HOLD},
      {{}, 0},
  };
  QVTestHeldKeys keys;
  QVInput input;
  QVInput_setup(&input, &keys.devices);
  QVTest_expectMenuWords(&input, &keys, cases, QVInput041_readMenuKeys);
  // The same held key goes through the shared reader, where Enter has a bit of its own beside OK,
  // so the two words must differ.
  keys.held = {QV_SCANCODE_ENTER};
  EXPECT_EQ(QVInput_readMenuKeys(&input), QV_MENU_ENTER | QV_MENU_OK) << "release 0.45's word is its own";
}

TEST(KeyFile041, AShortFileSetsTheRecordsItReaches) {
  // How many records each size sets, a cut one counting.
  const struct {
    size_t size;
    size_t records;
  } cases[] = {{0, 0}, {1, 1}, {3, 1}, {42, 14}, {43, 15}, {50, 17}, {83, 28}, {84, 28}, {200, 28}};
  // One byte starts a record and three fill it, so both sizes set one. 200 bytes still set 28,
  // since reading stops after 84.
  for (const auto& c : cases) {
    const std::string bytes = QVTest_keyFileBytes(c.size);
    QVBindings bindings{};
    QVKeyFile041_decode(&bindings, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    for (size_t record = 0; record < 2 * QV_KEY_COUNT; ++record) {
      // Records run through player 1's 14 keys and then player 2's, so record 14 is
      // bindings[1][0].
      const QVKeyBinding& got = bindings[record / QV_KEY_COUNT][record % QV_KEY_COUNT];
      const QVKeyBinding expected = record < c.records ? QVTest_keyFileRecord(bytes, record) : QV_DEFAULT_BINDINGS[record % QV_KEY_COUNT];
      EXPECT_EQ(got, expected) << c.size << " bytes, record " << record;
    }
  }
  // 43 bytes: player 2's first key is that byte and two -1.
  const std::string bytes = QVTest_keyFileBytes(43);
  QVBindings bindings{};
  QVKeyFile041_decode(&bindings, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  // The first 42 bytes fill player 1's 14 records, so the byte at index 42 opens player 2's first
  // one.
  EXPECT_EQ(bindings[1][0], (QVKeyBinding{42, -1, -1}));
}

TEST(KeyFile041, SavedBindingsLoadBack) {
  QVTempFolder folder;
  const std::string path = folder.file(QV_KEY_FILE_041);
  QVInput input;
  QVInput_setup(&input, nullptr);
  // Negative values and zeros, spread over both players, show that a byte's sign and its place in
  // the record survive the round trip.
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
  QVTest_expectNoKeyFileLeavesDefaults(QV_KEY_FILE_041, QVTest_keyFileBytes(QV_KEY_FILE_SIZE),
                                       {QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS}, QVInput041_loadBindings);
}

TEST(KeyFile041, AFailedSaveKeepsTheOldFile) {
  QVTempFolder folder;
  const std::string path = folder.write(QV_KEY_FILE_041, "old");
  QVInput input;
  QVInput_setup(&input, nullptr);
  {
    // Ten bytes are fewer than the 84 a save writes, so the write fails partway. The limit ends
    // with this block.
    QVFileSizeLimit limit(10);
    ASSERT_TRUE(limit.active);
    EXPECT_EQ(QVInput041_saveBindings(&input, path.c_str()), 0);
  }
  EXPECT_EQ(QVTempFolder::read(path), "old");
  // The old name must be the only one left, so a failed save may not leave a partly written file
  // beside it.
  EXPECT_EQ(folder.names(), std::vector<std::string>{QV_KEY_FILE_041});
}

}  // namespace
