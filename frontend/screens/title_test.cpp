// The title screen in a real window: the carousel driven by scripted menu
// reads, the sounds it asks for, and the picture it paints.
#include "frontend/screens/title.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "frontend/screens/test_menu_script.h"

namespace {

int screenshots = 0;

}  // namespace

// The title's screenshot key, counted instead of written.
void QVRender_saveScreenshot() { ++screenshots; }

namespace {

using Title = QVMenuScreenTest;

constexpr int LEFT = QV_SCANCODE_LEFT;
constexpr int RIGHT = QV_SCANCODE_RIGHT;
constexpr int ENTER = QV_SCANCODE_ENTER;
constexpr int ESC = QV_SCANCODE_ESC;
constexpr int X = QV_TEST_SCANCODE_X;

TEST_F(Title, TheCarouselWrapsAndOnlyNewPressesCount) {
  struct Case {
    const char* name;
    std::vector<std::set<int>> reads;
    int choice;
    std::vector<std::string> sounds;
  };
  const std::vector<Case> cases = {
      {"Enter chooses the first item shown", {{}, {ENTER}}, QV_TITLE_PLAY, {"line_wav"}},
      {"Rotate Right chooses too", {{}, {X}}, QV_TITLE_PLAY, {"line_wav"}},
      {"Left on Exit is Game Keys...",
       {{}, {ESC}, {}, {LEFT}, {}, {ENTER}},
       QV_TITLE_KEYS,
       {"rotate_wav", "shift_wav", "line_wav"}},
      {"Right on Game Keys... is Exit",
       {{}, {LEFT}, {}, {LEFT}, {}, {RIGHT}, {}, {ENTER}},
       QV_TITLE_EXIT,
       {"shift_wav", "shift_wav", "shift_wav", "line_wav"}},
      {"Back selects Exit and the screen stays",
       {{}, {ESC}, {}, {RIGHT}, {}, {ENTER}},
       QV_TITLE_PLAY,
       {"rotate_wav", "shift_wav", "line_wav"}},
      {"keys held at the start wait for a release",
       {{ENTER}, {ENTER}, {LEFT}, {LEFT}, {ENTER}},
       QV_TITLE_EXIT,
       {"shift_wav", "line_wav"}},
      {"a held key does not repeat",
       {{}, {RIGHT}, {}, {RIGHT}, {RIGHT}, {RIGHT}, {}, {ENTER}},
       QV_TITLE_OPTIONS,
       {"shift_wav", "shift_wav", "line_wav"}},
  };
  for (const Case& c : cases) {
    script = {};
    sounds = {};
    gameInput.quitRequest.store(0);
    play(c.reads);
    EXPECT_EQ(QVScreen_runTitle(), c.choice) << c.name;
    EXPECT_EQ(script.next, c.reads.size()) << c.name << ": ends on the read that chooses";
    EXPECT_EQ(sounds.names, c.sounds) << c.name;
    EXPECT_TRUE(std::all_of(sounds.volumes.begin(), sounds.volumes.end(), [](int v) { return v == 128; })) << c.name;
  }
}

TEST_F(Title, TheCloseButtonLeavesWithExit) {
  // Pressed while the carousel runs (the script ends after two reads):
  // Exit, whatever was selected, and nothing sounds as chosen.
  play({{RIGHT}, {}});
  EXPECT_EQ(QVScreen_runTitle(), QV_TITLE_EXIT);
  EXPECT_EQ(script.next, 3u);
  EXPECT_EQ(sounds.names, std::vector<std::string>{});

  // Already pressed: no picture and no read at all.
  script = {};
  clear_to_color(screen, rgb(0, 255, 0));
  gameInput.quitRequest.store(1);
  EXPECT_EQ(QVScreen_runTitle(), QV_TITLE_EXIT);
  EXPECT_EQ(script.next, 0u);
  EXPECT_EQ(getpixel(screen, 10, 10), rgb(0, 255, 0));
}

TEST_F(Title, PrintScreenTakesAShotAndOtherKeysAreDropped) {
  screenshots = 0;
  script.beforeRead = [](size_t read) {
    if (read != 1) return;
    simulate_keypress(KEY_A << 8 | 'a');
    simulate_keypress(KEY_PRTSCR << 8);
  };
  play({{}, {}, {}});
  EXPECT_EQ(QVScreen_runTitle(), QV_TITLE_EXIT);
  EXPECT_EQ(screenshots, 1);
  EXPECT_FALSE(keypressed());
}

// What a pixel of the background may be in row y: each band's colour over
// the whole range of its random offset.
struct QVColorRange {
  std::array<int, 3> low;
  std::array<int, 3> high;
};
QVColorRange QVTitle_bandRange(int y) {
  if (y < 192) return {{0, 0, y * 153 / 192}, {0, 0, (y + 7) * 153 / 192}};
  if (y < 384) return {{y * 102 / 192, y * 51 / 192, 0}, {(y + 15) * 102 / 192, (y + 15) * 51 / 192, 0}};
  const int low = std::min(y - 400, 216);
  const int high = std::min(y - 400 + 31, 216);
  return {{low * 50 / 216 + 204, low * 25 / 216 + 102, 0}, {high * 50 / 216 + 204, high * 25 / 216 + 102, 0}};
}

bool QVColor_inRange(int pixel, const QVColorRange& range) {
  const std::array<int, 3> rgb = {getr(pixel), getg(pixel), getb(pixel)};
  for (size_t i = 0; i < 3; ++i) {
    if (rgb[i] < range.low[i] || rgb[i] > range.high[i]) return false;
  }
  return true;
}

// Rows clear of the art, the items and the two texts.
constexpr std::array<int, 12> BACKGROUND_ROWS = {0, 1, 100, 191, 192, 300, 383, 384, 390, 399, 500, 599};

void QVTitle_expectBackground(const char* when) {
  for (int y : BACKGROUND_ROWS) {
    const QVColorRange range = QVTitle_bandRange(y);
    for (int x = 0; x < SCREEN_W; ++x) {
      const int pixel = getpixel(screen, x, y);
      if (!QVColor_inRange(pixel, range)) {
        ADD_FAILURE() << when << ": (" << x << ", " << y << ") is " << getr(pixel) << "," << getg(pixel) << ","
                      << getb(pixel);
        return;
      }
    }
    // One colour per 32-pixel segment, the first starting 13 * y mod 32
    // pixels left of the screen.
    for (int start = -((13 * y) % 32); start < SCREEN_W; start += 32) {
      const int first = std::max(start, 0);
      const int last = std::min(start + 31, SCREEN_W - 1);
      for (int x = first; x <= last; ++x) {
        if (getpixel(screen, x, y) != getpixel(screen, first, y)) {
          ADD_FAILURE() << when << ": segment at " << start << " of row " << y << " changes at " << x;
          return;
        }
      }
    }
  }
}

TEST_F(Title, ThreeBandsBehindTheItemsAndTexts) {
  std::srand(7);
  play({{}});
  EXPECT_EQ(QVScreen_runTitle(), QV_TITLE_EXIT);
  QVTitle_expectBackground("first title");
  // "Play" in white in the middle, "Exit" and "Replay" to its sides.
  const int white = rgb(255, 255, 255);
  const int side = rgb(221, 153, 85);
  EXPECT_TRUE(QVTest_screenHas(380, 400, 420, 407, white));
  EXPECT_FALSE(QVTest_screenHas(0, 400, 360, 429, white));
  EXPECT_TRUE(QVTest_screenHas(220, 400, 260, 407, side));
  EXPECT_TRUE(QVTest_screenHas(530, 400, 590, 407, side));
  // The hint and the version text in black.
  EXPECT_TRUE(QVTest_screenHas(300, 440, 500, 447, 0));
  EXPECT_TRUE(QVTest_screenHas(300, 560, 500, 567, 0));
  EXPECT_FALSE(QVTest_screenHas(0, 192, 799, 399, 0));
}

TEST_F(Title, TheItemsAreRedrawnOverTheOldOnes) {
  play({{}, {RIGHT}, {}, {RIGHT}, {}});
  EXPECT_EQ(QVScreen_runTitle(), QV_TITLE_EXIT);
  // "Options..." in the middle now: nothing left of the white "Play".
  const int white = rgb(255, 255, 255);
  EXPECT_TRUE(QVTest_screenHas(340, 400, 460, 407, white));
  EXPECT_FALSE(QVTest_screenHas(0, 400, 330, 429, white));
  EXPECT_FALSE(QVTest_screenHas(470, 400, 799, 429, white));
}

TEST_F(Title, ARedrawRequestRepaintsTheWholeScreen) {
  script.beforeRead = [](size_t read) {
    if (read != 2) return;
    clear_to_color(screen, makecol(0, 255, 0));
    redrawAll = 1;
  };
  play({{}, {}, {}, {}});
  EXPECT_EQ(QVScreen_runTitle(), QV_TITLE_EXIT);
  EXPECT_EQ(redrawAll.load(), 0);
  QVTitle_expectBackground("after the redraw");
  EXPECT_TRUE(QVTest_screenHas(380, 400, 420, 407, rgb(255, 255, 255)));
}

// A datafile built in memory: the objects given, each under its name.
struct QVTestDatafile {
  struct Object {
    const char* name;
    int type;
    void* data;
  };
  std::vector<std::array<DATAFILE_PROPERTY, 2>> properties;
  std::vector<DATAFILE> objects;

