// Helpers shared by the runner's tests: a game record played by the rules,
// a temporary folder, and whole-file reads and writes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/test_ruleset_sim.h"
#include "files/test_temp_folder.h"

// A game in the middle of play, as the rules leave it: twelve pieces dealt
// from a bag, some of them locked in the well, one in the hold box and one
// falling.
inline QVGame QVTest_playingGame() {
  QVRuleSet rules{"playing"};
  rules.rotationSystem = QV_ROTS_ARIKA;
  rules.speedCurve = QV_CURVE_MASTER;
  rules.lockdown = QV_LOCK_STEP_RESET;
  rules.floorKickLimit = 2;
  rules.lineScoring = QV_LSCO_GUIDELINE;
  rules.dropScoring = QV_DSCO_CONTINUOUS;
  QVGame game = QVRuleSet_start(rules, 0x12345678);
  QVMoveStream moves{0xC0FFEE};
  uint8_t dasDelay = 10;
  for (int step = 0; step < 20000; ++step) {
    if (game.pieces >= 12 && game.holdPiece >= 0 && game.state == QV_STATE_FALLING) break;
    QVRuleSet_step(&game, QVMoveStream_next(&moves), &dasDelay);
  }
  EXPECT_EQ(game.state, QV_STATE_FALLING) << "the scripted game is still going";
  return game;
}

// Bytes of a record, to see that a refused operation left it alone.
inline std::vector<uint8_t> QVTest_bytesOf(const QVGame& game) {
  std::vector<uint8_t> bytes(sizeof game);
  std::memcpy(bytes.data(), &game, sizeof game);
  return bytes;
}

// A record filled with one byte everywhere, padding included.
inline QVGame QVTest_filledGame(uint8_t fill) {
  QVGame game;
  std::memset(static_cast<void*>(&game), fill, sizeof game);
  return game;
}

inline std::vector<uint8_t> QVTest_readFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(file)) != EOF) {
      bytes.push_back(static_cast<uint8_t>(c));
    }
    std::fclose(file);
  }
  return bytes;
}

inline void QVTest_writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  if (!bytes.empty()) {
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
  }
  std::fclose(file);
}

// A fresh folder for one test, removed with everything in it afterwards.
class QVTempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path.empty());
    dir = folder.path;
  }
  std::string path(const std::string& name) const { return folder.file(name); }

  QVTempFolder folder;
  std::string dir;
};

// Replay files the reader refuses, as a player may have them: none at all,
// another release's, and one cut short inside its header.
struct QVRefusedReplay {
  const char* what;
  std::string bytes;  // empty: no file
};
inline std::vector<QVRefusedReplay> QVTest_refusedReplays() {
  return {
      {"a missing file", ""},
      {"another release's stamp", std::string("\x01\x32\x1c\x8f", 4) + std::string(723, '\0')},
      {"a file that ends inside its header", std::string("\x01\x32\x67\x24", 4) + std::string(100, '\0')},
  };
}
