// The built assets hold what the programs ask for: every datafile object by
// its name and type, images of the sizes the skin's layout expects, music
// that both players open, and a default skin of known keys only.
#define ALLEGRO_NO_MAGIC_MAIN
#include <allegro.h>
#include <dumb.h>
#include <jpgalleg.h>
#include <vorbis/vorbisfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frontend/media/skin.h"
#include "options/ini.h"

namespace {

const std::string QV_GAME = QV_GAME_DIR_PATH;
constexpr int QV_CELL = 24;

std::string QVAsset_path(const std::string& name) { return QV_GAME + "/" + name; }

// The sample names the programs ask for: the event sounds, the next-piece
// voices of "IJLOSTZ22V" and the countdown voices.
std::vector<std::string> QVAsset_sampleNames() {
  std::vector<std::string> names = {"rotate_wav", "shift_wav",     "land_wav",  "lock_wav", "line_wav",
                                    "hold_wav",   "irs_wav",       "square_wav", "sectionup_wav", "ready_wav",
                                    "go_wav",     "win_wav",       "gameover_wav"};
  for (char letter : std::string("IJLOSTZ22V")) names.push_back(std::string("next") + letter + "_wav");
  for (int n = 1; n <= 5; ++n) names.push_back("count_" + std::to_string(n) + "_wav");
  return names;
}

struct QVDatafileFree {
  void operator()(DATAFILE* data) const { unload_datafile(data); }
};
using QVDatafileOwner = std::unique_ptr<DATAFILE, QVDatafileFree>;

class AssetsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    set_color_depth(32);  // images load as true colour, as in the game's screen modes
    jpgalleg_init();
  }
  static void TearDownTestSuite() { allegro_exit(); }

  // Loaded the way the programs load them: no colour conversion.
  static QVDatafileOwner load(const std::string& name) {
    set_color_conversion(COLORCONV_NONE);
    QVDatafileOwner data(load_datafile(QVAsset_path(name).c_str()));
    set_color_conversion(COLORCONV_TOTAL);
    return data;
  }
};

void QVAsset_expectSamples(DATAFILE* data, const char* file) {
  for (const std::string& name : QVAsset_sampleNames()) {
    SCOPED_TRACE(std::string(file) + ": " + name);
    const DATAFILE* object = find_datafile_object(data, name.c_str());
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->type, DAT_SAMPLE);
    const auto* sample = static_cast<const SAMPLE*>(object->dat);
    EXPECT_EQ(sample->stereo, 0);
    EXPECT_TRUE(sample->freq == 22050 || sample->freq == 44100);
    ASSERT_EQ(sample->bits, 16);
    ASSERT_GT(sample->len, 100u);
    // Faded in and out: both ends sit at silence (unsigned, 0x8000), so no click.
    const auto* pcm = static_cast<const uint16_t*>(sample->data);
    EXPECT_NEAR(pcm[0], 0x8000, 64);
    EXPECT_NEAR(pcm[sample->len - 1], 0x8000, 64);
    uint16_t peak = 0;
    for (unsigned long i = 0; i < sample->len; ++i) peak = std::max<uint16_t>(peak, static_cast<uint16_t>(std::abs(pcm[i] - 0x8000)));
    EXPECT_GT(peak, 0x4000) << "levelled to a common peak, not near silence";
  }
}

TEST_F(AssetsTest, SoundDatafileHasEverySampleTheProgramsAskFor) {
  QVDatafileOwner data = load("sound.dat");
  ASSERT_NE(data, nullptr);
  QVAsset_expectSamples(data.get(), "sound.dat");
}

