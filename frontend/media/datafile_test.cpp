// The datafile check against the library's own loader: every datafile the
// check takes loads, under the sanitizers, and each fault the loader would
// crash on, hang on or take gigabytes for is refused first, saying why.
#include "frontend/media/datafile.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <jpgalleg.h>

#include <memory>
#include <string>
#include <vector>

#include "files/message.h"
#include "files/test_temp_folder.h"
#include "frontend/bitmap_owner.h"
#include "frontend/media/datafile_check.h"
#include "frontend/media/image.h"
#include "frontend/media/test_images.h"
#include "frontend/media/test_datafile.h"

namespace {

// Frees the array with the objects in it, so a pointer from find_datafile_object or a dat field is
// good only while its QVLoaded lives. unique_ptr skips the call for null, which is what a refused
// load holds.
struct QVDatafileFree {
  void operator()(DATAFILE* data) const { unload_datafile(data); }
};
using QVLoaded = std::unique_ptr<DATAFILE, QVDatafileFree>;

std::string gameFile(const char* name) { return QVTempFolder::read(std::string(QV_GAME_DIR_PATH) + "/" + name); }

// Wraps one DATA object in `depth` FILE objects, each holding a list of one, and puts the
// outermost in a file. With depth 2 the file holds a FILE, which holds a FILE, which holds the
// leaf; with 0 it holds the leaf itself.
std::string nested(int depth, const std::string& inner) {
  std::string object = QVTestDat_object("DATA", inner, "leaf");
  for (int level = 0; level < depth; ++level) object = QVTestDat_object("FILE", QVTestDat_objects({object}));
  return QVTestDat_file({object});
}

// Keeps Allegro up for a whole suite. DatafileRefusalTest inherits the set-up and tear-down, and
// GoogleTest runs them once for each suite, so a full run installs the library, shuts it down and
// installs it again.
class DatafileTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    set_color_depth(32);
    // Registers JPEG objects with Allegro's datafile loader; without it they would be read as
    // plain data, not as bitmaps.
    jpgalleg_init();
  }
  // The loaded datafiles are local to their tests, so they are freed before the library shuts
  // down.
  static void TearDownTestSuite() { allegro_exit(); }

  // Loads with colour conversion off, then puts back COLORCONV_TOTAL, Allegro's default, since the
  // mode is global and would reach the tests that follow. A refusal comes back as null with the
  // cause in *reason.
  static QVLoaded load(const std::string& bytes, std::string* reason) {
    set_color_conversion(COLORCONV_NONE);
    QVLoaded data(QVDatafile_loadBytes(bytes, reason));
    set_color_conversion(COLORCONV_TOTAL);
    return data;
  }
};

TEST_F(DatafileTest, TheGamesOwnDatafilesAreTakenAndLoad) {
  for (const char* name : {"qv.dat", "sound.dat"}) {
    const std::string bytes = gameFile(name);
    // An empty or stub file in the game folder stops the test here, instead of showing up below as
    // a fault of the check.
    ASSERT_GT(bytes.size(), 1000u) << name;
    std::string reason;
    const QVLoaded data = load(bytes, &reason);
    ASSERT_NE(data, nullptr) << name << ": " << reason;
    EXPECT_NE(find_datafile_object(data.get(), "line_wav"), nullptr) << name;
  }
  std::string reason;
  const QVLoaded main = load(gameFile("qv.dat"), &reason);
  ASSERT_NE(main, nullptr) << reason;
  // The pointer belongs to `main`. The lookup gives null for a name it does not find, so the type
  // is read after that is ruled out.
  const DATAFILE* font = find_datafile_object(main.get(), "Aver16_bmp");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->type, DAT_FONT);
}

