// Loading a skin's assets on the library's real screen, in a window of a
// private X server.
#include <allegro.h>
#include <gtest/gtest.h>
#include <jpgalleg.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "core/game.h"
#include "files/files.h"
#include "files/message.h"
#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "frontend/media/image.h"
#include "frontend/media/music.h"
#include "frontend/media/ogg_stream.h"
#include "frontend/media/skin.h"
#include "frontend/media/test_images.h"
#include "frontend/media/test_music.h"
#include "frontend/test_allegro.h"
#include "runner/view.h"

namespace {

// Loads whole skins and single images on a real 800 x 600 window, which the suite opens once and
// all its tests share. Each test gets its own game, skin, display and view, wired together, with a
// temporary folder for its files and a capture of the messages shown. A test paints small images
// into the folder, writes a skin text beside them and calls the loader, then checks the returned
// value, the pixels and the messages. Flat colours make the pixels tell which file was taken.
struct SkinLoad : testing::Test {
  static inline QVTestXvfb* xvfb = nullptr;
  static inline bool ready = false;

  // The order matters: the X server has to run before the library starts, and the colour depth has
  // to be chosen before the mode is set, since the screen and later bitmaps take it. The JPEG
  // add-on registers its extension last, so that saving and loading by name know it.
  static void SetUpTestSuite() {
    xvfb = new QVTestXvfb;
    // Leaves ready false, so the assertion in SetUp fails every test with the library's error
    // instead of letting it draw without a screen.
    if (!xvfb->ok() || allegro_init() != 0) return;
    set_color_depth(32);
    ready = set_gfx_mode(GFX_AUTODETECT_WINDOWED, 800, 600, 0, 0) == 0;
    jpgalleg_init();
  }
  static void TearDownTestSuite() {
    // The library closes its window while the X server is still there to answer.
    allegro_exit();
    delete xvfb;
  }

  QVGame game{};
  QVSkin skin{};
  QVDisplay display{};
  QVPlayerView view{};
  QVTempFolder folder;
  QVMessageCapture messages;

  // The rotation system and speed curve set here select the plain block images and the ordinary
  // music; tests that want the others change them before loading.
  void SetUp() override {
    ASSERT_TRUE(ready) << "no window: " << allegro_error;
    view.game = &game;
    view.display = &display;
    display.skin = &skin;
    skin.music = QVMusic_create();
    game.rotationSystem = QV_ROTS_SRS;
    game.speedCurve = QV_CURVE_EXPONENTIAL;
  }
  // Frees what the last load left behind. A test must not destroy these four bitmaps itself, or
  // they would be freed twice; a pointer may be null after a failed load or a skin without
  // connected blocks.
  void TearDown() override {
    for (BITMAP* b : {skin.background, skin.blocks, skin.connectedSheet, display.backBuffer}) {
      if (b) destroy_bitmap(b);
    }
    QVMusic_destroy(skin.music);
  }

