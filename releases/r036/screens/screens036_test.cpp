// Release 0.36's screens outside a game and its skin, in a real 800 x 600
// window with scripted menu words: the title that a pending close request
// lets draw once, the single result page, and the skin's 14 keys read over
// what an earlier skin left.
#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/game.h"
#include "files/test_temp_folder.h"
#include "frontend/media/music.h"
#include "frontend/media/ogg_stream.h"
#include "frontend/screens/test_menu_script.h"
#include "releases/r036/screens/result036.h"
#include "releases/r036/screens/screens036.h"
#include "releases/r036/screens/skin036.h"
#include "releases/r041/screens/screens041.h"
#include "releases/r041/screens/test_old_screens.h"
#include "result/result.h"
#include "runner/control.h"
#include "runner/view.h"

namespace {

struct Screens036 : QVOldScreensTest {
  // Whether the screen shows the text at (x, y) in the font and textColor.
  static bool shows(FONT* f, const char* text, int x, int y) {
    // The text is drawn on a background-coloured bitmap of its own size and compared with the
    // screen pixel by pixel. Stray pixels between the letters therefore fail the match as surely
    // as missing ones.
    BITMAP* expected = create_bitmap(text_length(f, text), text_height(f));
    clear_to_color(expected, bgColor);
    textout_ex(expected, f, text, 0, 0, textColor, -1);
    bool same = true;
    // Both loops stop at the first difference but still fall through to the release of the bitmap.
    for (int j = 0; j < expected->h && same; ++j) {
      for (int i = 0; i < expected->w && same; ++i) same = getpixel(expected, i, j) == getpixel(screen, x + i, y + j);
    }
    destroy_bitmap(expected);
    return same;
  }
};

// The green fill is a marker: if the pixel in the middle is still green, nothing was drawn.
// Release 0.41's title runs first and must leave it, and release 0.36's must then paint over it
// although the same request is pending.
TEST_F(Screens036, APendingCloseRequestLetsTheTitleDrawOnce) {
  clear_to_color(screen, rgb(0, 255, 0));
  gameInput.quitRequest.store(1);
  EXPECT_EQ(QVScreen_runTitle041(), QV_TITLE041_EXIT);
  EXPECT_EQ(getpixel(screen, 400, 300), rgb(0, 255, 0)) << "release 0.41's title drew";
  EXPECT_EQ(QVScreen_runTitle036(), QV_TITLE041_EXIT);
  EXPECT_NE(getpixel(screen, 400, 300), rgb(0, 255, 0)) << "no picture";
  // The version line, centred at (400, 550) in pixel value 0.
  const int w = text_length(font, "QUARVEN: Ostrel 0.36 (May 21 2007)");
  // Looks for pixel value 0 just where the centred line begins, in a strip a few pixels wide and
  // high.
  EXPECT_TRUE(QVTest_screenHas(400 - w / 2, 550, 400 - w / 2 + 8, 557, 0));
  EXPECT_TRUE(sounds.names.empty());

  // Both the script and the close request are reset, or the second run would end at once as the
  // first did. The empty reads release the keys, so Right and then Enter each count as a new press
  // and choose the second item.
  script = {};
  gameInput.quitRequest.store(0);
  play({{}, {RIGHT}, {}, {ENTER}});
  EXPECT_EQ(QVScreen_runTitle036(), QV_TITLE041_OPTIONS);
}

// Follows the vertical steps of the page: lines start at 40, an empty line adds 20 and a text line
// adds 6/5 of its font's height. Two empty lines thus put the outcome at 80, on the same count
// that places the lines below it.
TEST_F(Screens036, TheResultPageSetsItsLines) {
  // A small font apart from the large one shows which line took which.
  DATAFILE* data = load_datafile(QV_GAME_DIR_PATH "/qv.dat");
  // Comes before the fonts are replaced, so a failure here returns with the globals untouched.
  ASSERT_NE(data, nullptr);
  smallFont = static_cast<FONT*>(find_datafile_object(data, "Aver16_bmp")->dat);
  bigFont = static_cast<FONT*>(find_datafile_object(data, "Aver32_bmp")->dat);
  const int big = text_height(bigFont) * 6 / 5;
  const int small = text_height(smallFont) * 6 / 5;
  // The last piece of text has no newline after it and must not be drawn.
  QVResult_drawPage036("\n\nStopped Marathon\n(rot=SRS)\n\nMade 3 lines\nnot ended by a newline");
  EXPECT_TRUE(shows(bigFont, "Stopped Marathon", 40, 80)) << "two empty lines of 20 pixels above the outcome";
  EXPECT_TRUE(shows(smallFont, "(rot=SRS)", 40, 80 + big));
  EXPECT_TRUE(shows(bigFont, "Made 3 lines", 40, 80 + big + small + 20));
  // Covers the left half of the page from where the next line would start down to 540, which stays
  // clear of "Press Rotate" at 552.
  EXPECT_FALSE(QVTest_screenHas(40, 80 + 2 * big + small + 20, 399, 540, textColor)) << "text after the last newline";
  EXPECT_TRUE(shows(bigFont, "GAME OVER", 400 - text_length(bigFont, "GAME OVER") / 2, 40));
  EXPECT_TRUE(shows(bigFont, "Press Rotate", 400 - text_length(bigFont, "Press Rotate") / 2, 552));
  EXPECT_FALSE(QVTest_screenHas(600, 40, 799, 80, textColor)) << "a page number";
  // The two fonts belong to the data file, so the globals must point elsewhere before it is
  // unloaded.
  smallFont = bigFont = font;
  unload_datafile(data);
}

// The number of reads made shows when the screen closed. In the held case Esc is down for reads 1
// and 2 and is ignored, read 3 sees it released, and the new key in read 4 closes the page.
TEST_F(Screens036, OnlyTheCloseKeysPressedAnewCloseThePage) {
  struct Case {
    const char* what;
    std::vector<std::set<int>> reads;
    size_t closedAt;  // reads made when it returned
  };
  const std::vector<Case> cases = {
      {"Esc", {{}, {ESC}}, 2},
      {"Enter", {{}, {ENTER}}, 2},
      {"Rotate Left", {{}, {QV_TEST_SCANCODE_Z}}, 2},
      {"Rotate Right", {{}, {QV_TEST_SCANCODE_X}}, 2},
      {"held on opening, then pressed anew", {{ESC}, {ESC}, {}, {QV_TEST_SCANCODE_X}}, 4},
      // Left and Right turn nothing: the close request after the script
      // ends the screen before the read that would follow.
      {"Left and Right", {{}, {LEFT}, {}, {RIGHT}, {}}, 6},
  };
  for (const Case& c : cases) {
    // Puts the read counter back to zero, since closedAt is counted from the start of each case.
    script = {};
    gameInput.quitRequest.store(0);
    play(c.reads);
    QVResult_runScreen036(&view, noNames);
    EXPECT_EQ(script.next, c.closedAt) << c.what;
    EXPECT_TRUE(sounds.names.empty()) << c.what;
  }
}

// Reads are numbered from 0 in the callback, so the request arrives with the second one. That pass
// is finished and the loop then ends, which leaves two reads made.
TEST_F(Screens036, ACloseRequestEndsThePageBeforeTheNextPass) {
  play({{}, {}, {}, {}});
  script.beforeRead = [](size_t read) {
    if (read == 1) gameInput.quitRequest.store(1);
  };
  QVResult_runScreen036(&view, noNames);
  EXPECT_EQ(script.next, 2u);

  // One pending on entry: nothing drawn, the report still on record.
  script = {};
  // The close request of the first half is still set, so the screen must return without a read and
  // without touching the green.
  clear_to_color(screen, rgb(0, 255, 0));
  QVResult_runScreen036(&view, noNames);
  EXPECT_EQ(script.next, 0u);
  EXPECT_EQ(getpixel(screen, 400, 300), rgb(0, 255, 0));
  std::ifstream in(QV_SCORES_FILE);
  const std::string scores((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(scores.substr(0, 10), "\n\nStopped ");
  // Both runs of this test left a report, the second without ever drawing its page.
  EXPECT_NE(scores.find("score: 0\n\n\nStopped "), std::string::npos) << "two reports, two empty lines apart";
}

// Loads two files in turn to show three rules: a key that is read replaces the old value, a key
// left out or refused keeps it, and a key this release does not read changes nothing.
TEST_F(Screens036, TheSkinReadsItsFourteenKeysOverWhatIsThere) {
  QVSkin_start036(&view);
  EXPECT_EQ(bgColor, 0);
  EXPECT_EQ(skin.blkW, 24);
  EXPECT_EQ(skin.wellBottom, 552);
  EXPECT_STREQ(bgmFile.data(), "bgm.s3m");
  write("first.skin", "bgcolor=#102030\ncolor=#fff\nblkW=20\nblkH=18\ntransparentPF=1\nqvbg=one.jpg\n");
  QVSkin_readFile036(&view, "first.skin");
  const int first = makecol(0x10, 0x20, 0x30);
  EXPECT_EQ(bgColor, first);
  EXPECT_EQ(skin.blkW, 20);

  // Copies taken before the second file, which names all five of these keys; the checks further
  // down expect them unchanged.
  const QVSkinName rhythm = bgmRhythmFile;
  const uint32_t loop = bgmLoopPoint, readyGo = bgmReadyGo;
  const int32_t volume = bgmVolume, width = wndW;
  write("second.skin",
        "blkW=0x20\nblkH=-5\nbgm=tune.ogg\nbgmRhythm=r.ogg\nbgmLoopPoint=99\nbgmVolume=3\nbgmReadyGo=1\n"
        "shiftScale=1\nbaseX=300\nnextPos=2\nwndW=1024\npfcolor=#00ff00\nqvconnSega=c.bmp\n");
  QVSkin_readFile036(&view, "second.skin");
  // Decimal reading stops at the "x", and a width of 0 is not accepted, so the first file's 20
  // stays.
  EXPECT_EQ(skin.blkW, 20) << "0x20 is read in decimal, as 0: a width refused";
  EXPECT_EQ(skin.blkH, 18) << "a negative height is ignored";
  EXPECT_EQ(skin.transparentPF, 1);
  EXPECT_EQ(bgColor, first) << "a colour the file does not name stays";
  EXPECT_EQ(pfColor, makecol(0, 255, 0));
  EXPECT_STREQ(bgmFile.data(), "tune.ogg");
  EXPECT_STREQ(connSegaFile.data(), "c.bmp");
  // Set by the first file and absent from the second, so it must survive.
  EXPECT_STREQ(backgroundFile.data(), "one.jpg");
  EXPECT_EQ(bgmRhythmFile, rhythm);
  EXPECT_EQ(bgmLoopPoint, loop);
  EXPECT_EQ(bgmVolume, volume);
  EXPECT_EQ(bgmReadyGo, readyGo);
  EXPECT_EQ(wndW, width);
  // The file asks for 1, 300 and 2, so a zero sum means that none of the three was taken.
  EXPECT_EQ(skin.shiftScale + skin.baseX + skin.nextPos, 0);

  // A file that cannot be found leaves the earlier settings in place.
  QVSkin_readFile036(&view, "missing.skin");
  EXPECT_EQ(bgColor, first);
  EXPECT_STREQ(bgmFile.data(), "tune.ogg");
}

// The skin names a rhythm file that does not exist and a loop point of 1000. Loading must still
// succeed under both a rhythm and another curve, with the one piece in "intro.ogg" repeating from
// sample 0.
TEST_F(Screens036, TheLoaderTakesTheOneMusicFileWithoutALoopStart) {
  QVSkin_start036(&view);
  skin.music = QVMusic_create();
  std::filesystem::copy_file(QV_GAME_DIR_PATH "/bgm-rhythm.ogg", "intro.ogg");
  BITMAP* image = create_bitmap(8 * 24, 6 * 24);
  clear_to_color(image, rgb(10, 20, 30));
  save_bitmap("b.bmp", image, nullptr);
  destroy_bitmap(image);
  write("s.skin", "bgm=intro.ogg\nbgmRhythm=none.ogg\nbgmLoopPoint=1000\nqvblocksSRS=b.bmp\nqvblocksSega=b.bmp\n");
  bgmLoopPoint = 1000;  // as an earlier release's skin might leave it
  for (uint8_t curve : {QV_CURVE_RHYTHM_20G, QV_CURVE_EXPONENTIAL}) {
    game.speedCurve = curve;
    // Cleared before each load so that the count of one message below belongs to this pass alone.
    messages.messages.clear();
    ASSERT_EQ(QVSkin_load036(&view, "s.skin"), 1) << int{curve};
    // Stops the test before the next line would follow a null pointer.
    ASSERT_NE(skin.music->ogg, nullptr) << int{curve};
    EXPECT_EQ(skin.music->ogg->loopStart, 0u) << "the piece repeats from its very first sample";
    // The plain background, with the message, as no image is named.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].rfind("Background image \"qvbg.jpg\" not found.", 0), 0u);
    ASSERT_NE(display.backBuffer, nullptr);
    // The back buffer measures 12 by 20 cells, here 288 by 480 pixels.
    EXPECT_EQ(display.backBuffer->w, 12 * 24);
    EXPECT_EQ(display.backBuffer->h, 20 * 24);
  }
  // A reload at another cell size leaves one back buffer, of that size.
  write("s.skin", "blkW=16\nblkH=16\n");
  ASSERT_EQ(QVSkin_load036(&view, "s.skin"), 1);
  // The width must follow the new cell size: 12 cells of 16 pixels make 192.
  EXPECT_EQ(display.backBuffer->w, 12 * 16);
}

// Starts from the default skin and hands this release's loader to a check shared through the base
// fixture.
TEST_F(Screens036, SegaBlocksFollowTheSevenRotationSystems) {
  QVSkin_start036(&view);
  expectSegaBlocksFollowTheRotationSystems(QVSkin_load036);
}

}  // namespace
