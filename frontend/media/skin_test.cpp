// The skin file reader and the well shift, on the library without a screen.
#include "frontend/media/skin.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "files/files.h"
#include "files/message.h"
#include "files/test_temp_folder.h"
#include "runner/view.h"

namespace {

// Feeds small skin texts to the reader and checks the skin's fields and the global settings it
// fills, then the well shift worked out from a skin and a game. Each test has its own skin and
// view, but the globals outlive a test. Every read starts from the defaults, except for the window
// size, which stays until a skin sets it. Tests that change that size therefore put it back before
// they end.
struct SkinTest : testing::Test {
  // SYSTEM_NONE brings the library up without a display. The depth is needed all the same, as
  // makecol packs its colours for it.
  static void SetUpTestSuite() {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
  }

  QVGame game{};
  QVSkin skin{};
  QVDisplay display{};
  QVPlayerView view{};
  QVTempFolder folder;

  void SetUp() override {
    view.game = &game;
    view.display = &display;
    display.skin = &skin;
  }

  // Rewrites the same file on each call unless a name is given, so successive reads in a test
  // replace one another's text; the name matters only where the skin folder or a message is
  // checked.
  void read(const std::string& contents, const char* name = "test.skin") {
    QVSkin_readFile(&view, folder.write(name, contents).c_str());
  }
};

TEST_F(SkinTest, NumberFormsAndStoredWidths) {
  // Each line is a whole skin file, so the other columns show defaults. Cell sizes and baseX keep
  // 16 bits: 65568 gives 32 and 70000 gives 4464. transparentPF keeps 8, so 256 gives 0. The
  // prefix forms differ by key: 010 is 8 for blkW but 10 for baseX, whose 0x20 stops at the x and
  // gives 0.
  struct Case {
    const char* line;
    int blkW, blkH, baseX, transparentPF;
  };
  // Prefixed numbers read 0x and 0 prefixes; decimal ones stop at them.
  const Case cases[] = {
      {"blkW=0x20", 32, 24, 0, 0},     {"blkW=010", 8, 24, 0, 0},      {"blkW=-8", 24, 24, 0, 0},
      {"blkW=abc", 24, 24, 0, 0},      {"blkW=+12", 12, 24, 0, 0},     {"blkH=0X1f", 24, 31, 0, 0},
      {"blkW=65568", 32, 24, 0, 0},    {"blkW=0x", 24, 24, 0, 0},      {"baseX=0x20", 24, 24, 0, 0},
      {"baseX=010", 24, 24, 10, 0},    {"baseX=-5", 24, 24, 0, 0},     {"baseX=70000", 24, 24, 4464, 0},
      {"transparentPF=256", 24, 24, 0, 0}, {"transparentPF=7 px", 24, 24, 0, 7}, {"blkW=-0", 24, 24, 0, 0},
  };
  QVMessageCapture capture;
  for (const Case& c : cases) {
    read(std::string(c.line) + "\n");
    EXPECT_EQ(skin.blkW, c.blkW) << c.line;
    EXPECT_EQ(skin.blkH, c.blkH) << c.line;
    EXPECT_EQ(skin.baseX, c.baseX) << c.line;
    EXPECT_EQ(skin.transparentPF, c.transparentPF) << c.line;
  }
}

// A cell of no pixels, however the number reads as 0, is refused with a
// word, the size before it kept.
TEST_F(SkinTest, ACellSizeBelowOnePixelIsRefusedAndSaysSo) {
  // Must be the name that read uses by default, because the expected message quotes the path.
  const std::string path = folder.file("test.skin");
  // 65536 is here because its low 16 bits are 0, and abc because text without digits reads as 0:
  // the check is on the stored number, not on how it was written.
  for (const char* line : {"blkW=0", "blkH=0", "blkH=00", "blkW=65536", "blkW=abc"}) {
    QVMessageCapture capture;
    // The bad line follows good ones, so the value kept must be 30 or 20 from this file and not
    // the default 24.
    read(std::string("blkW=30\nblkH=20\n") + line + "\n");
    EXPECT_EQ(skin.blkW, 30) << line;
    EXPECT_EQ(skin.blkH, 20) << line;
    ASSERT_EQ(capture.messages.size(), 1u) << line;
    EXPECT_EQ(capture.messages[0], "ignoring " + std::string(line) + " in " + path + ": a cell is at least 1 pixel\n");
  }
  QVMessageCapture capture;
  read("blkW=1\nblkH=1\n");
  EXPECT_EQ(skin.blkW, 1);
  EXPECT_EQ(skin.blkH, 1);
  EXPECT_TRUE(capture.messages.empty());
}

TEST_F(SkinTest, SignedAndUnsignedGlobals) {
  read("bgmLoopPoint=-1\nbgmVolume=0x80\nbgmReadyGo=017\nwndW=-640\nwndH=-1\nshiftScale=1\nnextPos=9\n");
  // -1 stored in 32 unsigned bits. Below, 0x80 is read as hexadecimal, 128, and 017 as octal, 15.
  EXPECT_EQ(bgmLoopPoint, 4294967295u);
  EXPECT_EQ(bgmVolume, 128);
  EXPECT_EQ(bgmReadyGo, 15u);
  EXPECT_EQ(wndW, -640);
  EXPECT_EQ(wndH, -1);  // unsigned -1, kept in a signed word
  EXPECT_EQ(skin.shiftScale, 1);
  EXPECT_EQ(skin.nextPos, 9);  // not tested against the three layouts
  // The widest negative numbers keep their low bits too, 2^63 among them.
  read("bgmLoopPoint=-9223372036854775808\nwndW=-9223372036854775807\nbgmVolume=-18446744073709551615\n");
  // The low 32 bits of -2^63 are all zero. For -(2^63 - 1) and -(2^64 - 1) only the lowest bit is
  // set, which gives 1.
  EXPECT_EQ(bgmLoopPoint, 0u);
  EXPECT_EQ(wndW, 1);
  EXPECT_EQ(bgmVolume, 1);
  // Returns the global window size to 800 by 600 for the tests that follow.
  read("wndW=800\nwndH=600\n");
}

TEST_F(SkinTest, Colours) {
  const int white = makecol(255, 255, 255);
  struct Case {
    const char* text;
    int pixel;
  };
  // Three digits are each doubled, so #f80 is ff 88 00, or 255, 136, 0. Digits are counted up to
  // the first character that is not one, which is why #f80x passes; any count but three or six
  // gives -1.
  const Case cases[] = {
      {"#fff", white},  {"#ffffff", white}, {"#FfF", white}, {"#f80", makecol(255, 136, 0)},
      {"#f80x", makecol(255, 136, 0)},      {"#123456", makecol(0x12, 0x34, 0x56)},
      {"#000", makecol(0, 0, 0)},           {"#ff", -1},      {"#ffff", -1},
      {"#fffffff", -1}, {"fff", -1},        {"#", -1},        {"", -1},
      {"#ggg", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(QVSkin_parseColor(c.text), c.pixel) << '"' << c.text << '"';
  // An invalid colour leaves the one before it.
  read("bgcolor=#123\nbgcolor=#12\ncolor=red\n");
  EXPECT_EQ(bgColor, makecol(0x11, 0x22, 0x33));
  // No valid line comes before color=red, so the text keeps its default, black.
  EXPECT_EQ(textColor, makecol(0, 0, 0));
}

TEST_F(SkinTest, EveryKeyReachesItsTarget) {
  // Every key has a value of its own, so two keys wired to each other's target would show.
  read("qvblocksSRS=a.bmp\nqvblocksSega=b.bmp\nqvconnSRS=c.bmp\nqvconnSega=d.bmp\nbgm=e.it\nbgmRhythm=f.xm\n"
       "qvbg=g.jpg\npfbgcolor=#010101\npfcolor=#020202\nbgcolor=#030303\ncolor=#040404\nhilitecolor=#050505\n");
  EXPECT_STREQ(blocksSrsFile.data(), "a.bmp");
  EXPECT_STREQ(blocksSegaFile.data(), "b.bmp");
  EXPECT_STREQ(connSrsFile.data(), "c.bmp");
  EXPECT_STREQ(connSegaFile.data(), "d.bmp");
  EXPECT_STREQ(bgmFile.data(), "e.it");
  EXPECT_STREQ(bgmRhythmFile.data(), "f.xm");
  EXPECT_STREQ(backgroundFile.data(), "g.jpg");
  EXPECT_EQ(pfBgColor, makecol(1, 1, 1));
  EXPECT_EQ(pfColor, makecol(2, 2, 2));
  EXPECT_EQ(bgColor, makecol(3, 3, 3));
  EXPECT_EQ(textColor, makecol(4, 4, 4));
  EXPECT_EQ(hiliteColor, makecol(5, 5, 5));
}

TEST_F(SkinTest, KeysLeftOutReturnToTheirDefaultsButTheWindowSizeStays) {
  read("blkW=32\nwndW=1024\nwndH=768\nqvbg=mine.jpg\nshiftScale=1\n");
  ASSERT_EQ(skin.blkW, 32);
  // This file leaves out everything the first one set, so whatever still holds afterwards was
  // carried over and not read.
  read("blkH=16\n");
  EXPECT_EQ(skin.blkW, 24);
  EXPECT_EQ(skin.blkH, 16);
  EXPECT_EQ(skin.shiftScale, 0);
  EXPECT_STREQ(backgroundFile.data(), "qvbg.jpg");
  EXPECT_EQ(wndW, 1024);
  EXPECT_EQ(wndH, 768);
  read("wndW=800\nwndH=600\n");
}

TEST_F(SkinTest, KeysAreExactAndUnknownOnesIgnored) {
  // BlkW and blkw differ from the real key only in case and must not touch the width; the section
  // line is passed over too.
  read("BlkW=40\nblkw=41\nb l k H = 40\nfoo=1\n[section]\nwndW\n");
  EXPECT_EQ(skin.blkW, 24);
  EXPECT_EQ(skin.blkH, 40);  // blanks inside a key are dropped
  EXPECT_EQ(wndW, 0);        // a key without '=' has the empty value
  read("wndW=800\n");
}

TEST_F(SkinTest, CrLfFilesAndAFinalLineWithoutNewline) {
  // The name ends in a blank and a carriage return: both are dropped, while the blank inside it
  // stays.
  read("blkW=30\r\nqvbg=back ground.jpg \r\nblkH=20");
  EXPECT_EQ(skin.blkW, 30);
  EXPECT_EQ(skin.blkH, 20);
  EXPECT_STREQ(backgroundFile.data(), "back ground.jpg");
}

TEST_F(SkinTest, OverlongLinesAreSkippedWhole) {
  QVMessageCapture capture;
  // Read in pieces, the tail of the long name would set the cell width.
  read("qvbg=" + std::string(1100, 'x') + "blkW=99\nblkH=30\n");
  EXPECT_EQ(skin.blkW, 24);
  EXPECT_EQ(skin.blkH, 30);
  EXPECT_STREQ(backgroundFile.data(), "qvbg.jpg");
  ASSERT_EQ(capture.messages.size(), 1u);
  // Lines are counted from 1, and the skipped one is counted too.
  EXPECT_NE(capture.messages[0].find("ignoring line 1 of"), std::string::npos) << capture.messages[0];
}

TEST_F(SkinTest, LongFileNamesAreCut) {
  read("bgm=" + std::string(300, 'm') + "\n");
  // Building a string from the array stops at the terminator, so equality proves that the cut name
  // is still terminated.
  EXPECT_EQ(std::string(bgmFile.data()), std::string(QV_SKIN_NAME_MAX, 'm'));
}

TEST_F(SkinTest, TheSkinFolderFollowsTheFileRead) {
  QVPath_setSkinFolder("elsewhere/x.skin");
  QVMessageCapture capture;
  // A missing file resets the fields to their defaults but leaves the folder set before it and
  // says nothing.
  QVSkin_readFile(&view, folder.file("missing.skin").c_str());
  EXPECT_STREQ(skinFolder.data(), "elsewhere");
  EXPECT_EQ(skin.blkW, 24);
  EXPECT_TRUE(capture.messages.empty());
  read("blkW=8\n", "found.skin");
  EXPECT_EQ(std::string(skinFolder.data()), folder.path);
}

TEST_F(SkinTest, NotARegularFileIsRefused) {
  QVMessageCapture capture;
  // A folder's path exists but cannot be read as a skin: the defaults stand and, unlike for a
  // missing file, there is one message.
  QVSkin_readFile(&view, folder.path.c_str());
  EXPECT_EQ(skin.blkW, 24);
  EXPECT_EQ(capture.messages.size(), 1u);
}

TEST_F(SkinTest, WellShift) {
  struct Case {
    uint16_t blkH;
    uint8_t rows;
    uint16_t shift;
  };
  // The shifts agree with the smaller of 20 rows and 480 pixels, less the well's own height, and
  // never below 0. For 16 and 15 that is 320 - 240 = 80; for 32 and 10 it is 480 - 320 = 160; for
  // 32 and 20 the well is 640 high, so 0.
  const Case cases[] = {{24, 20, 0}, {24, 10, 240}, {32, 10, 160}, {32, 20, 0}, {16, 15, 80}, {48, 8, 96}, {24, 8, 288}};
  for (const Case& c : cases) {
    skin.blkH = c.blkH;
    game.wellHeight = c.rows;
    QVSkin_computeWellShift(&view);
    EXPECT_EQ(skin.wellShift, c.shift) << "blkH " << c.blkH << ", " << int{c.rows} << " rows";
  }
}

}  // namespace