  // A flat image of one colour, or of two halves, saved in the kind its
  // extension names.
  static void imageIn(const QVTempFolder& where, const std::string& name, int w, int h, int left, int right) {
    BITMAP* b = create_bitmap(w, h);
    // The corners of a filled rectangle are inclusive, hence the -1: with w = 400 the left half is
    // columns 0 to 199 and the right half 200 to 399.
    rectfill(b, 0, 0, w / 2 - 1, h - 1, left);
    rectfill(b, w / 2, 0, w - 1, h - 1, right);
    save_bitmap(where.file(name).c_str(), b, nullptr);
    destroy_bitmap(b);
  }
  void image(const std::string& name, int w, int h, int left, int right) { imageIn(folder, name, w, h, left, right); }
  std::string skinFile(const std::string& text) { return folder.write("test.skin", text); }
  // Packs a colour in the current depth, so the result compares directly with getpixel, but only
  // once the suite has set that depth.
  static int rgb(int r, int g, int b) { return makecol(r, g, b); }
};

TEST_F(SkinLoad, EveryAssetInPlace) {
  image("qvblocks.bmp", 8 * 24, 6 * 24, rgb(10, 20, 30), rgb(10, 20, 30));
  image("back.bmp", 400, 300, rgb(255, 0, 0), rgb(0, 0, 255));
  // The skin names just its background; the blocks image is found under its default name in the
  // skin file's folder.
  ASSERT_EQ(QVSkin_load(&view, skinFile("qvbg=back.bmp\n").c_str()), 1);
  EXPECT_TRUE(messages.messages.empty());
  ASSERT_NE(display.backBuffer, nullptr);
  // The back buffer is 12 by 20 cells, here 288 by 480 pixels at the default cell of 24.
  EXPECT_EQ(display.backBuffer->w, 12 * 24);
  EXPECT_EQ(display.backBuffer->h, 20 * 24);
  // Stretched to the screen.
  ASSERT_NE(skin.background, nullptr);
  EXPECT_EQ(skin.background->w, 800);
  EXPECT_EQ(skin.background->h, 600);
  // Doubling the 400 pixel image moves the seam between its halves from column 200 to 400; the
  // samples stand ten pixels to either side, clear of any rounding at the seam.
  EXPECT_EQ(getpixel(skin.background, 390, 300), rgb(255, 0, 0));
  EXPECT_EQ(getpixel(skin.background, 410, 300), rgb(0, 0, 255));
  EXPECT_EQ(getpixel(skin.background, 799, 599), rgb(0, 0, 255));
  EXPECT_EQ(skin.connectedSheet, nullptr) << "no connected-blocks image: plain blocks";
  // The loading bar runs the whole width: blue over orange.
  for (int x : {0, 400, 799}) {
    EXPECT_EQ(getpixel(screen, x, 592), rgb(0, 0, 255)) << x;
    EXPECT_EQ(getpixel(screen, x, 599), rgb(255, 128, 0)) << x;
  }
}

TEST_F(SkinLoad, AMissingBackgroundIsAPlainOneWithAMessage) {
  image("qvblocks.bmp", 8 * 24, 4 * 24, rgb(1, 2, 3), rgb(1, 2, 3));
  // No file of that name is written, so the load has to succeed on the fallback, filled with the
  // skin's own bgcolor.
  ASSERT_EQ(QVSkin_load(&view, skinFile("qvbg=none.jpg\nbgcolor=#204060\n").c_str()), 1);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0], "Background image \"none.jpg\" not found.\nUsing plain background instead.\n");
  EXPECT_EQ(getpixel(skin.background, 0, 0), rgb(0x20, 0x40, 0x60));
  EXPECT_EQ(getpixel(skin.background, 799, 599), rgb(0x20, 0x40, 0x60));
}

// A hostile background (the TGA whose colour map overflowed the library's
// palette, an IFF picture's, a BMP that took seconds) is refused with its
// reason and the skin goes on with the plain one.
TEST_F(SkinLoad, AHostileBackgroundIsRefusedForThePlainOne) {
  struct Case {
    const char* name;
    std::string bytes;
    // A fragment of the refusal text, enough to prove that the image was turned away for the
    // intended reason and not for another defect.
    const char* reason;
  };
  // The library's palette has 256 entries of three colours. The TGA claims 600 entries, the IFF
  // colour map 800 bytes where 768 would fill the palette, and the BMP puts its pixels at
  // 0x7FFFFFF0, which is 2147483632.
  const Case cases[] = {
      {"evil.tga", QVTestImage_tga({1, 1, 0, 600, 24, 1, 1, 8}, std::string(3 * 600, 'A') + '\0'), "600 entries"},
      {"evil.lbm", QVTestImage_lbm("ILBM", 1, 1, 1, 0, QVTestImage_chunk("CMAP", "", 800)), "800 bytes"},
      {"evil.bmp", QVTestImage_bmp(1, 1, 24, 0, 0, 0x7FFFFFF0, std::string(4, '\0')), "offset 2147483632"},
  };
  image("qvblocks.bmp", 8 * 24, 4 * 24, rgb(1, 2, 3), rgb(1, 2, 3));
  for (const Case& c : cases) {
    messages.messages.clear();
    const std::string path = folder.write(c.name, c.bytes);
    ASSERT_EQ(QVSkin_load(&view, skinFile(std::string("qvbg=") + c.name + "\nbgcolor=#204060\n").c_str()), 1);
    // Two messages in a fixed order: the image reader's refusal with the full path, then the skin
    // loader's fallback with the name as the skin wrote it.
    ASSERT_EQ(messages.messages.size(), 2u) << c.name;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(messages.messages[0].rfind("Image " + path + " refused: ", 0), 0u) << messages.messages[0];
    EXPECT_NE(messages.messages[0].find(c.reason), std::string::npos) << messages.messages[0];
    EXPECT_EQ(messages.messages[1],
              std::string("Background image \"") + c.name + "\" not found.\nUsing plain background instead.\n");
    EXPECT_EQ(getpixel(skin.background, 400, 300), rgb(0x20, 0x40, 0x60)) << c.name;
  }
}