  explicit QVTestDatafile(const std::vector<Object>& list) {
    properties.reserve(list.size());
    for (const Object& o : list) {
      properties.push_back({{{const_cast<char*>(o.name), DAT_NAME}, {nullptr, DAT_END}}});
      objects.push_back({o.data, o.type, 0, properties.back().data()});
    }
    objects.push_back({nullptr, DAT_END, 0, nullptr});
  }
  DATAFILE* get() { return objects.data(); }
};

TEST_F(Title, TheArtNeedsBothItsBitmapAndItsPalette) {
  // 64 x 32 at 8 bits: colour 1 on the left half, see-through colour 0
  // on the right.
  BITMAP* art = create_bitmap_ex(8, 64, 32);
  clear_to_color(art, 0);
  rectfill(art, 0, 0, 31, 31, 1);
  PALETTE palette;
  get_palette(palette);
  palette[1] = {63, 0, 63, 0};
  PALETTE before;
  for (int i = 0; i < PAL_SIZE; ++i) before[i] = {static_cast<unsigned char>(i / 4), 0, 0, 0};
  const int artColor = rgb(255, 0, 255);
  // Centred across and above the orange band: (368, 176) to (431, 207).
  struct Case {
    const char* name;
    std::vector<QVTestDatafile::Object> objects;
    bool drawn;
  };
  const std::vector<Case> cases = {
      {"both", {{"arttitle_bmp", DAT_BITMAP, art}, {"arttitle_pal", DAT_PALETTE, palette}}, true},
      {"no palette", {{"arttitle_bmp", DAT_BITMAP, art}}, false},
      {"no art", {{"arttitle_pal", DAT_PALETTE, palette}}, false},
      {"art that is no bitmap",
       {{"arttitle_bmp", DAT_PALETTE, palette}, {"arttitle_pal", DAT_PALETTE, palette}},
       false},
      {"palette that is no palette", {{"arttitle_bmp", DAT_BITMAP, art}, {"arttitle_pal", DAT_BITMAP, art}}, false},
  };
  for (const Case& c : cases) {
    QVTestDatafile data(c.objects);
    mainData = data.get();
    set_palette(before);
    script = {};
    gameInput.quitRequest.store(0);
    play({{}});
    EXPECT_EQ(QVScreen_runTitle(), QV_TITLE_EXIT) << c.name;
    mainData = nullptr;
    EXPECT_EQ(getpixel(screen, 368, 176) == artColor, c.drawn) << c.name;
    EXPECT_EQ(getpixel(screen, 399, 207) == artColor, c.drawn) << c.name;
    EXPECT_NE(getpixel(screen, 367, 176), artColor) << c.name;
    EXPECT_NE(getpixel(screen, 368, 175), artColor) << c.name;
    // The see-through half shows the background.
    EXPECT_TRUE(QVColor_inRange(getpixel(screen, 420, 190), QVTitle_bandRange(190))) << c.name;
    PALETTE after;
    get_palette(after);
    EXPECT_EQ(after[1].r, c.drawn ? 63 : before[1].r) << c.name << ": the palette changes only with the art";
  }
  destroy_bitmap(art);
}

}  // namespace