// The testers' fault: a game datafile cut anywhere sent the loader past the
// end, to the NULL loader of type -1.
TEST_F(DatafileTest, AGameDatafileCutShortIsRefused) {
  for (const char* name : {"qv.dat", "sound.dat"}) {
    const std::string bytes = gameFile(name);
    for (int percent = 10; percent <= 90; percent += 10) {
      SCOPED_TRACE(std::string(name) + " cut at " + std::to_string(percent) + "%");
      std::string reason;
      // The multiplication goes first, as percent / 100 is 0 for each step here: 5000 bytes at 30
      // percent keep 1500.
      EXPECT_EQ(load(bytes.substr(0, bytes.size() * percent / 100), &reason), nullptr);
      EXPECT_FALSE(reason.empty());
    }
  }
}

struct Refusal {
  // Becomes part of the test's name through the lambda that ends the list, so it must be unique
  // and made of letters, digits and underscores.
  const char* name;
  // A std::string because datafiles hold zero bytes; a literal with one inside is built with its
  // length given, or it would stop at the first.
  std::string file;
  const char* reason;  // part of the reason given
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Refusal's namespace.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

class DatafileRefusalTest : public DatafileTest, public testing::WithParamInterface<Refusal> {};

TEST_P(DatafileRefusalTest, IsRefusedSayingWhy) {
  std::string reason;
  EXPECT_EQ(load(GetParam().file, &reason), nullptr);
  // A part is enough, since the reason begins with where the walk was: "has depth 12" matches
  // whatever object it is said of.
  EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
}

// The values are built while tests are registered, before SetUpTestSuite runs, so they cannot
// count on Allegro being up. Several sit just past a limit. In unset_window the flag byte 0
// announces a copy, and EE F0 gives position 0xFEE, 4078, the first byte the library leaves unset.
// font_backwards runs from 40 to 30, and 30 - 40 + 1 is -9 glyphs. rle_wide has a run of 3 in a
// row of 2 pixels. jpeg_huffman_overfull counts three codes of one bit, where two fit.
INSTANTIATE_TEST_SUITE_P(
    Faults, DatafileRefusalTest,
    testing::Values(
        // 32768 x 32768 pixels in 63 bytes: the loader asks for a gigabyte.
        Refusal{"huge_bitmap", QVTestDat_file({QVTestDat_object("BMP ", QVTestDat_bitmap(8, 32768, 32768, 21), "x")}),
                "object 0 (\"x\", BMP) has a bitmap of 32768 x 32768 pixels"},
        // 1.44 G samples in a small file: 2.9 GB taken and 11 s spent.
        Refusal{"huge_sample",
                QVTestDat_file({QVTestDat_object("SAMP", QVTestDat_sample(16, 1440000000, 120), "boom_wav")}),
                "declares 1440000000 samples, past five minutes"},
        Refusal{"short_sample", QVTestDat_file({QVTestDat_object("SAMP", QVTestDat_sample(8, 100, 99))}),
                "declares 100 samples in 99 bytes"},
        Refusal{"too_deep", nested(QV_DATAFILE_DEPTH_MAX + 1, "x"), "nests datafiles more than 8 deep"},
        Refusal{"type_end", QVTestDat_file({QVTestDat_object("\xFF\xFF\xFF\xFF", "")}), "type -1"},
        Refusal{"count_past_end", "slh.ALL." + QVTestDat_u32(1000) + QVTestDat_object("DATA", "x"), "object count"},
        Refusal{"size_past_end", QVTestDat_file({QVTestDat_object("DATA", "abc", "", 4)}), "declares 4 bytes"},
        Refusal{"negative_property",
                "slh.ALL." + QVTestDat_u32(1) + "propNAME" + QVTestDat_u32(0xFFFFFFFF) + QVTestDat_object("DATA", ""),
                "property of 4294967295 bytes"},
        Refusal{"properties_only", "slh.ALL." + QVTestDat_u32(1) + "propNAME" + QVTestDat_u32(1) + "x",
                "ends before the object"},
        Refusal{"unset_window", "slh!" + std::string("\x00\xEE\xF0", 3), "copies unset bytes"},
        Refusal{"packed_object_short", QVTestDat_file({QVTestDat_packedObject("DATA", "abcdefghij").substr(0, 18)}),
                "packed data that ends early"},
        Refusal{"old_format", "slh.all." + QVTestDat_u16(0), "Allegro 2"},
        Refusal{"no_packfile", "PK\x03\x04 not a datafile", "\"slh!\" or \"slh.\""},
        Refusal{"bitmap_depth", QVTestDat_file({QVTestDat_object("BMP ", QVTestDat_bitmap(12, 1, 1, 2))}),
                "has depth 12"},
        Refusal{"sample_depth", QVTestDat_file({QVTestDat_object("SAMP", QVTestDat_sample(12, 1, 2))}),
                "12-bit samples"},
        Refusal{"font_no_ranges", QVTestDat_file({QVTestDat_object("FONT", QVTestDat_font({}))}), "no ranges"},
        Refusal{"font_mixed", QVTestDat_file({QVTestDat_object("FONT", QVTestDat_font({1, 8}))}), "mixes mono"},
        Refusal{"font_backwards",
                QVTestDat_file({QVTestDat_object("FONT", QVTestDat_u16(0) + QVTestDat_u16(1) + "\x08" +
                                                             QVTestDat_u32(40) + QVTestDat_u32(30))}),
                "range of -9 glyphs"},
        Refusal{"palette_short", QVTestDat_file({QVTestDat_object("PAL ", std::string(768, '\0'))}), "not 1024"},
        Refusal{"palette_level", QVTestDat_file({QVTestDat_object("PAL ", std::string(1024, '\x40'))}), "level 64"},
        Refusal{"rle_wide",
                QVTestDat_file({QVTestDat_object("RLE ", QVTestDat_u16(8) + QVTestDat_u16(2) + QVTestDat_u16(1) +
                                                             QVTestDat_u32(5) + std::string("\x03\x01\x01\x01\x00", 5))}),
                "RLE row wider"},
        Refusal{"rle_endless",
                QVTestDat_file({QVTestDat_object("RLE ", QVTestDat_u16(16) + QVTestDat_u16(2) + QVTestDat_u16(1) +
                                                             QVTestDat_u32(4) + std::string("\xFF\xFF", 2))}),
                "RLE row that does not end"},
        Refusal{"midi_negative_track",
                QVTestDat_file({QVTestDat_object("MIDI", QVTestDat_u16(96) + QVTestDat_u32(0xFFFFFFF0))}),
                "track of -16 bytes"},
        Refusal{"jpeg_undecodable",
                QVTestDat_file({QVTestDat_object("JPEG", std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08\x00\x10\x00\x10"
                                                                      "\x01\x01\x11\x00\xFF\xD9",
                                                                      17))}),
                "does not decode"},
        // JPGalleg crashes on what a skin's JPEG check refuses, such as a
        // sampling it does not read: the object is checked the same way.
        Refusal{"jpeg_sampling",
                QVTestDat_file({QVTestDat_object("JPEG", std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08\x00\x10\x00\x10"
                                                                      "\x01\x01\x41\x00\xFF\xD9",
                                                                      17))}),
                "does not decode"},
        Refusal{"jpeg_huge",
                QVTestDat_file({QVTestDat_object("JPEG", std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08\xFF\xFF\xFF\xFF"
                                                                      "\x01\x01\x11\x00\xFF\xD9",
                                                                      17))}),
                "JPEG frame of 65535 x 65535"},
        Refusal{"jpeg_huffman_overfull",
                QVTestDat_file({QVTestDat_object(
                    "JPEG", std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08\x00\x10\x00\x10\x01\x01\x11\x00"
                                        "\xFF\xC4\x00\x16\x00\x03",
                                        21) +
                                std::string(15, '\0') + "abc\xFF\xD9")}),
                "Huffman table with more codes"}),
    [](const auto& test) { return std::string(test.param.name); });