TEST_F(SkinLoad, AMissingBlocksImageFailsNamingTheImageLookedFor) {
  struct Case {
    uint8_t rotationSystem;
    const char* message;
  };
  // One pair of systems looks for the plain image and the other for the Sega one, so the message
  // must name the file chosen by the rotation system, not a fixed one.
  const Case cases[] = {{QV_ROTS_SRS, "Blocks image \"qvblocks.bmp\" not found.\n"},
                        {QV_ROTS_SEGA, "Blocks image \"qvblocks-sega.bmp\" not found.\n"},
                        {QV_ROTS_OST_M4, "Blocks image \"qvblocks.bmp\" not found.\n"},
                        {QV_ROTS_GAME_BOY, "Blocks image \"qvblocks-sega.bmp\" not found.\n"}};
  // The background has to exist, or its own fallback message would come first and break the count
  // of one.
  image("back.bmp", 800, 600, 0, 0);
  for (const Case& c : cases) {
    game.rotationSystem = c.rotationSystem;
    messages.messages.clear();
    // A strip drawn over before the load: the bar starts from a cleared one.
    rectfill(screen, 0, 592, 799, 599, rgb(255, 255, 255));
    EXPECT_EQ(QVSkin_load(&view, skinFile("qvbg=back.bmp\n").c_str()), 0);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], c.message);
    // Black at column 700 proves two things: the white strip was cleared, and the bar had not come
    // that far when the load failed.
    EXPECT_EQ(getpixel(screen, 700, 595), 0) << "the bar stopped at the blocks image";
  }
}

TEST_F(SkinLoad, AlternativeBlockSystemsTakeTheSegaImages) {
  image("back.bmp", 800, 600, 0, 0);
  // Four grey levels tell the files apart: 1 and 2 for the plain and Sega blocks, 3 and 4 for
  // their connected versions.
  image("qvblocks.bmp", 8 * 24, 4 * 24, rgb(1, 1, 1), rgb(1, 1, 1));
  image("qvblocks-sega.bmp", 8 * 24, 4 * 24, rgb(2, 2, 2), rgb(2, 2, 2));
  image("qvconn.bmp", 8 * 24, 8 * 24, rgb(3, 3, 3), rgb(3, 3, 3));
  image("qvconn-sega.bmp", 8 * 24, 8 * 24, rgb(4, 4, 4), rgb(4, 4, 4));
  // Runs through every system up to the count, so a newly added one is expected to take the Sega
  // images until it is listed in the condition below.
  for (uint8_t system = 0; system < QV_ROTS_COUNT; ++system) {
    game.rotationSystem = system;
    ASSERT_EQ(QVSkin_load(&view, skinFile("qvbg=back.bmp\n").c_str()), 1);
    const bool sega = system != QV_ROTS_SRS && system != QV_ROTS_OST_M4 && system != QV_ROTS_CLIMBING;
    EXPECT_EQ(getpixel(skin.blocks, 5, 5), sega ? rgb(2, 2, 2) : rgb(1, 1, 1)) << int{system};
    ASSERT_NE(skin.connectedSheet, nullptr);
    EXPECT_EQ(getpixel(skin.connectedSheet, 5, 5), sega ? rgb(4, 4, 4) : rgb(3, 3, 3)) << int{system};
  }
}

