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
#include "files/message.h"
#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "options/ini.h"
#include "releases/r041/ui/options/test_settings_file.h"

namespace {

// Hands this release's reader, loader, writer and defaults to the checks shared with release
// 0.41's tests.
const QVSettingsFileForm<QVOptions036> FORM = {
    .name = QV_INI_NAME_036,
    .defaults = QV_DEFAULT_OPTIONS_036,
    .readFile = QVIni036_readFile,
    .load = QVIni036_load,
    .save = QVIni036_save,
    .holds = nullptr,
    .dasDelay = QV_OPT036_DAS_DELAY,
    .sidewaysSpeed = QV_OPT036_SIDEWAYS_SPEED,
};

// Defaults: Width "10" (6), LockDelay and LineDelay 0, ARE "Off", DAS 1,
// DASDelay 10, Square 0.
const std::vector<QVTestSettingsRead<QVOpt036>> READ_CASES = {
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

// The wrapping cases are chosen for what 32 bits would make of them: 4294967298 is 2^32 + 2 and
// would become 2, and -4294967295 would become 1, both of which look like small indexes. The far
// too large flags must likewise keep their sign, so that 99999999999 is on and -99999999999 is
// ignored.
TEST(Settings036Read, KeysAndTheirReaders) { QVTestSettings_expectReads(FORM, READ_CASES); }

TEST(Settings036Read, TheSkinLineAndALineTooLong) {
  QVTempFolder folder;
  // Reading a "Skin" line changes the global path, so it is put back at the end for the tests that
  // follow.
  const QVPathBuffer saved = skinPath;
  QVOptions036 options = QV_DEFAULT_OPTIONS_036;
  QVMessageCapture messages;
  const std::string tooLong = "Rotation=" + std::string(2000, 'x') + "\n";
  QVIni036_load(&options, folder.write("qv.ini", "Skin= my skins/blue.skin \n" + tooLong + "Width=4\n").c_str());
  // The blanks around the value are cut off, the one inside the path stays.
  EXPECT_STREQ(skinPath.data(), "my skins/blue.skin");
  // Index 0 is the text "4". The width stands after the line that is too long, so this also shows
  // that reading goes on behind it.
  EXPECT_EQ(options[QV_OPT036_WIDTH], 0);
  EXPECT_EQ(messages.messages.size(), 1u) << "the line too long is passed over and said";
  skinPath = saved;
}

// Every option at an index other than its default, the highest and the
// lowest, and a skin path: a written file reads back the same.
TEST(Settings036RoundTrip, AWrittenFileReadsBackTheSameOptions) {
  // The highest and lowest sets start out as zeros, so the lowest needs no work in the loop.
  QVOptions036 next = QV_DEFAULT_OPTIONS_036, highest{}, lowest{};
  for (uint32_t option = 0; option < QV_OPTION_COUNT_036; ++option) {
    const int32_t count = QVOptions036_def(option)->count;
    // The remainder wraps a default that is the row's last choice round to 0: the window switch
    // goes from 1 to 0.
    next[option] = (next[option] + 1) % count;
    highest[option] = count - 1;
  }
  // The delay is raised to the speed on reading; keep it at or above.
  next[QV_OPT036_DAS_DELAY] = std::max(next[QV_OPT036_DAS_DELAY], next[QV_OPT036_SIDEWAYS_SPEED]);
  QVTestSettings_expectRoundTrips(FORM, {QV_DEFAULT_OPTIONS_036, next, highest, lowest});
}

TEST(Settings036Write, TheDefaultsAsWritten) {
  const QVPathBuffer saved = skinPath;
  // The last line is written from the global skin path, so the path needs a known value before the
  // whole text can be compared.
  QVPath_setSkinPath("default.skin");
  QVOptions036 options = QV_DEFAULT_OPTIONS_036;
  // Index 1 in two delay rows shows that each row has its own wording for the same 3 frames: "3/60
  // s (50 ms)" and "50 ms".
  options[QV_OPT036_LOCK_DELAY] = 1;
  options[QV_OPT036_ENTRY_DELAY] = 1;
  options[QV_OPT036_ROTATION] = 1;
  // Text options appear by their wording and the rest by index, so DASDelay=10 means the choice
  // "183 ms" and not ten of any unit.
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

TEST(Settings036Write, AFailedWriteKeepsTheOldFile) { QVTestSettings_expectFailedWriteKeepsTheOldFile(FORM); }

// QVIni036_load returns 0 whether or not it read anything, so only the options can show that a
// file was refused.
TEST(Settings036Read, WhatIsNoSettingsFileChangesNothing) { QVTestSettings_expectNoSettingsFileChangesNothing(FORM); }

// The program names the file alone: it is the one in the current folder.
TEST(Settings036Read, ThePlainNameIsTheCurrentFolder) {
  // The callback changes the width between loading and saving, so the written file has to hold
  // both the height that was read and the new width.
  const auto [read, written] =
      QVTestSettings_loadAndSaveHere(FORM, [](QVOptions036* options) { (*options)[QV_OPT036_WIDTH] = 1; });
  EXPECT_EQ(read[QV_OPT036_HEIGHT], 1);
  // Width index 1 is "5" and height index 1 is "9". The 18 characters are the two full lines, 8
  // and 9 long, and the first letter of EnterAbove.
  EXPECT_EQ(written.substr(0, 18), "Width=5\nHeight=9\nE");
}

}  // namespace
