// Release 0.41's settings file: its named keys, their readers, the round
// trip, and files that are not settings files.
#include "releases/r041/ui/options/settings041.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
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

// What the shared QVTestSettings checks need to know of this release: its functions, its defaults
// and the places of the delay and the speed.
const QVSettingsFileForm<QVOptions041> FORM = {
    .name = QV_INI_NAME_041,
    .defaults = QV_DEFAULT_OPTIONS_041,
    .readFile = QVIni041_readFile,
    .load = QVIni041_load,
    .save = QVIni041_save,
    .holds = nullptr,
    .dasDelay = QV_OPT041_DAS_DELAY,
    .sidewaysSpeed = QV_OPT041_SIDEWAYS_SPEED,
};

// Defaults: Width 10, Rotation SRS (0), EnterAbove 1, DAS 1, DASDelay 10.
const std::vector<QVTestSettingsRead<QVOpt041>> READ_CASES = {
    {"number", "Width=8\n", {{QV_OPT041_WIDTH, 8}}},
    {"number with trailing text", "Width=10 rows\nHeight=12 rows\n", {{QV_OPT041_HEIGHT, 12}}},
    {"number out of range", "Width=13\nWidth=3\n", {}},
    {"number that is text", "Width=x\nWidth=-5\nWidth=+8\nWidth=\n", {}},
    {"number too large for 32 bits", "Width=4294967304\nLockDelay=99999999999999999999\n", {}},
    {"frames at the ends", "LockDelay=128\nLineDelay=120\nARE=0\n",
     {{QV_OPT041_LOCK_DELAY, 128}, {QV_OPT041_CLEAR_DELAY, 120}}},
    {"frames past the ends", "LockDelay=129\nLineDelay=121\nARE=121\n", {}},
    {"value name", "Rotation=Sega 1988\n", {{QV_OPT041_ROTATION, 1}}},
    {"value name, wrong case", "Rotation=sega 1988\n", {}},
    {"value name as a number", "Rotation=1\n", {}},
    {"value name with blanks around", "Scoring =  TNT64  \n", {{QV_OPT041_SCORING, 1}}},
    {"value name, last of its list", "Side=Right\nNextPos=Next at top\n",
     {{QV_OPT041_SIDE, 2}, {QV_OPT041_NEXT_POS, 2}}},
    {"value name of another option", "Rotation=Tetrominoes\n", {}},
    {"flag above one", "EnterAbove=5\nBottomBlocks=7\n", {{QV_OPT041_DEEP_DROP, 1}}},
    {"flag negative", "EnterAbove=-1\n", {}},
    {"flag as text", "EnterAbove=no\n", {{QV_OPT041_ENTER_ABOVE, 0}}},
    {"flag far too large either way", "BottomBlocks=99999999999\nEnterAbove=-99999999999\n",
     {{QV_OPT041_DEEP_DROP, 1}}},
    {"small number as text", "DAS=x\n", {{QV_OPT041_SIDEWAYS_SPEED, 0}}},
    {"small number past its end", "DAS=10\nSoftSpeed=3\nNextPieces=9\n", {}},
    {"small number negative", "DAS=-1\nSoftDrop=-4294967295\n", {}},
    {"small number that would wrap to a small one", "NextAbove=4294967298\n", {}},
    {"sideways delay", "DASDelay=30\n", {{QV_OPT041_DAS_DELAY, 30}}},
    // 0 is no delay the game can hold: it would be saved as -1.
    {"sideways delay of 0", "DASDelay=0\nDASDelay=x\n", {}},
    {"sideways delay raised to the speed", "DASDelay=3\nDAS=6\n",
     {{QV_OPT041_DAS_DELAY, 6}, {QV_OPT041_SIDEWAYS_SPEED, 6}}},
    {"keys are whole and case-sensitive", "width=8\nWidthX=8\nWid th=8\n", {{QV_OPT041_WIDTH, 8}}},
    {"a blank line between keys", "Width=8\n\nHeight=12\n",
     {{QV_OPT041_WIDTH, 8}, {QV_OPT041_HEIGHT, 12}}},
    {"release 0.45's keys mean nothing", "pfw=8\nspdc=4\n", {}},
    {"CR LF and no final newline", "Width=8\r\nHeight=12", {{QV_OPT041_WIDTH, 8}, {QV_OPT041_HEIGHT, 12}}},
};

// Each case lists just the options that should differ from the defaults, so ARE=0 and "Width=10
// rows" go unlisted although they are read. Three of the large numbers would look valid if cut to
// 32 bits: 4294967304 would be width 8, 4294967298 would be 2 and -4294967295 would be 1.
TEST(Settings041Read, KeysAndTheirReaders) { QVTestSettings_expectReads(FORM, READ_CASES); }