TEST_F(SkinLoad, RhythmTwentyGTakesItsOwnMusicWithoutALoopStart) {
  image("back.bmp", 800, 600, 0, 0);
  image("qvblocks.bmp", 8 * 24, 4 * 24, 0, 0);
  // The two tracks differ in length, so totalSamples tells which of them was loaded.
  folder.write("plain.ogg", QVTest_encodeOgg(3000));
  folder.write("beat.ogg", QVTest_encodeOgg(5000));
  const std::string path = skinFile("qvbg=back.bmp\nbgm=plain.ogg\nbgmRhythm=beat.ogg\nbgmLoopPoint=100\n");
  ASSERT_EQ(QVSkin_load(&view, path.c_str()), 1);
  ASSERT_NE(skin.music->ogg, nullptr);
  EXPECT_EQ(skin.music->ogg->totalSamples, 3000u);
  EXPECT_EQ(skin.music->ogg->loopStart, 100u);
  game.speedCurve = QV_CURVE_RHYTHM_20G;
  ASSERT_EQ(QVSkin_load(&view, path.c_str()), 1);
  ASSERT_NE(skin.music->ogg, nullptr);
  EXPECT_EQ(skin.music->ogg->totalSamples, 5000u);
  // The same file still says bgmLoopPoint=100; that start belongs to the ordinary track, and the
  // rhythm track loops from its beginning.
  EXPECT_EQ(skin.music->ogg->loopStart, 0u);
  // No music file: the object keeps what it held.
  ASSERT_EQ(QVSkin_load(&view, skinFile("qvbg=back.bmp\nbgmRhythm=gone.ogg\n").c_str()), 1);
  ASSERT_NE(skin.music->ogg, nullptr);
  EXPECT_EQ(skin.music->ogg->totalSamples, 5000u);
}

// Every kind the library loads by name loads the same from memory, in
// any case of its extension.
TEST_F(SkinLoad, EveryImageKindLoadsAsTheLibraryLoadsItByName) {
  for (const char* name : {"art.bmp", "art.pcx", "art.tga", "art.jpg", "ART.BMP", "Art.Tga"}) {
    imageIn(folder, name, 40, 30, rgb(200, 30, 10), rgb(10, 60, 220));
    // The library's own loader is the yardstick rather than the painted colours, because JPEG is
    // lossy and does not give them back exactly.
    BITMAP* byName = load_bitmap(folder.file(name).c_str(), nullptr);
    BITMAP* fromMemory = QVImage_load(folder.file(name).c_str());
    ASSERT_NE(byName, nullptr) << name;
    ASSERT_NE(fromMemory, nullptr) << name;
    EXPECT_EQ(fromMemory->w, 40) << name;
    EXPECT_EQ(fromMemory->h, 30) << name;
    EXPECT_EQ(bitmap_color_depth(fromMemory), bitmap_color_depth(byName)) << name;
    // Counts the differing pixels, so that a bad decode reports one number instead of up to 1200
    // failures.
    int differing = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) differing += getpixel(fromMemory, x, y) != getpixel(byName, x, y);
    }
    EXPECT_EQ(differing, 0) << name;
    destroy_bitmap(byName);
    destroy_bitmap(fromMemory);
  }
  // Not an image of its kind, or of no kind the library knows: refused
  // with a reason that names the file. No file: no reason of its own.
  QVMessageCapture capture;
  // The first five have a known extension with the wrong contents; the PNG stands for a kind the
  // library does not know.
  for (const char* name : {"text.bmp", "text.jpg", "text.pcx", "text.tga", "text.lbm", "text.png"}) {
    capture.messages.clear();
    const std::string path = folder.write(name, "not an image\n");
    EXPECT_EQ(QVImage_load(path.c_str()), nullptr) << name;
    ASSERT_EQ(capture.messages.size(), 1u) << name;
    EXPECT_EQ(capture.messages[0].rfind("Image " + path + " refused: ", 0), 0u) << capture.messages[0];
  }
  capture.messages.clear();
  // A missing file and a null path both give null in silence, which leaves the wording to the
  // caller.
  EXPECT_EQ(QVImage_load(folder.file("missing.bmp").c_str()), nullptr);
  EXPECT_EQ(QVImage_load(nullptr), nullptr);
  EXPECT_TRUE(capture.messages.empty());
}

