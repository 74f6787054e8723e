// Test support for the result pages as the game's own fonts set them: the
// fonts from the built main datafile, the boxes that a page's lines cover,
// and whether one text stands clean on the screen.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/globals.h"
#include "frontend/media/skin.h"
#include "frontend/screens/result_screen.h"
#include "result/test_player.h"

// The small and big fonts of a main datafile, in place for as long as it
// lives; the built-in font before and after.
struct QVTestGameFonts {
  DATAFILE* data;
  explicit QVTestGameFonts(const char* path) : data(load_datafile(path)) {
    if (!data) return;
    smallFont = static_cast<FONT*>(find_datafile_object(data, "Aver16_bmp")->dat);
    bigFont = static_cast<FONT*>(find_datafile_object(data, "Aver32_bmp")->dat);
  }
  ~QVTestGameFonts() {
    smallFont = bigFont = font;
    if (data) unload_datafile(data);
  }
  QVTestGameFonts(const QVTestGameFonts&) = delete;
  QVTestGameFonts& operator=(const QVTestGameFonts&) = delete;
};

// The pixels a text covers: right and bottom are one past its edges.
struct QVTestBox {
  std::string text;
  int left, top, right, bottom;
};
inline QVTestBox QVTestBox_of(const std::string& text, FONT* f, int left, int top) {
  return {text, left, top, left + text_length(f, text.c_str()), top + text_height(f)};
}
inline QVTestBox QVTestBox_centred(const std::string& text, FONT* f, int x, int top) {
  return QVTestBox_of(text, f, x - text_length(f, text.c_str()) / 2, top);
}

// Every two boxes of text that share a pixel, by their texts.
inline std::vector<std::string> QVTest_overlaps(const std::vector<QVTestBox>& boxes) {
  std::vector<std::string> found;
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const QVTestBox& a = boxes[i];
      const QVTestBox& b = boxes[j];
      if (a.text.empty() || b.text.empty()) continue;
      if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
        found.push_back("\"" + a.text + "\" and \"" + b.text + "\"");
      }
    }
  }
  return found;
}

// The boxes of a page's text lines as the page sets them from y 40 above
// the help line's top.
inline std::vector<QVTestBox> QVTest_resultLineBoxes(std::string_view text, int helpY) {
  std::vector<QVTestBox> boxes;
  for (const QVResultLine& line : QVResult_layOutLines(text, 40, helpY)) {
    boxes.push_back(QVTestBox_of(std::string(line.text), line.font, 40, line.y));
  }
  return boxes;
}

// Whether the screen shows the box's text alone on the background colour,
// pixel for pixel.
inline bool QVTest_showsClean(const QVTestBox& box, FONT* f) {
  const int w = box.right - box.left, h = box.bottom - box.top;
  BITMAP* expected = create_bitmap(w, h);
  clear_to_color(expected, bgColor);
  textout_ex(expected, f, box.text.c_str(), 0, 0, textColor, -1);
  bool same = true;
  for (int y = 0; y < h && same; ++y) {
    for (int x = 0; x < w && same; ++x) same = getpixel(expected, x, y) == getpixel(screen, box.left + x, box.top + y);
  }
  destroy_bitmap(expected);
  return same;
}

// A game whose report has every line it can have, its figures at their
// widest: cleared 40 lines from a saved state, with line kinds, garbage
// and blocks left.
inline void QVTest_setLongGame(QVTestPlayer* player, int32_t score) {
  QVGame& game = player->game;
  game.gimmick = QV_GIMMICK_LINES;
  player->control.countdown = 0;
  game.fromSavedState = 1;
  game.frames = game.activeFrames = 215999;
  game.pieces = 9999;
  game.lines = 999;
  game.clearCounts = {100, 200, 300, 399, 0, 0, 0, 0};
  game.garbageSent = 999;
  game.score = score;
  player->control.keyPresses = 99999;
  player->fillCells(150);
}

// An older release's result page on an 800 x 600 memory screen, black on
// white, in the fonts of the main datafile at fontsPath.
struct QVResultPageTest : testing::Test {
  static void SetUpTestSuite() {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
  }
  static void TearDownTestSuite() { allegro_exit(); }

  QVTestPlayer player;
  QVTestGameFonts fonts;

  explicit QVResultPageTest(const char* fontsPath) : fonts(fontsPath) {}
  void SetUp() override {
    ASSERT_NE(fonts.data, nullptr);
    screen = create_bitmap(800, 600);
    ASSERT_NE(screen, nullptr);
    bgColor = makecol(255, 255, 255);
    textColor = makecol(0, 0, 0);
  }
  void TearDown() override {
    destroy_bitmap(screen);
    screen = nullptr;
  }
};