TEST_F(AssetsTest, MainDatafileHasFontsTitleArtAndTheOlderReleasesSamples) {
  QVDatafileOwner data = load("qv.dat");
  ASSERT_NE(data, nullptr);
  QVAsset_expectSamples(data.get(), "qv.dat");

  const DATAFILE* art = find_datafile_object(data.get(), "arttitle_bmp");
  const DATAFILE* palette = find_datafile_object(data.get(), "arttitle_pal");
  ASSERT_NE(art, nullptr);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(art->type, DAT_BITMAP);
  EXPECT_EQ(palette->type, DAT_PALETTE);
  auto* bitmap = static_cast<BITMAP*>(art->dat);
  EXPECT_EQ(bitmap_color_depth(bitmap), 8) << "drawn through its palette";
  // Centred in the top 384 rows of an 800-wide title.
  EXPECT_LE(bitmap->w, 800);
  EXPECT_LE(bitmap->h, 384);
  int clear = 0;
  for (int y = 0; y < bitmap->h; ++y) {
    for (int x = 0; x < bitmap->w; ++x) clear += getpixel(bitmap, x, y) == 0;
  }
  EXPECT_GT(clear, 0) << "colour 0 lets the title show through";
  EXPECT_LT(clear, bitmap->w * bitmap->h);
}

TEST_F(AssetsTest, FontsAreProportionalOneColourAndFitTheMenus) {
  QVDatafileOwner data = load("qv.dat");
  ASSERT_NE(data, nullptr);
  struct Case {
    const char* name;
    int minHeight, maxHeight;
  };
  // The big font's items are erased by a strip of 30 rows on the title.
  for (const Case& c : {Case{"Aver16_bmp", 12, 18}, Case{"Aver32_bmp", 22, 30}}) {
    SCOPED_TRACE(c.name);
    const DATAFILE* object = find_datafile_object(data.get(), c.name);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->type, DAT_FONT);
    FONT* font = static_cast<FONT*>(object->dat);
    EXPECT_TRUE(is_mono_font(font)) << "the programs draw text in the skin's colours";
    EXPECT_GE(text_height(font), c.minHeight);
    EXPECT_LE(text_height(font), c.maxHeight);
    EXPECT_LT(text_length(font, "i"), text_length(font, "W"));
    EXPECT_GT(text_length(font, " "), 0);
    // Every printable character has its own glyph.
    EXPECT_EQ(get_font_range_begin(font, -1), 32);
    EXPECT_EQ(get_font_range_end(font, -1), 126);
  }
}

TEST_F(AssetsTest, BlockImagesHaveTheSkinsTileLayout) {
  struct Case {
    const char* file;
    int columns, rows;
  };
  // Blocks: 8 colours across, well, piece and shadow bands of two rows;
  // connected blocks: 4 x 4 groups of 2 x 2 cells.
  for (const Case& c : {Case{"qvblocks.bmp", 8, 6}, Case{"qvblocks-sega.bmp", 8, 6}, Case{"qvconn.bmp", 8, 8}, Case{"qvconn-sega.bmp", 8, 8}}) {
    SCOPED_TRACE(c.file);
    BITMAP* image = load_bitmap(QVAsset_path(c.file).c_str(), nullptr);
    ASSERT_NE(image, nullptr) << "written as a BMP the library reads";
    EXPECT_EQ(image->w, c.columns * QV_CELL);
    EXPECT_EQ(image->h, c.rows * QV_CELL);
    destroy_bitmap(image);
  }
}

TEST_F(AssetsTest, TheTwoBlockStylesDiffer) {
  BITMAP* srs = load_bitmap(QVAsset_path("qvblocks.bmp").c_str(), nullptr);
  BITMAP* sega = load_bitmap(QVAsset_path("qvblocks-sega.bmp").c_str(), nullptr);
  ASSERT_NE(srs, nullptr);
  ASSERT_NE(sega, nullptr);
  // The middle of the I piece's tile in the piece band.
  EXPECT_NE(getpixel(srs, QV_CELL + QV_CELL / 2, 2 * QV_CELL + QV_CELL / 2), getpixel(sega, QV_CELL + QV_CELL / 2, 2 * QV_CELL + QV_CELL / 2));
  destroy_bitmap(srs);
  destroy_bitmap(sega);
}

TEST_F(AssetsTest, BackgroundIsAJpegOfTheScreensSize) {
  BITMAP* background = load_bitmap(QVAsset_path("qvbg.jpg").c_str(), nullptr);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->w, 800);
  EXPECT_EQ(background->h, 600);
  destroy_bitmap(background);
}