// A header that claims a size far past any image (in a file of a few
// bytes) would overflow the library's bitmap sizing: it is refused before
// the decoder sees it. A well-formed image of each kind, patched only in
// its size fields, is the case; the same file unpatched still loads.
TEST_F(SkinLoad, AnImageHeaderClaimingAHugeSizeIsRefusedBeforeDecoding) {
  // Writes a 16-bit number at a byte offset in either byte order: 40000 is 0x9C40, stored as 40 9C
  // when little-endian and 9C 40 when big-endian.
  auto put16 = [](std::string* b, size_t at, int v, bool big) {
    (*b)[at + (big ? 1 : 0)] = static_cast<char>(v & 0xFF);
    (*b)[at + (big ? 0 : 1)] = static_cast<char>(v >> 8);
  };
  // Little-endian as well; the cast to unsigned comes before the shift, so a negative value would
  // be split by its bits.
  auto put32 = [](std::string* b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  };
  struct Case {
    const char* name;
    std::function<void(std::string*, int, int)> resize;
  };
  // Each entry writes where its format keeps the size. BMP has 32-bit fields, TGA 16-bit ones, and
  // PCX stores the last column and row rather than a count, hence w - 1 and h - 1.
  const Case cases[] = {
      {"bmp", [&](std::string* b, int w, int h) { put32(b, 18, w), put32(b, 22, h); }},
      {"tga", [&](std::string* b, int w, int h) { put16(b, 12, w, false), put16(b, 14, h, false); }},
      {"pcx", [&](std::string* b, int w, int h) { put16(b, 8, w - 1, false), put16(b, 10, h - 1, false); }},
      {"jpg",
       [&](std::string* b, int w, int h) {
         // FF C0 marks a baseline frame. Two bytes of marker, two of length and one of precision
         // come first, so the height lies at +5 and the width at +7, both big-endian.
         const size_t frame = b->find("\xFF\xC0");
         ASSERT_NE(frame, std::string::npos);
         put16(b, frame + 5, h, true);
         put16(b, frame + 7, w, true);
       }},
  };
  QVWatchdog watchdog(60);
  QVMessageCapture capture;
  for (const Case& c : cases) {
    const std::string name = std::string("art.") + c.name;
    imageIn(folder, name, 40, 30, rgb(200, 30, 10), rgb(10, 60, 220));
    const std::string good = QVTempFolder::read(folder.file(name));
    // The first pair writes back the true size and must load, which shows that the patching itself
    // does no damage. The last pair has a modest width, so a great height has to be enough for a
    // refusal.
    for (auto [w, h] : {std::pair{40, 30}, std::pair{40000, 40000}, std::pair{65535, 65535}, std::pair{2000, 60000}}) {
      std::string bytes = good;
      c.resize(&bytes, w, h);
      capture.messages.clear();
      BITMAP* image = QVImage_load(folder.write(name, bytes).c_str());
      const bool small = w == 40 && h == 30;
      EXPECT_EQ(image != nullptr, small) << name << " " << w << "x" << h;
      if (image) destroy_bitmap(image);
      const std::string size = "size of " + std::to_string(w) + " x " + std::to_string(h);
      ASSERT_EQ(capture.messages.size(), small ? 0u : 1u) << name << " " << w << "x" << h;
      if (!small) EXPECT_NE(capture.messages[0].find(size), std::string::npos) << capture.messages[0];
    }
  }
  // An IFF picture's bitmap header is read the same way.
  std::string lbm = std::string("FORM") + std::string(4, '\0') + "ILBM" + "BMHD" + std::string("\0\0\0\x14", 4) +
                    std::string(20, '\0') + "BODY" + std::string("\0\0\0\x10", 4) + std::string(16, '\0');
  // FORM, its size, ILBM, BMHD and that chunk's size take 4 bytes each, so the bitmap header
  // starts at byte 20: width at 20, height at 22, planes at 28.
  put16(&lbm, 20, 65535, true);
  put16(&lbm, 22, 65535, true);
  lbm[28] = 8;  // planes
  capture.messages.clear();
  EXPECT_EQ(QVImage_load(folder.write("art.lbm", lbm).c_str()), nullptr);
  ASSERT_EQ(capture.messages.size(), 1u);
  EXPECT_NE(capture.messages[0].find("size of 65535 x 65535"), std::string::npos) << capture.messages[0];
}