TEST(Settings041Read, TheSkinLine) {
  QVTempFolder folder;
  // The skin path is a global and not part of the options, so the test puts it back itself.
  // EXPECT_STREQ lets the test run on after a failure; an ASSERT would return before the path is
  // restored.
  const QVPathBuffer saved = skinPath;
  QVOptions041 options = QV_DEFAULT_OPTIONS_041;
  // The key is matched by case, so the later skin=red.skin changes nothing; the blanks at both
  // ends of the value go and the one inside stays.
  QVIni041_load(&options, folder.write("qv.ini", "Skin= my skins/blue.skin \nskin=red.skin\n").c_str());
  EXPECT_STREQ(skinPath.data(), "my skins/blue.skin");
  skinPath = saved;
}

// Every option at a value other than its default, named values with blanks
// inside among them, and a skin path: a written file reads back the same.
TEST(Settings041RoundTrip, AWrittenFileReadsBackTheSameOptions) {
  const std::vector<QVOptions041> arrays = [] {
    std::vector<QVOptions041> all;
    QVOptions041 next = QV_DEFAULT_OPTIONS_041, highest{}, lowest{};
    for (uint32_t option = 0; option < QV_OPTION_COUNT_041; ++option) {
      const QVOptionDef041& def = *QVOptions041_def(option);
      // Steps one value up and wraps within the row; taking min away first lets the modulo count
      // from 0. A flag at 1, with two values, gives (1 - 0 + 1) % 2 = 0.
      next[option] = def.min + (next[option] - def.min + 1) % def.count;
      highest[option] = def.min + def.count - 1;
      lowest[option] = def.min;
    }
    // The delay is raised to the speed on reading; keep it at or above.
    for (QVOptions041* options : {&next, &highest}) {
      (*options)[QV_OPT041_DAS_DELAY] = std::max((*options)[QV_OPT041_DAS_DELAY], (*options)[QV_OPT041_SIDEWAYS_SPEED]);
    }
    // lowest needs no raising: its speed is 0, and no delay lies below that.
    all = {QV_DEFAULT_OPTIONS_041, next, highest, lowest};
    return all;
  }();
  QVTestSettings_expectRoundTrips(FORM, arrays);
}

TEST(Settings041Write, TheDefaultsAsWritten) {
  const QVPathBuffer saved = skinPath;
  // The last line written comes from the global skin path, so it is fixed here and restored below.
  QVPath_setSkinPath("default.skin");
  QVOptions041 options = QV_DEFAULT_OPTIONS_041;
  options[QV_OPT041_SCORING] = 1;
  options[QV_OPT041_SIDE] = 1;
  options[QV_OPT041_ROTATION] = 1;
  // Comparing the whole text holds the key order and the form of each value: LockDelay=0 stays a
  // number though it displays as "Set by speed curve", and FloorKick=Unlimited is a name and not
  // the 255 the game stores.
  EXPECT_EQ(QVIni041_format(&options),
            "Width=10\nHeight=20\nEnterAbove=1\nRotation=Sega 1988\nFloorKick=Unlimited\nLockdown=Move reset\n"
            "LockDelay=0\nLineDelay=0\nHold=Empty\nPieceSet=Tetrominoes\nRandomizer=Memoryless\n"
            "ClearGravity=Naive\nSpeedCurve=Exponential\nTSpin=3-corner T\nGluing=Off\nBottomBlocks=0\nARE=0\n"
            "Scoring=TNT64\nDropScoring=None\nGarbage=None\nDAS=1\nDASDelay=10\nInitialDAS=1\nIRS=1\n8Way=0\n"
            "SoftSpeed=0\nSoftDrop=0\nHardDrop=1\nNextPieces=8\nNextAbove=0\nShadow=Faint color\nHidePF=0\n"
            "SmoothGravity=1\nShiftScale=0\nTrails=1\nNextPos=Next at right\nSide=Middle\nAutoPause=1\n"
            "AutoRecord=0\nWindowed=1\nSkin=default.skin\n");
  skinPath = saved;
}

TEST(Settings041Write, AFailedWriteKeepsTheOldFile) { QVTestSettings_expectFailedWriteKeepsTheOldFile(FORM); }

TEST(Settings041Read, WhatIsNoSettingsFileChangesNothing) { QVTestSettings_expectNoSettingsFileChangesNothing(FORM); }

// The program names the file alone: it is the one in the current folder.
TEST(Settings041Read, ThePlainNameIsTheCurrentFolder) {
  // The function passed in changes the width after the file is read and before it is saved.
  const auto [read, written] =
      QVTestSettings_loadAndSaveHere(FORM, [](QVOptions041* options) { (*options)[QV_OPT041_WIDTH] = 5; });
  EXPECT_EQ(read[QV_OPT041_HEIGHT], 9);
  // The function did not set Height=9, so it came through from the file that was read. The 18
  // characters are 8 for the width line, 9 for the height line and the first letter of the next
  // key.
  EXPECT_EQ(written.substr(0, 18), "Width=5\nHeight=9\nE");
}

}  // namespace