TEST(AssetsMusic, ModuleLoadsAndPlaysForAWhile) {
  dumb_register_stdfiles();
  DUH* duh = dumb_load_s3m(QVAsset_path("bgm.s3m").c_str());
  ASSERT_NE(duh, nullptr);
  EXPECT_GT(duh_get_length(duh), 20L * 65536) << "length in 65536ths of a second";
  DUH_SIGRENDERER* renderer = duh_start_sigrenderer(duh, 0, 2, 0);
  ASSERT_NE(renderer, nullptr);
  std::vector<int16_t> pcm(2 * 44100);
  ASSERT_EQ(duh_render(renderer, 16, 0, 1.0f, 65536.0f / 44100, 44100, pcm.data()), 44100);
  int peak = 0;
  for (int16_t v : pcm) peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_GT(peak, 1000) << "its first second is not silent";
  duh_end_sigrenderer(renderer);
  unload_duh(duh);
  dumb_exit();
}

TEST(AssetsMusic, OggStreamOpensWithLengthAndSound) {
  OggVorbis_File vorbis;
  ASSERT_EQ(ov_fopen(QVAsset_path("bgm-rhythm.ogg").c_str(), &vorbis), 0);
  const vorbis_info* info = ov_info(&vorbis, -1);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->channels, 2);
  EXPECT_EQ(info->rate, 44100);
  EXPECT_GT(ov_pcm_total(&vorbis, -1), 20L * 44100);
  std::array<char, 65536> buffer{};
  int section = 0;
  long got = 0;
  while (got < static_cast<long>(buffer.size())) {
    const long n = ov_read(&vorbis, buffer.data() + got, static_cast<int>(buffer.size()) - static_cast<int>(got), 0, 2, 1, &section);
    if (n <= 0) break;
    got += n;
  }
  EXPECT_EQ(got, static_cast<long>(buffer.size()));
  int peak = 0;
  for (long i = 0; i + 1 < got; i += 2) peak = std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>((buffer[i + 1] << 8) | (buffer[i] & 0xFF)))));
  EXPECT_GT(peak, 1000);
  // Vendor text is the game's own.
  const vorbis_comment* comment = ov_comment(&vorbis, -1);
  ASSERT_NE(comment, nullptr);
  EXPECT_STREQ(comment->vendor, "qv music");
  ov_clear(&vorbis);
}

// The skin keys the program reads.
const std::set<std::string> SKIN_KEYS(QV_SKIN_KEYS.begin(), QV_SKIN_KEYS.end());
// The keys before the loop point name files.
const std::set<std::string> SKIN_FILE_KEYS(QV_SKIN_KEYS.begin(), QV_SKIN_KEYS.begin() + QV_SKIN_BGM_LOOP_POINT);

TEST(AssetsSkin, DefaultSkinSetsKnownKeysAndNamesFilesThatExist) {
  std::ifstream in(QVAsset_path("default.skin"));
  ASSERT_TRUE(in);
  std::map<std::string, std::string> values;
  std::string line;
  while (std::getline(in, line)) {
    SCOPED_TRACE(line);
    std::string section, key, value;
    QVIni_splitLine(line.c_str(), &section, &key, &value);
    ASSERT_EQ(SKIN_KEYS.count(key), 1u) << "every line is one known key=value";
    EXPECT_FALSE(value.empty());
    EXPECT_TRUE(values.emplace(key, value).second) << "each key once";
    if (SKIN_FILE_KEYS.count(key)) {
      EXPECT_TRUE(std::ifstream(QVAsset_path(value)).good()) << value << " is built beside the skin";
    }
  }
  EXPECT_EQ(values.size(), SKIN_KEYS.size()) << "the default skin spells out every setting";
  // A default install plays through both music players.
  EXPECT_TRUE(values["bgm"].ends_with(".s3m"));
  EXPECT_TRUE(values["bgmRhythm"].ends_with(".ogg"));
}

}  // namespace
