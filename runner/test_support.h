// Helpers shared by the runner's tests: a game record that passes the
// core's validation, a temporary folder, and whole-file reads and writes.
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
#include "files/temp_folder.h"

// A game in the middle of play: a ten-column well, a bag randomizer with
// three pieces left, a T falling in orientation 1.
inline QVGame QVTest_playingGame() {
  QVGame game{};
  for (int column = 1; column < 11; ++column) {
    game.cells[0][static_cast<size_t>(column)] = column == 5 ? 0 : static_cast<uint8_t>(0x80 | 0x5);
    game.cells[1][static_cast<size_t>(column)] = column % 3 == 0 ? static_cast<uint8_t>(0x30 | 0x2) : 0;
  }
  game.labels[1][3] = 2;
  game.checkRows = 0x3;
  game.events = QV_EVENT_SHIFT;
  game.queue = {5, 1, 2, 3, 4, 0, 6, 1, 3};
  game.randomizer = QV_RAND_BAG;
  game.bagCount = 3;
  game.randomizerMemory[0] = 2;
  game.randomizerMemory[1] = 6;
  game.randomizerMemory[2] = 0;
  game.clearCounts = {9, 4, 2, 1, 0, 3, 0, 1};
  game.y = QVRow_toFixed(14) + 0x7FFF;
  game.state = QV_STATE_FALLING;
  game.orientation = 1;
  game.x = 4;
  game.landingRow = 2;
  game.lastRotation = 1;
  game.canRotate = 1;
  game.score = 123456;
  game.lines = 31;
  game.frames = 5400;
  game.activeFrames = 4100;
  game.holdPiece = QV_PIECE_L;
  game.backToBack = 1;
  game.garbagePending = 0;
  game.holeColumn = 5;
  game.pieces = 88;
  game.garbageSent = 7;
  game.gimmick = QV_GIMMICK_MARATHON;
  game.level = 312;
  game.beatCounter = -40;
  game.tempoCounter = 77;
  game.spareWord = 0xCAFEF00D;
  game.seed = 0x12345678;
  game.gravity = 0x2800;
  game.speedCurve = QV_CURVE_MASTER;
  game.spareByte = 0x5C;
  game.entryDelay = 25;
  game.maxEntryDelay = 27;
  game.lockdown = QV_LOCK_STEP_RESET;
  game.lockDelay = 30;
  game.clearDelay = 40;
  game.wellHeight = 20;
  game.enterAbove = 1;
  game.leftWall = 1;
  game.rightWall = 11;
  game.pieceSet = QV_PIECES_TETROMINOES;
  game.rotationSystem = QV_ROTS_ARIKA;
  game.holeChange = QV_HOLE_CHANGE_NORMAL;
  game.tspinMode = QV_TSPIN_3_CORNER;
  game.clearGravity = QV_GRAV_NAIVE;
  game.gluing = QV_GLUE_OFF;
  game.lineScoring = QV_LSCO_GUIDELINE;
  game.dropScoring = QV_DSCO_CONTINUOUS;
  game.lockDelaySetting = 0;
  game.floorKicks = 1;
  game.floorKickLimit = 2;
  game.clearDelaySetting = 0;
  game.garbage = QV_GARBAGE_OFF;
  game.holdMode = QV_HOLD_EMPTY;
  game.deepDrop = 0;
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