// Every kind of object the loader reads, in the smallest form the check
// takes: the loader must read each whole.
TEST_F(DatafileTest, EveryKindTheCheckTakesLoads) {
  const std::vector<std::string> objects = QVTestDat_everyKind(gameFile("qvbg.jpg"));
  // The same objects go through twice, so the check's unpacking and the library's own are both
  // held to them.
  for (const bool packed : {false, true}) {
    std::string reason;
    const QVLoaded data = load(QVTestDat_file(objects, packed), &reason);
    ASSERT_NE(data, nullptr) << reason;
    // Counts up to the DAT_END entry that closes the loaded array. Its type is -1, which is why
    // the type_end case above must be refused: such an object would pass for the end of the list.
    size_t count = 0;
    while (data.get()[count].type != DAT_END) ++count;
    EXPECT_EQ(count, objects.size());
  }
  std::string reason;
  // Exactly at the limit, 8 levels of FILE, the file still loads; the too_deep case has 9.
  // Together they pin the bound from both sides.
  EXPECT_NE(load(nested(QV_DATAFILE_DEPTH_MAX, "x"), &reason), nullptr) << reason;
}

// A JPEG object is decoded as a skin's JPEG of the same bytes is (from the
// padded copy JPGalleg's reader needs), packed or not, pixel for pixel.
TEST_F(DatafileTest, AJpegObjectIsThePictureASkinsJpegMakes) {
  QVTestJpeg progressive;
  progressive.progressive = true;
  QVTempFolder folder;
  for (const std::string& jpeg : {gameFile("qvbg.jpg"), QVTestImage_jpeg({}), QVTestImage_jpeg(progressive)}) {
    const std::string path = folder.write("picture.jpg", jpeg);
    // The reference picture, read from disk by the skin's image loader. The path is written anew
    // for each JPEG, so this must follow the write in the same pass.
    const QVBitmapOwner expected(QVImage_load(path.c_str()));
    ASSERT_NE(expected, nullptr);
    for (const bool packed : {false, true}) {
      std::string reason;
      // Called directly, not through load(), so this test does not switch colour conversion off
      // for one picture and leave it on for the other.
      const QVLoaded data(QVDatafile_loadBytes(QVTestDat_file({QVTestDat_object("JPEG", jpeg)}, packed), &reason));
      ASSERT_NE(data, nullptr) << reason;
      // dat is an untyped pointer, so the type has to be settled before the cast on the next line.
      // The bitmap stays owned by `data`.
      ASSERT_EQ(data.get()[0].type, DAT_JPEG);
      auto* picture = static_cast<BITMAP*>(data.get()[0].dat);
      ASSERT_EQ(picture->w, expected->w);
      ASSERT_EQ(picture->h, expected->h);
      // getpixel returns a value in the bitmap's own format, so the comparison below means
      // something only at equal depths; equal sizes keep x and y inside both pictures.
      ASSERT_EQ(bitmap_color_depth(picture), bitmap_color_depth(expected.get()));
      // Counted and checked once, so that a bad decode gives one failure with the number of wrong
      // pixels and not a message for each.
      int differing = 0;
      for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) differing += getpixel(picture, x, y) != getpixel(expected.get(), x, y);
      }
      EXPECT_EQ(differing, 0) << jpeg.size() << " bytes, packed " << packed;
    }
  }
}

// A refused file is said once on standard error, with its path; no file
// at all is said nowhere.
TEST_F(DatafileTest, ARefusedFileIsReportedWithItsPath) {
  QVTempFolder folder;
  const std::string path = folder.file("sound.dat");
  // The first 100 bytes keep the start of a real datafile but not the objects it counts, so the
  // file opens and is then refused.
  folder.write("sound.dat", gameFile("sound.dat").substr(0, 100));
  // Must be in place before the loads, as it collects what they report.
  QVMessageCapture capture;
  EXPECT_EQ(QVDatafile_load(path.c_str()), nullptr);
  EXPECT_EQ(QVDatafile_load(folder.file("missing.dat").c_str()), nullptr);
  // One message for two failed loads: the refused file gives it and the missing one adds none. It
  // is an ASSERT because the next line indexes the first message.
  ASSERT_EQ(capture.messages.size(), 1u);
  // rfind from position 0 can match only at the start, so this tests for a prefix; the reason that
  // follows it is left open.
  EXPECT_EQ(capture.messages[0].rfind("Datafile " + path + " refused: ", 0), 0u) << capture.messages[0];
}

}  // namespace
