// The images a skin names: each field a library loader trusts is checked
// before it sees the bytes, with the smallest file that shows each fault;
// real images of every kind still load.
#include "frontend/media/image.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <jpgalleg.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/message.h"
#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "frontend/media/test_images.h"

namespace {

// Allegro is set up once for the suite, without a system driver, as memory bitmaps need no
// display. googletest builds a new fixture for each test, so each has its own folder and message
// capture.
struct Image : testing::Test {
  static void SetUpTestSuite() {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    // Registers the JPEG format with Allegro's bitmap functions; save_bitmap relies on it below
    // for the "jpg" extension.
    jpgalleg_init();
  }

  QVTempFolder folder;
  QVMessageCapture messages;
};

// `reason` is only a part of the expected message, enough to tell which check refused the file.
struct HostileCase {
  const char* name;
  std::string bytes;
  const char* reason;
};

// Builds strings by length, because one made from a plain literal would end at its first zero
// byte.
std::string repeated(size_t n, char c) { return std::string(n, c); }

std::vector<HostileCase> hostileCases() {
  // One 24-bit pixel, padded to the 4 bytes a BMP row is rounded up to.
  const std::string pixel(4, '\0');
  QVTestJpeg twoCodesOfOneBit;
  // Two codes of 1 bit would be 0 and 1, and the second is all ones; the table check allows only
  // one.
  twoCodesOfOneBit.dcCodesOfOneBit = 2;
  QVTestJpeg componentTwo;
  componentTwo.componentId = 2;
  QVTestJpeg fourByOne;
  // The high four bits are the horizontal factor and the low four the vertical: 4 x 1, where the
  // check takes 1 or 2.
  fourByOne.sampling = 0x41;
  QVTestJpeg undefinedTable;
  // Names DC table 1 and AC table 1.
  undefinedTable.scanTables = 0x11;
  QVTestJpeg twoFrames;
  twoFrames.secondFrame = true;
  QVTestJpeg scanOfComponentTwo;
  scanOfComponentTwo.scanId = 2;
  QVTestJpeg twelveBits;
  twelveBits.precision = 12;
  QVTestJpeg runPastTheBlock;
  // Both flags are needed, since the check decodes scan data only for progressive pictures.
  runPastTheBlock.progressive = runPastTheBlock.runPastTheBlock = true;
  // The same sampling is tried in both kinds of frame.
  QVTestJpeg progressiveFourByOne = fourByOne;
  progressiveFourByOne.progressive = true;
  const std::string twoColours = QVTestImage_chunk("CMAP", repeated(6, '\0'));
  // Most files break one rule by a small margin. In run.bmp a run of 5 pixels meets a row of 2,
  // and in cross.tga 0x82 is a run of 3 in a row of 2. In colours.bmp 3 colours are claimed for
  // 1-bit pixels, which can have 2, and in inside.bmp offset 20 points into the headers, which
  // take 54 bytes. Strings with zero bytes inside are given their length.
  return {
      // BMP
      {"offset.bmp", QVTestImage_bmp(1, 1, 24, 0, 0, 0x7FFFFFF0, pixel), "pixel data offset 2147483632 lies outside"},
      {"inside.bmp", QVTestImage_bmp(1, 1, 24, 0, 0, 20, pixel), "pixel data offset 20 lies outside"},
      {"colours.bmp", QVTestImage_bmp(1, 1, 1, 0, 3, 66, repeated(12, '\0') + pixel), "uses 3 colours, past the 2"},
      {"palette.bmp", QVTestImage_bmp(1, 1, 8, 0, 200, 58, repeated(4, '\0') + pixel), "200 colours do not fit"},
      {"kind.bmp", QVTestImage_bmp(1, 1, 24, 4, 0, 54, pixel), "compression kind 4"},
      {"depth.bmp", QVTestImage_bmp(1, 1, 7, 0, 0, 54, pixel), "7-bit pixels with compression kind 0"},
      {"rle4.bmp", QVTestImage_bmp(2, 1, 8, 2, 0, 54, std::string("\x00\x01", 2)), "8-bit pixels with compression kind 2"},
      {"masks.bmp", QVTestImage_bmp(1, 1, 16, 3, 0, 66, QVTestImage_le32(0xF00) + QVTestImage_le32(0xF0) +
                                                        QVTestImage_le32(0xF) + pixel), "bit masks"},
      {"short.bmp", QVTestImage_bmp(100, 100, 24, 0, 0, 54, ""), "pixel data runs past the end"},
      {"v4.bmp", "BM" + repeated(12, '\0') + QVTestImage_le32(108) + repeated(104, '\0'), "info header of 108 bytes"},
      {"run.bmp", QVTestImage_bmp(2, 1, 8, 1, 0, 54, std::string("\x05\x07\x00\x01", 4)), "RLE data writes outside"},
      {"delta.bmp", QVTestImage_bmp(2, 2, 8, 1, 0, 54, std::string("\x00\x02\x00\x05\x01\x07", 6)),
       "RLE data writes outside"},
      {"absolute.bmp", QVTestImage_bmp(2, 1, 8, 1, 0, 54, std::string("\x00\x05\x01\x02\x03\x04\x05\x00", 8)),
       "RLE data writes outside"},
      {"rle-end.bmp", QVTestImage_bmp(4, 4, 8, 1, 0, 54, "\x02\x07"), "RLE data runs past the end"},
      {"top-down.bmp", QVTestImage_bmp(2, -2, 8, 1, 0, 54, std::string("\x00\x01", 2)), "top down"},
      {"top-down-4.bmp", QVTestImage_bmp(5, -1, 4, 0, 2, 62, repeated(8, '\0') + pixel), "top down"},
      {"top-down-24.bmp", QVTestImage_bmp(1, -1, 24, 0, 0, 54, pixel), "top down"},
      {"huge.bmp", QVTestImage_bmp(40000, 40000, 24, 0, 0, 54, pixel), "40000 x 40000"},
      // TGA
      {"600.tga", QVTestImage_tga({1, 1, 0, 600, 24, 1, 1, 8}, repeated(3 * 600, 'A') + '\0'), "600 entries"},
      {"first.tga", QVTestImage_tga({1, 1, 200, 100, 24, 1, 1, 8}, repeated(300, 'A') + '\0'), "from entry 200 to 299"},
      {"entry.tga", QVTestImage_tga({1, 1, 0, 2, 15, 1, 1, 8}, repeated(4, 'A') + '\0'), "entries of 15 bits"},
      {"map-type.tga", QVTestImage_tga({2, 1, 0, 0, 0, 1, 1, 8}, "\0"), "colour-map type 2"},
      {"type.tga", QVTestImage_tga({0, 1, 0, 0, 0, 1, 1, 8}, "\0"), "image type 1 with 8-bit pixels"},
      {"cross.tga", QVTestImage_tga({0, 10, 0, 0, 0, 2, 2, 24}, "\x82" + repeated(3, 'A')), "crosses the end of a row"},
      {"rle-end.tga", QVTestImage_tga({0, 10, 0, 0, 0, 4, 4, 24}, "\x80" + repeated(3, 'A')), "RLE data runs past"},
      {"short.tga", QVTestImage_tga({0, 2, 0, 0, 0, 100, 100, 24}, ""), "pixel data runs past the end"},
      // PCX
      {"rows.pcx", QVTestImage_pcx(1, 8192, 3, 65535, 8, ""), "RLE data runs past the end"},
      {"narrow.pcx", QVTestImage_pcx(10, 1, 1, 4, 8, repeated(4, '\x01')), "rows of 4 bytes are shorter"},
      {"bits.pcx", QVTestImage_pcx(8, 1, 1, 2, 1, repeated(2, '\x01')), "1 bits a pixel in a plane"},
      {"planes.pcx", QVTestImage_pcx(1, 1, 4, 2, 8, repeated(8, '\x01')), "4 colour planes"},
      // LBM
      {"cmap.lbm", QVTestImage_lbm("ILBM", 1, 1, 1, 0, QVTestImage_chunk("CMAP", "", 800)), "colour map of 800 bytes"},
      {"chunk.lbm", QVTestImage_lbm("ILBM", 1, 1, 1, 0, QVTestImage_chunk("ANNO", "", 0x7FFFFFFF)),
       "ANNO chunk of 2147483647 bytes runs past"},
      {"packet.lbm", QVTestImage_lbm("ILBM", 16, 1, 1, 1, QVTestImage_chunk("BODY", "\x05" + repeated(6, '\0'))),
       "runs past the end of a row"},
      {"pad-bits.lbm", QVTestImage_lbm("ILBM", 8, 1, 1, 0, QVTestImage_chunk("BODY", "\xFF\xFF")),
       "set pixels past the end of a row"},
      {"odd.lbm", QVTestImage_lbm("PBM ", 3, 1, 8, 0, QVTestImage_chunk("BODY", repeated(4, '\0'))), "odd width 3"},
      {"bodies.lbm", QVTestImage_lbm("ILBM", 16, 1, 1, 0, QVTestImage_chunk("BODY", std::string(2, '\0')) +
                                                           QVTestImage_chunk("BODY", std::string(2, '\0')) + twoColours),
       "second BODY"},
      {"planes.lbm", QVTestImage_lbm("ILBM", 16, 1, 9, 0, twoColours), "9 bit planes"},
      {"body-end.lbm", QVTestImage_lbm("ILBM", 16, 16, 1, 0, QVTestImage_chunk("BODY", std::string(2, '\0'))), "BODY runs past"},
      // JPEG
      {"codes.jpg", QVTestImage_jpeg(twoCodesOfOneBit), "more codes of 1 bits than there are"},
      {"component.jpg", QVTestImage_jpeg(componentTwo), "not numbered 1 to 3"},
      {"sampling.jpg", QVTestImage_jpeg(fourByOne), "sampling of 4 x 1"},
      {"sampling-p.jpg", QVTestImage_jpeg(progressiveFourByOne), "sampling of 4 x 1"},
      {"table.jpg", QVTestImage_jpeg(undefinedTable), "Huffman table that no segment defines"},
      {"frames.jpg", QVTestImage_jpeg(twoFrames), "second frame header"},
      {"scan.jpg", QVTestImage_jpeg(scanOfComponentTwo), "names component 2"},
      {"precision.jpg", QVTestImage_jpeg(twelveBits), "8 bits"},
      {"run.jpg", QVTestImage_jpeg(runPastTheBlock), "runs past a block's 64 coefficients"},
      {"cut.jpg", QVTestImage_jpeg({}).substr(0, 40), "ends before the library has read its headers"},
      // No kind the game reads.
      {"art.png", "\x89PNG\r\n\x1a\n", "reads BMP, PCX, TGA, LBM and JPG images only"},
  };
}

// Each is refused before its loader sees it, with a reason that names the
// file; none takes long (the watchdog stops one that hangs).
TEST_F(Image, EveryFieldALoaderTrustsIsCheckedFirst) {
  // Declared outside the loop, so one time limit covers the whole table.
  QVWatchdog watchdog(60);
  for (const HostileCase& c : hostileCases()) {
    // Messages pile up in the capture; without this, the count of one below would fail from the
    // second case on.
    messages.messages.clear();
    const std::string path = folder.write(c.name, c.bytes);
    EXPECT_EQ(QVImage_load(path.c_str()), nullptr) << c.name;
    // An ASSERT, because the lines after it read messages[0]. The other checks let the loop go on
    // to the next case.
    ASSERT_EQ(messages.messages.size(), 1u) << c.name;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(messages.messages[0].rfind("Image " + path + " refused: ", 0), 0u) << messages.messages[0];
    EXPECT_NE(messages.messages[0].find(c.reason), std::string::npos) << c.name << ": " << messages.messages[0];
  }
}

// The tester's TGA as written by its one line of Python, whole.
TEST_F(Image, TheTgaWithSixHundredColourMapEntriesIsRefused) {
  // An 18-byte header: no identifier, a colour map, image type 1, a first entry of 0, 600 entries
  // of 0x18 = 24 bits, then a 1 x 1 picture of 8-bit pixels. The map's 600 * 3 bytes and one pixel
  // follow.
  std::string bytes = std::string("\0\1\1\0\0", 5) + QVTestImage_le16(600) + "\x18" + std::string(4, '\0') +
                      QVTestImage_le16(1) + QVTestImage_le16(1) + "\x08" + std::string(1, '\0') +
                      std::string(3 * 600, 'A') + std::string(1, '\0');
  // 18 + 1800 + 1. A literal cut at one of its zero bytes would show up here, before the loader is
  // tried.
  ASSERT_EQ(bytes.size(), 1819u);
  EXPECT_EQ(QVImage_load(folder.write("qvbg.tga", bytes).c_str()), nullptr);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_NE(messages.messages[0].find("600 entries, past the 256"), std::string::npos) << messages.messages[0];
}

// A file that must load, the size it must have and one pixel to compare, which shows that the data
// was decoded and not just the header.
struct GoodCase {
  const char* name;
  std::string bytes;
  int w, h;
  int x, y, colour;  // a pixel, 0xRRGGBB
};

// Unpacks the pixel by the bitmap's own depth, so results compare as 0xRRGGBB whatever channel
// order the bitmap uses.
int rgbOf(BITMAP* b, int x, int y) {
  const int depth = bitmap_color_depth(b);
  const int c = getpixel(b, x, y);
  return getr_depth(depth, c) << 16 | getg_depth(depth, c) << 8 | getb_depth(depth, c);
}

// Compares channel by channel, with `margin` itself allowed. As plain numbers 0x000100 and
// 0x0000FF differ by 1, yet their blue differs by 255.
bool near(int a, int b, int margin) {
  for (int shift : {0, 8, 16}) {
    if (std::abs((a >> shift & 0xFF) - (b >> shift & 0xFF)) > margin) return false;
  }
  return true;
}

std::vector<GoodCase> handMadeCases() {
  // Two colours in a map, one plane: the first 12 pixels of 20 set.
  const std::string cmap = QVTestImage_chunk("CMAP", std::string("\0\0\0\xFF\0\0", 6));
  // 20 pixels of one plane take 3 bytes, rounded up to an even 4. 0xFF 0xF0 sets pixels 0 to 11,
  // so the cases look at pixel 11, the last one set, and 12, the first one clear.
  const std::string row = std::string("\xFF\xF0\0\0", 4);
  const std::string packed = std::string("\x01\xFF\xF0\xFF\0", 5);  // two literal bytes, then 0 twice
  QVTestJpeg progressive;
  progressive.progressive = true;
  // The expected pixels follow from the bytes. In rle.bmp the first run, 3 pixels of colour 1, is
  // the bottom row because BMP rows go upwards, so (1, 1) is red. In rle.tga 0x82 repeats one
  // pixel 3 times, stored as blue 0x10, green 0x20, red 0xF0, which reads as 0xF02010.
  return {
      {"plain.lbm", QVTestImage_lbm("ILBM", 20, 2, 1, 0, cmap + QVTestImage_chunk("BODY", row + row)), 20, 2, 11, 1,
       0xFC0000},
      {"packed.lbm", QVTestImage_lbm("ILBM", 20, 2, 1, 1, cmap + QVTestImage_chunk("BODY", packed + packed)), 20, 2,
       12, 1, 0},
      {"chunky.lbm", QVTestImage_lbm("PBM ", 4, 1, 8, 0, cmap + QVTestImage_chunk("BODY", std::string("\0\1\1\0", 4))),
       4, 1, 1, 0, 0xFC0000},
      {"rle.bmp", QVTestImage_bmp(3, 2, 8, 1, 2, 62, std::string("\0\0\0\0\0\0\xFF\0\x03\x01\0\0\x02\0\x01\0\0\x01", 18)),
       3, 2, 1, 1, 0xFC0000},
      {"rle.tga", QVTestImage_tga({0, 10, 0, 0, 0, 3, 1, 24}, "\x82\x10\x20\xF0"), 3, 1, 2, 0, 0xF02010},
      {"baseline.jpg", QVTestImage_jpeg({}), 16, 16, 15, 15, 0x808080},
      {"progressive.jpg", QVTestImage_jpeg(progressive), 16, 16, 15, 15, 0x808080},
  };
}

// What a player's image editor writes, as ImageMagick writes it: left half
// red, right half blue.
std::vector<GoodCase> magickCases(const QVTempFolder& folder) {
  struct Form {
    const char* name;
    // Placed directly before the path, so it has to end in a space or in a format prefix such as
    // BMP3:.
    const char* options;
  };
  const Form forms[] = {
      {"bmp3.bmp", "BMP3:"},
      {"palette.bmp", "-type Palette BMP3:"},
      {"rle8.bmp", "-type Palette -compress RLE BMP3:"},
      {"truecolour.pcx", "-alpha off "},
      {"palette.pcx", "-type Palette "},
      {"raw.tga", "-compress None "},
      {"rle.tga", "-compress RLE "},
      {"mapped.tga", "-type Palette -compress None "},
      {"mapped-rle.tga", "-type Palette -compress RLE "},
      {"baseline.jpg", "-quality 95 "},
      {"progressive.jpg", "-quality 95 -interlace JPEG "},
      {"420.jpg", "-quality 95 -sampling-factor 2x2 "},
      {"422.jpg", "-quality 95 -sampling-factor 2x1 "},
      {"progressive-420.jpg", "-quality 95 -sampling-factor 2x2 -interlace JPEG "},
      {"grey.jpg", "-quality 95 -colorspace Gray "},
      {"grey-progressive.jpg", "-quality 95 -colorspace Gray -interlace JPEG "},
  };
  std::vector<GoodCase> cases;
  for (const Form& f : forms) {
    const std::string path = folder.file(std::string("magick-") + f.name);
    // 37 x 21 is a multiple of neither 8 nor 16, so the JPEG forms end in partly filled blocks.
    // The blue rectangle covers columns 19 to 36.
    const std::string command =
        "convert -size 37x21 xc:red -fill blue -draw 'rectangle 19,0 36,20' " + std::string(f.options) + path;
    if (std::system(command.c_str()) != 0) return {};
    const bool grey = std::string(f.name).rfind("grey", 0) == 0;
    // Pixel (35, 3) is in the blue half and, for a JPEG, in the last, partial block of its row. In
    // grey, blue keeps about 7 percent of its brightness: 0.0722 * 255 is about 18, or 0x12.
    cases.push_back({f.name, QVTempFolder::read(path), 37, 21, 35, 3, grey ? 0x121212 : 0x0000FE});
  }
  return cases;
}

// Returns void because ASSERT needs that. A failed ASSERT leaves only this function, skipping the
// cases that remain.
void expectLoads(const QVTempFolder& folder, QVMessageCapture* messages, const std::vector<GoodCase>& cases) {
  for (const GoodCase& c : cases) {
    messages->messages.clear();
    BITMAP* image = QVImage_load(folder.write(std::string("good-") + c.name, c.bytes).c_str());
    ASSERT_NE(image, nullptr) << c.name << ": " << (messages->messages.empty() ? "" : messages->messages[0]);
    // A good image must load without a message. messages[0] is evaluated only when the check
    // fails, and then there is one.
    EXPECT_TRUE(messages->messages.empty()) << c.name << ": " << messages->messages[0];
    EXPECT_EQ(image->w, c.w) << c.name;
    EXPECT_EQ(image->h, c.h) << c.name;
    // The margin absorbs JPEG loss and palette rounding: 0xFF and 0xFC both pass for a red of
    // 0xFC.
    EXPECT_TRUE(near(rgbOf(image, c.x, c.y), c.colour, 24))
        << c.name << std::hex << ": " << rgbOf(image, c.x, c.y) << " for " << c.colour;
    // The loaded bitmap belongs to the caller.
    destroy_bitmap(image);
  }
}

TEST_F(Image, HandMadeImagesOfEveryKindLoad) { expectLoads(folder, &messages, handMadeCases()); }

TEST_F(Image, ImagesImageMagickWritesLoad) {
  const std::vector<GoodCase> cases = magickCases(folder);
  // Skips the test instead of failing it, as the tool may not be installed.
  if (cases.empty()) GTEST_SKIP() << "no ImageMagick";
  expectLoads(folder, &messages, cases);
}

// The library's own writers, at every depth they write.
TEST_F(Image, ImagesTheLibraryWritesLoad) {
  for (int depth : {8, 24, 32}) {
    BITMAP* b = create_bitmap_ex(depth, 30, 20);
    ASSERT_NE(b, nullptr);
    PALETTE palette;
    generate_332_palette(palette);
    // Selected before any colour is made: at 8 bits makecol_depth looks for the nearest colour in
    // the current palette.
    select_palette(palette);
    clear_to_color(b, makecol_depth(depth, 255, 0, 0));
    // Columns 15 to 29 turn blue, so the pixel compared below, (25, 10), is well away from the
    // edge, where JPEG blurs the colours.
    rectfill(b, 15, 0, 29, 19, makecol_depth(depth, 0, 0, 255));
    for (const char* kind : {"bmp", "pcx", "tga", "jpg"}) {
      const std::string path = folder.file(std::string("saved-") + std::to_string(depth) + "." + kind);
      // save_bitmap chooses the writer by the file's extension. The palette matters for the 8-bit
      // bitmap.
      ASSERT_EQ(save_bitmap(path.c_str(), b, palette), 0) << path;
      messages.messages.clear();
      BITMAP* image = QVImage_load(path.c_str());
      ASSERT_NE(image, nullptr) << path << ": " << (messages.messages.empty() ? "" : messages.messages[0]);
      EXPECT_EQ(image->w, 30);
      EXPECT_EQ(image->h, 20);
      EXPECT_TRUE(near(rgbOf(image, 25, 10), 0x0000FF, 40)) << path << std::hex << ": " << rgbOf(image, 25, 10);
      destroy_bitmap(image);
    }
    // Puts back the palette that select_palette replaced, once for each depth.
    unselect_palette();
    destroy_bitmap(b);
  }
}

// An IFF picture is decoded from a private copy, which goes once decoded.
TEST_F(Image, AnIffPictureLeavesNoCopyBehind) {
  // An empty folder that stands in for the temporary one, so a file left there can only come from
  // this load.
  QVTempFolder scratch;
  const char* before = std::getenv("TMPDIR");
  // Copied, because the pointer getenv returned may no longer be valid after setenv. Later
  // `before` is only tested for null.
  const std::string saved = before ? before : "";
  setenv("TMPDIR", scratch.path.c_str(), 1);
  // Relies on the first hand-made case being an LBM picture.
  const GoodCase c = handMadeCases()[0];
  BITMAP* image = QVImage_load(folder.write("art.lbm", c.bytes).c_str());
  // Restored before the ASSERT, which would otherwise leave later tests with a TMPDIR that no
  // longer exists.
  before ? setenv("TMPDIR", saved.c_str(), 1) : unsetenv("TMPDIR");
  ASSERT_NE(image, nullptr);
  destroy_bitmap(image);
  EXPECT_TRUE(scratch.names().empty());
}

}  // namespace