// A cell size so large that the back buffer or the tile sheet cannot be
// sized is a back buffer or sheet that cannot be made.
TEST_F(SkinLoad, ACellSizeTooLargeForABitmapIsRefused) {
  image("qvblocks.bmp", 8 * 24, 6 * 24, rgb(10, 20, 30), rgb(10, 20, 30));
  image("qvconn.bmp", 8 * 24, 8 * 24, rgb(10, 20, 30), rgb(10, 20, 30));
  image("back.bmp", 800, 600, rgb(1, 2, 3), rgb(1, 2, 3));
  QVWatchdog watchdog(60);
  // Cells of 3000 ask for a back buffer of 36000 by 60000, over 8 billion bytes at 32 bits a
  // pixel, far past what a signed 32-bit size can hold.
  EXPECT_EQ(QVSkin_load(&view, skinFile("qvbg=back.bmp\nblkW=3000\nblkH=3000\n").c_str()), 0);
  EXPECT_EQ(display.backBuffer, nullptr);
  EXPECT_EQ(messages.messages, std::vector<std::string>{"Could not create back buffer.\n"});
  // Called directly, because the load above already gives up for want of a back buffer. The sheet
  // would be 16 cells each way, 48000 pixels square.
  EXPECT_EQ(QVSkin_buildConnectedSheet(folder.file("qvconn.bmp").c_str(), 3000, 3000), nullptr);
  // The largest cells of a real skin still load.
  messages.messages.clear();
  // At 96 the back buffer is 1152 by 1920 and the sheet 1536 square, so the limit must stay above
  // these.
  EXPECT_EQ(QVSkin_load(&view, skinFile("qvbg=back.bmp\nblkW=96\nblkH=96\n").c_str()), 1);
  ASSERT_NE(display.backBuffer, nullptr);
  EXPECT_EQ(display.backBuffer->w, 12 * 96);
}

