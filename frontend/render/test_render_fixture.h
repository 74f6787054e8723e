// A player's records and a skin made of generated images for the
// renderer's tests: every tile of the blocks image and of the connected
// sheet is one flat colour of its own, and every background pixel tells
// where it came from, so one pixel shows what was drawn there.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/game.h"
#include "core/pieces.h"
#include "frontend/bitmap_owner.h"
#include "frontend/globals.h"
#include "frontend/media/skin.h"
#include "frontend/render/render.h"
#include "runner/control.h"
#include "runner/view.h"

// The name of a test run at one colour depth: "16bits", "32bits".
inline std::string QVTest_depthName(const testing::TestParamInfo<int>& depth) {
  return std::to_string(depth.param) + "bits";
}

using QVTestBitmap = QVBitmapOwner;

// Colours of the generated images; none is the library's mask colour.
inline int QVTest_blocksTile(int column, int row) { return makecol(8 + 24 * column, 8 + 24 * row, 40); }
inline int QVTest_sheetTile(int mask, int color) { return makecol(5 + 15 * mask, 5 + 15 * color, 200); }
inline int QVTest_backgroundAt(int x, int y) { return makecol(x % 251, y % 251, 120); }
inline int QVTest_undrawn() { return makecol(250, 0, 20); }

inline QVTestBitmap QVTest_tiles(int columns, int rows, int w, int h, int (*color)(int, int)) {
  QVTestBitmap image(create_bitmap(columns * w, rows * h));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) rectfill(image.get(), c * w, r * h, c * w + w - 1, r * h + h - 1, color(c, r));
  }
  return image;
}

struct QVRenderFixture : testing::Test {
  QVGame game{};
  QVControlState control{};
  QVSkin skin{};
  QVDisplay display{};
  QVPlayerView view{};
  QVTestBitmap background, blocks, sheet, back;

  // W x H cells; the background is width x height.
  void build(int w, int h, int width, int height, int blockRows = 6) {
    game = {};
    control = {};
    skin = {};
    display = {};
    view = {};
    skin.blkW = static_cast<uint16_t>(w);
    skin.blkH = static_cast<uint16_t>(h);
    skin.wellBottom = 552;
    skin.baseX = 40;
    display.wellX = 40;
    background.reset(create_bitmap(width, height));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) putpixel(background.get(), x, y, QVTest_backgroundAt(x, y));
    }
    setBlockRows(blockRows);
    back.reset(create_bitmap(12 * w, 20 * h));
    clear_to_color(back.get(), QVTest_undrawn());
    skin.background = background.get();
    skin.connectedSheet = nullptr;
    display.backBuffer = back.get();
    display.skin = &skin;
    view.game = &game;
    view.control = &control;
    view.display = &display;
    view.shadowStyle = QV_SHADOW_COLOR;
    game.wellHeight = 20;
    game.leftWall = 1;
    game.rightWall = 11;
    game.queue = {QV_PIECE_T, QV_PIECE_I, QV_PIECE_O, QV_PIECE_S, QV_PIECE_Z,
                  QV_PIECE_L, QV_PIECE_J, QV_PIECE_T, QV_PIECE_I};
    game.holdPiece = -1;
    game.state = QV_STATE_FALLING;
    pfColor = makecol(255, 255, 255);
    pfBgColor = makecol(0, 0, 0);
    textColor = makecol(0, 0, 0);
    smallFont = font;
    bigFont = font;
  }
  void setBlockRows(int rows) {
    blocks = QVTest_tiles(8, rows, skin.blkW, skin.blkH, QVTest_blocksTile);
    skin.blocks = blocks.get();
  }
  void useSheet() {
    sheet = QVTest_tiles(16, 16, skin.blkW, skin.blkH, QVTest_sheetTile);
    skin.connectedSheet = sheet.get();
  }
  // The pixel at a point inside well cell (column, row) of the back buffer.
  int backCell(int column, int row, int dx = 1, int dy = 1) const {
    return getpixel(back.get(), column * skin.blkW + dx, (19 - row) * skin.blkH + dy);
  }
};

// A sprite pixel blended over a target pixel by n/256, and a pixel
// darkened toward black by n/256, as the library's blenders do.
inline int QVTest_blend(int sprite, int target, int n) {
  auto mix = [n](int s, int t) { return t + (s - t) * n / 256; };
  return makecol(mix(getr(sprite), getr(target)), mix(getg(sprite), getg(target)), mix(getb(sprite), getb(target)));
}
inline int QVTest_darken(int pixel, int n) { return QVTest_blend(makecol(0, 0, 0), pixel, n); }

// Colours compared component by component, within a tolerance for blending.
inline testing::AssertionResult QVTest_near(int actual, int expected, int tolerance = 0) {
  const int a[3] = {getr(actual), getg(actual), getb(actual)};
  const int e[3] = {getr(expected), getg(expected), getb(expected)};
  for (int i = 0; i < 3; ++i) {
    if (a[i] - e[i] > tolerance || e[i] - a[i] > tolerance) {
      return testing::AssertionFailure() << "(" << a[0] << "," << a[1] << "," << a[2] << ") is not (" << e[0] << ","
                                         << e[1] << "," << e[2] << ")";
    }
  }
  return testing::AssertionSuccess();
}
