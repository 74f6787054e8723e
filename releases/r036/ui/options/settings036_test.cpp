// Release 0.36's settings file: its named keys and value texts, their
// readers, the round trip, and files that are not settings files.
#include "releases/r036/ui/options/settings036.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/files.h"
#include "files/hostile_files.h"
#include "files/message.h"
#include "files/temp_folder.h"
#include "options/ini.h"

namespace {

struct ReadCase {
  const char* name;
  std::string contents;
  std::vector<std::pair<QVOpt036, int32_t>> changed;  // indexes that differ from the defaults afterwards
};

// Defaults: Width "10" (6), LockDelay and LineDelay 0, ARE "Off", DAS 1,
// DASDelay 10, Square 0.
const std::vector<ReadCase> READ_CASES = {
    {"a size by its text", "Width=12\nHeight=8\n", {{QV_OPT036_WIDTH, 8}, {QV_OPT036_HEIGHT, 0}}},
    {"a size that is no text of its list", "Width=13\nWidth=010\nWidth=12 cells\nWidth=3\nWidth=\n", {}},
    {"a size as its index is a text of another", "Width=6\n", {{QV_OPT036_WIDTH, 2}}},
    {"a delay's texts", "LockDelay=Never\nARE=1 s\nLineDelay=3/60 s (50 ms)\n",
     {{QV_OPT036_LOCK_DELAY, 18}, {QV_OPT036_ENTRY_DELAY, 15}, {QV_OPT036_CLEAR_DELAY, 1}}},
    {"Never is past the line-clear delay's list", "LineDelay=Never\n", {}},
    {"the last line-clear delay", "LineDelay=120/60 s (2.0 s)\n", {{QV_OPT036_CLEAR_DELAY, 17}}},
    {"a text, wrong case or as a number", "Rotation=sega 1988\nRotation=1\nRandomizer=szsz\n", {}},
    {"a text with blanks inside and around", "Rotation =  Sega 1988  \nRandomizer=10-piece Memoryless\n",
     {{QV_OPT036_ROTATION, 1}, {QV_OPT036_RANDOMIZER, 8}}},
    {"a text release 0.36's list has not", "Rotation=Climbing\nGarbage=Preload zigzag\n", {}},
    {"a text of another option", "Rotation=Tetrominoes\nShadow=On\n", {}},
    {"flags", "Square=3\nEnterAbove=0\nHidePF=no\n", {{QV_OPT036_SQUARES, 1}, {QV_OPT036_ENTER_ABOVE, 0}}},
    {"a negative flag", "Square=-1\nEnterAbove=-99999999999\n", {}},
    {"a flag far too large", "Square=99999999999\n", {{QV_OPT036_SQUARES, 1}}},
    {"small numbers at their ends", "DASDelay=23\nDAS=9\nNextPieces=0\nSoftSpeed=2\n",
     {{QV_OPT036_DAS_DELAY, 23}, {QV_OPT036_SIDEWAYS_SPEED, 9}, {QV_OPT036_NEXT, 0}, {QV_OPT036_SOFT_SPEED, 2}}},
    {"small numbers past their ends", "DASDelay=24\nDAS=10\nNextAbove=9\nHardDrop=3\n", {}},
    {"small numbers negative or wrapping", "DAS=-1\nSoftDrop=-4294967295\nNextAbove=4294967298\n", {}},
    {"a small number as text is 0", "DAS=x\n", {{QV_OPT036_SIDEWAYS_SPEED, 0}}},
    {"the sideways delay raised to the speed", "DASDelay=0\nDAS=5\n",
     {{QV_OPT036_DAS_DELAY, 5}, {QV_OPT036_SIDEWAYS_SPEED, 5}}},
    {"keys are whole and case-sensitive", "width=12\nWidthX=12\nSquares=1\nWidth=12\n", {{QV_OPT036_WIDTH, 8}}},
    {"release 0.41's own keys mean nothing", "PieceSet=No sticks\nGluing=Square\nBottomBlocks=1\n", {}},
    {"release 0.41's numbers are no texts here", "LockDelay=30\nARE=12\n", {}},
    {"a blank line repeats the line before", "Width=8\n\nHeight=12\n",
     {{QV_OPT036_WIDTH, 4}, {QV_OPT036_HEIGHT, 4}}},
    {"CR LF and no final newline", "Width=8\r\nSide=Right", {{QV_OPT036_WIDTH, 4}, {QV_OPT036_SIDE, 2}}},
};

TEST(Settings036Read, KeysAndTheirReaders) {
  for (const ReadCase& c : READ_CASES) {
    QVTempFolder folder;
    const std::string path = folder.write("qv.ini", c.contents);
    QVOptions036 options = QV_DEFAULT_OPTIONS_036;
    QVMessageCapture messages;
    EXPECT_EQ(QVIni036_load(&options, path.c_str()), 0);
    QVOptions036 expected = QV_DEFAULT_OPTIONS_036;
    for (const auto& [option, value] : c.changed) expected[option] = value;
    EXPECT_EQ(options, expected) << c.name;
    EXPECT_TRUE(messages.messages.empty()) << c.name << ": " << messages.messages.front();
  }
}

TEST(Settings036Read, TheSkinLineAndALineTooLong) {
  QVTempFolder folder;
  const QVPathBuffer saved = skinPath;
  QVOptions036 options = QV_DEFAULT_OPTIONS_036;
  QVMessageCapture messages;
  const std::string tooLong = "Rotation=" + std::string(2000, 'x') + "\n";
  QVIni036_load(&options, folder.write("qv.ini", "Skin= my skins/blue.skin \n" + tooLong + "Width=4\n").c_str());
  EXPECT_STREQ(skinPath.data(), "my skins/blue.skin");
  EXPECT_EQ(options[QV_OPT036_WIDTH], 0);
  EXPECT_EQ(messages.messages.size(), 1u) << "the line too long is passed over and said";
  skinPath = saved;
}

// Every option at an index other than its default, the highest and the
// lowest, and a skin path: a written file reads back the same.
TEST(Settings036RoundTrip, AWrittenFileReadsBackTheSameOptions) {
  const QVPathBuffer saved = skinPath;
  QVOptions036 next = QV_DEFAULT_OPTIONS_036, highest{}, lowest{};
  for (uint32_t option = 0; option < QV_OPTION_COUNT_036; ++option) {
    const int32_t count = QVOptions036_def(option)->count;
    next[option] = (next[option] + 1) % count;
    highest[option] = count - 1;
  }
  // The delay is raised to the speed on reading; keep it at or above.
  next[QV_OPT036_DAS_DELAY] = std::max(next[QV_OPT036_DAS_DELAY], next[QV_OPT036_SIDEWAYS_SPEED]);
  for (const QVOptions036& written : {QV_DEFAULT_OPTIONS_036, next, highest, lowest}) {
    QVTempFolder folder;
    const std::string path = folder.file("qv.ini");
    ASSERT_TRUE(QVPath_setSkinPath("my skins/blue.skin"));
    ASSERT_EQ(QVIni036_save(&written, path.c_str()), 1);
    QVPath_setSkinPath("other.skin");
    QVOptions036 read{};
    QVIni036_load(&read, path.c_str());
    EXPECT_EQ(read, written) << QVTempFolder::read(path);
    EXPECT_STREQ(skinPath.data(), "my skins/blue.skin");
  }
  skinPath = saved;
}

TEST(Settings036Write, TheDefaultsAsWritten) {
  const QVPathBuffer saved = skinPath;
  QVPath_setSkinPath("default.skin");
  QVOptions036 options = QV_DEFAULT_OPTIONS_036;
  options[QV_OPT036_LOCK_DELAY] = 1;
  options[QV_OPT036_ENTRY_DELAY] = 1;
  options[QV_OPT036_ROTATION] = 1;
  EXPECT_EQ(QVIni036_format(&options),
            "Width=10\nHeight=20\nEnterAbove=1\nRotation=Sega 1988\nFloorKick=Unlimited\nLockdown=Move reset\n"
            "LockDelay=3/60 s (50 ms)\nLineDelay=Set by speed curve\nHold=Empty\nRandomizer=7-piece Bag\n"
            "ClearGravity=Naive\nSpeedCurve=Exponential\nTSpin=3-corner T\nSquare=0\nARE=50 ms\nScoring=QV\n"
            "DropScoring=None\nGarbage=None\nDAS=1\nDASDelay=10\nInitialDAS=1\nIRS=1\n8Way=0\nSoftSpeed=0\n"
            "SoftDrop=0\nHardDrop=1\nNextPieces=8\nNextAbove=0\nShadow=Faint color\nHidePF=0\nSmoothGravity=1\n"
            "ShiftScale=0\nTrails=1\nNextPos=Next at right\nSide=Left\nAutoPause=1\nAutoRecord=0\nWindowed=1\n"
            "Skin=default.skin\n");
  skinPath = saved;
}

TEST(Settings036Write, AFailedWriteKeepsTheOldFile) {
  QVTempFolder folder;
  const std::string path = folder.write("qv.ini", "Width=8\n");
  QVOptions036 options = QV_DEFAULT_OPTIONS_036;
  {
    QVFileSizeLimit limit(16);
    ASSERT_TRUE(limit.active);
    EXPECT_EQ(QVIni036_save(&options, path.c_str()), 0);
  }
  EXPECT_EQ(QVTempFolder::read(path), "Width=8\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"qv.ini"});
}

TEST(Settings036Read, WhatIsNoSettingsFileChangesNothing) {
  for (const QVHostileCase& c : QV_HOSTILE_CASES) {
    QVTempFolder folder;
    const std::string path = folder.file("qv.ini");
    ASSERT_TRUE(QVHostile_make(c.kind, path, "Width=8\n", QV_INI_SIZE_MAX)) << c.what;
    QVOptions036 options = QV_DEFAULT_OPTIONS_036;
    QVMessageCapture messages;
    QVWatchdog watchdog(10);
    QVIni036_load(&options, path.c_str());
    EXPECT_EQ(options, QV_DEFAULT_OPTIONS_036) << c.what;
    EXPECT_EQ(messages.messages, std::vector<std::string>{QVHostile_message(c.kind, path, QV_INI_SIZE_MAX)})
        << c.what;
  }
  QVTempFolder folder;
  QVOptions036 options = QV_DEFAULT_OPTIONS_036;
  QVMessageCapture messages;
  QVIni036_load(&options, folder.file("qv.ini").c_str());
  EXPECT_EQ(options, QV_DEFAULT_OPTIONS_036);
  EXPECT_TRUE(messages.messages.empty()) << "a missing file is no fault";
}

// The program names the file alone: it is the one in the current folder.
TEST(Settings036Read, ThePlainNameIsTheCurrentFolder) {
  QVTempFolder folder;
  folder.write("qv.ini", "Height=9\n");
  const std::string before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path);
  QVOptions036 options = QV_DEFAULT_OPTIONS_036;
  QVIni036_load(&options, QV_INI_NAME_036);
  options[QV_OPT036_WIDTH] = 1;
  EXPECT_EQ(QVIni036_save(&options, QV_INI_NAME_036), 1);
  std::filesystem::current_path(before);
  EXPECT_EQ(options[QV_OPT036_HEIGHT], 1);
  EXPECT_EQ(QVTempFolder::read(folder.file("qv.ini")).substr(0, 18), "Width=5\nHeight=9\nE");
}

}  // namespace