// What a skin names as an image may be anything: each is refused at once
// with the safe reader's message, then the skin goes on as without the
// image (a plain background; no skin without blocks; plain blocks without
// the connected ones).
TEST_F(SkinLoad, WhatIsNotAnImageIsRefusedWithoutWaitingAndFallsBack) {
  struct Target {
    const char* name;
    // The value the load must return: 0 for the blocks image alone, 1 where the skin can go on.
    int result;
    const char* fallbackMessage;  // after the refusal, or NULL
  };
  const Target targets[] = {
      {"back.bmp", 1, "Background image \"back.bmp\" not found.\nUsing plain background instead.\n"},
      {"back.jpg", 1, "Background image \"back.jpg\" not found.\nUsing plain background instead.\n"},
      {"back.lbm", 1, "Background image \"back.lbm\" not found.\nUsing plain background instead.\n"},
      {"qvblocks.bmp", 0, "Blocks image \"qvblocks.bmp\" not found.\n"},
      {"qvconn.bmp", 1, nullptr},
  };
  QVWatchdog watchdog(60);
  for (const Target& target : targets) {
    const std::string name = target.name;
    for (const QVHostileCase& c : QV_HOSTILE_CASES) {
      // A new folder for each case, so that nothing one case puts at the path is still there for
      // the next.
      QVTempFolder place;
      for (const char* good : {"qvblocks.bmp", "qvconn.bmp"}) {
        // Leaves out the image under test, whose path has to be free for the hostile thing made
        // below.
        if (name != good) imageIn(place, good, 8 * 24, 8 * 24, rgb(1, 2, 3), rgb(1, 2, 3));
      }
      imageIn(place, "good.bmp", 400, 300, rgb(9, 9, 9), rgb(9, 9, 9));
      const std::string path = place.file(name);
      ASSERT_TRUE(QVHostile_make(c.kind, path, QVTempFolder::read(place.file("good.bmp")), QV_IMAGE_SIZE_MAX))
          << name << ", " << c.what;
      // When the target is not a background, the skin names a good one, so that the single refusal
      // can come only from the target.
      const std::string background = name.rfind("back.", 0) == 0 ? name : "good.bmp";
      const std::string skinPath = place.write("test.skin", "qvbg=" + background + "\nbgcolor=#204060\n");
      messages.messages.clear();
      EXPECT_EQ(QVSkin_load(&view, skinPath.c_str()), target.result) << name << ", " << c.what;
      std::vector<std::string> expected = {QVHostile_message(c.kind, path, QV_IMAGE_SIZE_MAX)};
      if (target.fallbackMessage) expected.push_back(target.fallbackMessage);
      // Comparing the whole list checks the order and also that nothing else was said.
      EXPECT_EQ(messages.messages, expected) << name << ", " << c.what;
      if (target.result == 0) continue;
      ASSERT_NE(skin.background, nullptr);
      // The plain colour shows that the target was the background; otherwise the good image's grey
      // must have come through untouched.
      EXPECT_EQ(getpixel(skin.background, 5, 5), name == background ? rgb(0x20, 0x40, 0x60) : rgb(9, 9, 9))
          << name << ", " << c.what;
      EXPECT_EQ(skin.connectedSheet != nullptr, name != "qvconn.bmp") << name << ", " << c.what;
    }
  }
}

// Each quarter (half a cell each way) of the connected-blocks image has a
// colour of its own, so a tile's pixels tell where each quarter came from.
TEST_F(SkinLoad, TheConnectedSheetJoinsQuartersByMask) {
  constexpr int W = 24, H = 24, hw = W / 2, hh = H / 2;
  // Red carries the colour index, green the column and blue the row of the quarter, so all 256
  // quarters differ and one pixel identifies its source.
  auto quarterColor = [](int c, int qx, int qy) { return makecol(c * 16, qx * 60 + 10, qy * 60 + 10); };
  BITMAP* art = create_bitmap(8 * W, 8 * H);
  for (int c = 0; c < 16; ++c) {
    for (int qy = 0; qy < 4; ++qy) {
      for (int qx = 0; qx < 4; ++qx) {
        // Each of the 16 colours has a block of 2 by 2 cells, four blocks to a row. Colour 5 is in
        // column 1 of row 1, so its quarters start at 48 + 12 * qx and 48 + 12 * qy.
        const int x = 2 * W * (c % 4) + qx * hw, y = 2 * H * (c / 4) + qy * hh;
        rectfill(art, x, y, x + hw - 1, y + hh - 1, quarterColor(c, qx, qy));
      }
    }
  }
  save_bitmap(folder.file("conn.bmp").c_str(), art, nullptr);
  destroy_bitmap(art);
  BITMAP* sheet = QVSkin_buildConnectedSheet(folder.file("conn.bmp").c_str(), W, H);
  ASSERT_NE(sheet, nullptr);
  // The sheet has one column for each of the 16 connection masks and one row for each colour, 384
  // pixels square here.
  EXPECT_EQ(sheet->w, 16 * W);
  EXPECT_EQ(sheet->h, 16 * H);
  for (int c : {0, 5, 15}) {
    for (int m = 0; m < 16; ++m) {
      // Quarters 0 and 3 are a block's outer edges, 1 and 2 its inner ones. A tile joined only on
      // its left takes columns 2 and 3 and rows 0 and 3: open to the left, edged on the other
      // sides. With no connection it takes the four outer corners.
      const int left = (m & QV_CONNECT_LEFT) ? 2 : 0, right = (m & QV_CONNECT_RIGHT) ? 1 : 3;
      const int top = (m & QV_CONNECT_UP) ? 2 : 0, bottom = (m & QV_CONNECT_DOWN) ? 1 : 3;
      const int x = m * W, y = c * H;
      // Samples two pixels inside each quarter of the tile, in the order top left, top right,
      // bottom left, bottom right.
      EXPECT_EQ(getpixel(sheet, x + 2, y + 2), quarterColor(c, left, top)) << "colour " << c << " mask " << m;
      EXPECT_EQ(getpixel(sheet, x + hw + 2, y + 2), quarterColor(c, right, top)) << "colour " << c << " mask " << m;
      EXPECT_EQ(getpixel(sheet, x + 2, y + hh + 2), quarterColor(c, left, bottom)) << "colour " << c << " mask " << m;
      EXPECT_EQ(getpixel(sheet, x + hw + 2, y + hh + 2), quarterColor(c, right, bottom))
          << "colour " << c << " mask " << m;
    }
  }
  destroy_bitmap(sheet);
  EXPECT_EQ(QVSkin_buildConnectedSheet(folder.file("none.bmp").c_str(), W, H), nullptr);
}

// The game's own skin as built, and the same skin with one of its assets
// missing: fatal for the blocks image only.
TEST_F(SkinLoad, TheShippedSkinAndEachAssetMissing) {
  struct Case {
    // The file left out of the copy; the empty string matches no file name, so that case copies
    // everything.
    const char* missing;
    int result;
    const char* message;
    bool sheet;
    bool music;
  };
  const Case cases[] = {
      {"", 1, nullptr, true, true},
      {"qvbg.jpg", 1, "Background image \"qvbg.jpg\" not found.\nUsing plain background instead.\n", true, true},
      {"qvblocks.bmp", 0, "Blocks image \"qvblocks.bmp\" not found.\n", false, false},
      {"qvconn.bmp", 1, nullptr, false, true},
      {"bgm.s3m", 1, nullptr, true, false},
  };
  namespace fs = std::filesystem;
  for (const Case& c : cases) {
    QVTempFolder installed;
    for (const auto& entry : fs::directory_iterator(QV_GAME_DIR_PATH)) {
      if (entry.is_regular_file() && entry.path().filename() != c.missing) {
        fs::copy_file(entry.path(), fs::path(installed.path) / entry.path().filename());
      }
    }
    messages.messages.clear();
    // A load that finds no music keeps the module already held, so without this the case lacking
    // bgm.s3m would still see the one from the case before.
    QVMusic_unload(skin.music);
    EXPECT_EQ(QVSkin_load(&view, installed.file("default.skin").c_str()), c.result) << "without " << c.missing;
    if (c.message) {
      ASSERT_EQ(messages.messages.size(), 1u) << "without " << c.missing;
      EXPECT_EQ(messages.messages[0], c.message);
    } else {
      // The first message is read only if the expectation fails, which means there is one to read.
      EXPECT_TRUE(messages.messages.empty()) << "without " << c.missing << ": " << messages.messages[0];
    }
    if (c.result == 0) continue;
    EXPECT_EQ(skin.connectedSheet != nullptr, c.sheet) << "without " << c.missing;
    EXPECT_EQ(skin.music->module != nullptr, c.music) << "without " << c.missing;
    EXPECT_EQ(skin.background->w, 800);
  }
}

}  // namespace
