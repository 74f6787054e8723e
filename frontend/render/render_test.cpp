// The renderer's drawing into the back buffer and other memory bitmaps, on
// the library without a screen.
#include "frontend/render/render.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/message.h"
#include "frontend/render/render_parts.h"
#include "frontend/render/test_render_fixture.h"

namespace {

// Small enough that expected positions can be worked out by hand: the back buffer is 12 * 8 = 96
// by 20 * 8 = 160 pixels, and half a cell is still a whole 4 pixels.
constexpr int CELL = 8;

// Every test runs at both colour depths the game draws in.
struct RenderTest : QVRenderFixture, testing::WithParamInterface<int> {
  // The library must be installed before a bitmap is created. SYSTEM_NONE gives it no screen to
  // open, which is enough for memory bitmaps.
  static void SetUpTestSuite() { install_allegro(SYSTEM_NONE, &errno, atexit); }
  void SetUp() override {
    // The depth comes before build(), because create_bitmap and makecol both follow the current
    // depth. Tests with a table call SetUp() again to give a case fresh records and images.
    set_color_depth(GetParam());
    build(CELL, CELL, 800, 600);
  }
  // How far a blended pixel may be from the exact blend: the 16-bit
  // blenders work on 5 and 6 bits and on alpha in steps of 8.
  int blendTolerance() const { return GetParam() == 16 ? 8 : 2; }

  // The screen pixel of the well cell (column, row), where a transparent
  // well shows the background.
  int screenOfCell(int column, int row, int dx, int dy) const {
    // 40 and 552 are the fixture's wellX and wellBottom. Cell (5, 3) starts at x = 40 + 5 * 8 = 80
    // and y = 552 - 4 * 8 = 520, so its first pixel has the colour made from (80, 520 % 251 = 18).
    return QVTest_backgroundAt(40 + column * CELL + dx, 552 - (row + 1) * CELL + dy);
  }
};

// ---- Well rows ---------------------------------------------------------------

TEST_P(RenderTest, WellCellsTakeTheirTileStripesOrBackground) {
  // White and black are what build() puts in pfColor and pfBgColor, the two stripe colours. They
  // are made here, after SetUp(), so that they are values of the depth under test.
  const int white = makecol(255, 255, 255);
  const int black = makecol(0, 0, 0);
  struct Case {
    const char* name;
    uint8_t cell;
    int row;
    bool transparent, sheet, hide;
    uint8_t scoring;
    int clearTimer;  // > 0: the row is being cleared
    bool striped;
    int expected;  // colour of the tile under the stripes; -1 = the background
  };
  // A cell's high four bits are its colour, its low four the joins. 0x35 is therefore tile 3 of
  // the blocks image, where joins don't count, but column 5, row 3 of the sheet. Colour 9 wraps in
  // the 8-column blocks image to column 1, row 1.
  const Case cases[] = {
      {"block from the blocks image", 0x35, 3, false, false, false, QV_LSCO_QV, 0, false, QVTest_blocksTile(3, 0)},
      {"colour 9 is in the second tile row", 0x92, 3, false, false, false, QV_LSCO_QV, 0, false,
       QVTest_blocksTile(1, 1)},
      {"block from the connected sheet", 0x35, 3, false, true, false, QV_LSCO_QV, 0, false, QVTest_sheetTile(5, 3)},
      {"empty cell", 0, 3, false, true, false, QV_LSCO_QV, 0, false, QVTest_blocksTile(0, 0)},
      {"transparent empty cell", 0, 3, true, true, false, QV_LSCO_QV, 0, false, -1},
      {"hidden block", 0x35, 3, false, false, true, QV_LSCO_QV, 0, false, QVTest_blocksTile(0, 0)},
      {"hidden block, transparent", 0x35, 3, true, false, true, QV_LSCO_QV, 0, false, -1},
      {"Hotline row", 0, 4, false, false, false, QV_LSCO_HOTLINE, 0, true, QVTest_blocksTile(0, 0)},
      {"Hotline row 19", 0, 19, false, false, false, QV_LSCO_HOTLINE, 0, true, QVTest_blocksTile(0, 0)},
      {"Hotline row from the sheet's tile 0", 0, 9, false, true, false, QV_LSCO_HOTLINE, 0, true,
       QVTest_sheetTile(0, 0)},
      {"Hotline row, transparent", 0, 13, true, false, false, QV_LSCO_HOTLINE, 0, true, -1},
      {"hidden block in a Hotline row", 0x35, 16, false, false, true, QV_LSCO_HOTLINE, 0, true,
       QVTest_blocksTile(0, 0)},
      {"block in a Hotline row", 0x35, 16, false, false, false, QV_LSCO_HOTLINE, 0, false, QVTest_blocksTile(3, 0)},
      {"row 3 is no Hotline row", 0, 3, false, false, false, QV_LSCO_HOTLINE, 0, false, QVTest_blocksTile(0, 0)},
      {"Hotline rows only with Hotline scoring", 0, 4, false, false, false, QV_LSCO_GUIDELINE, 0, false,
       QVTest_blocksTile(0, 0)},
      {"row being cleared", 0, 3, false, false, false, QV_LSCO_QV, 5, true, QVTest_blocksTile(0, 0)},
      {"clear delay over", 0, 3, false, false, false, QV_LSCO_QV, -1, false, QVTest_blocksTile(0, 0)},
  };
  for (const Case& c : cases) {
    // Rebuilds everything, so that the sheet, the flags and the cell set by one case can't reach
    // the next.
    SetUp();
    if (c.sheet) useSheet();
    skin.transparentPF = c.transparent;
    view.hideBlocks = c.hide;
    game.lineScoring = c.scoring;
    // A clearTimer of -1 is stored as timer 0 with the row still in checkRows and the state still
    // clearing. That shows the stripes depend on the timer too, while 0 in the table leaves the
    // game falling.
    if (c.clearTimer != 0) {
      game.state = QV_STATE_CLEARING;
      game.timer = static_cast<int8_t>(c.clearTimer > 0 ? c.clearTimer : 0);
      game.checkRows = 1u << c.row;
    }
    game.cells[c.row][5] = c.cell;
    QVRender_drawWellRows(&view, 1u << c.row);
    const int middle = CELL / 2;
    for (int dy = 0; dy < CELL; ++dy) {
      for (int dx : {0, 2, CELL - 1}) {
        int expected = c.expected < 0 ? screenOfCell(5, c.row, dx, dy) : c.expected;
        if (c.striped && (dy == middle - 1 || dy == middle)) expected = white;
        if (c.striped && dy == middle + 1) expected = black;
        EXPECT_TRUE(QVTest_near(backCell(5, c.row, dx, dy), expected)) << c.name << " at " << dx << "," << dy;
      }
    }
  }
}

TEST_P(RenderTest, OnlyTheMaskedRowsBetweenTheWallsAreDrawn) {
  game.cells[2][1] = 0x35;
  // Bit 23 lies above the 20 rows of the back buffer and has to be ignored. Row 19 is empty but
  // still counts as drawn, since an empty cell gets a tile that differs from the undrawn colour.
  QVRender_drawWellRows(&view, (1u << 2) | (1u << 19) | (1u << 23));
  for (int row = 0; row < 20; ++row) {
    const bool drawn = row == 2 || row == 19;
    EXPECT_EQ(backCell(1, row) == QVTest_undrawn(), !drawn) << "row " << row;
    // The fixture's walls are at columns 0 and 11, so the drawn columns are 1 to 10 and the two
    // beside them keep the undrawn colour.
    EXPECT_EQ(backCell(0, row), QVTest_undrawn()) << "left of the well, row " << row;
    EXPECT_EQ(backCell(11, row), QVTest_undrawn()) << "right of the well, row " << row;
  }
  EXPECT_EQ(backCell(1, 2), QVTest_blocksTile(3, 0));
}

// ---- One piece ---------------------------------------------------------------

struct DrawPieceTest : RenderTest {
  QVTestBitmap dest;
  void SetUp() override {
    // The base set-up goes first because it selects the colour depth in which dest is created.
    // dest is exactly the 4 x 4 piece box, and pieces are drawn with their bottom at y = 4 * CELL.
    RenderTest::SetUp();
    dest.reset(create_bitmap(4 * CELL, 4 * CELL));
    clear_to_color(dest.get(), QVTest_undrawn());
  }
  // The pixel inside box cell (column, row), row 0 at the bottom.
  int boxCell(int column, int row, int size = CELL) const {
    // Samples the middle of the cell: box cell (1, 3) at size 8 is pixel (12, 4).
    return getpixel(dest.get(), column * size + size / 2, 4 * CELL - (row + 1) * size + size / 2);
  }
};

TEST_P(DrawPieceTest, ModesChooseTileRowsSourceAndInk) {
  // The T's top block (box column 1, row 3) is cell 0x64: colour 6, joined
  // downward.
  struct Case {
    const char* name;
    int mode;
    uint8_t style;
    bool sheet;
    int blockRows;
    int expected;
    bool blended;
  };
  const int undrawn = QVTest_undrawn();
  // Mode 0x60 or 0x30 gives the colour and the cell keeps its joins: 0x30 with joins 4 is sheet
  // tile (4, 3). Mode 0 is the shadow in the view's style. A negative mode darkens by mode + 256,
  // so -132 means 124 and -256 means 0. Shadows use tile rows 4 and 5 of the blocks image, or rows
  // 2 and 3 when it has only 4.
  const Case cases[] = {
      {"piece rows of the blocks image", 0x60, QV_SHADOW_COLOR, false, 6, QVTest_blocksTile(6, 2), false},
      {"new colour keeps the joins", 0x30, QV_SHADOW_COLOR, true, 6, QVTest_sheetTile(4, 3), false},
      {"colour shadow: shadow rows, solid", 0, QV_SHADOW_COLOR, false, 6, QVTest_blocksTile(6, 4), false},
      {"shadow never from the sheet", 0, QV_SHADOW_COLOR, true, 6, QVTest_blocksTile(6, 4), false},
      {"4 tile rows: shadow from piece rows", 0, QV_SHADOW_COLOR, false, 4, QVTest_blocksTile(6, 2), false},
      {"monochrome shadow: colour 0", 0, QV_SHADOW_MONOCHROME, false, 6, QVTest_blocksTile(0, 4), false},
      {"faint shadow at 128", 0, QV_SHADOW_FAINT, false, 6, QVTest_blend(QVTest_blocksTile(6, 4), undrawn, 128), true},
      {"fainter shadow at 64", 0, QV_SHADOW_FAINTER, false, 6, QVTest_blend(QVTest_blocksTile(6, 4), undrawn, 64),
       true},
      {"lit by 124", -132, QV_SHADOW_COLOR, false, 6, QVTest_darken(QVTest_blocksTile(6, 2), 124), true},
      {"lit from the sheet", -132, QV_SHADOW_FAINTER, true, 6, QVTest_darken(QVTest_sheetTile(4, 6), 124), true},
      {"lit by 0 is undarkened", -256, QV_SHADOW_COLOR, false, 6, QVTest_blocksTile(6, 2), false},
  };
  for (const Case& c : cases) {
    SetUp();
    // Has to follow SetUp(), which puts back an image of 6 tile rows.
    setBlockRows(c.blockRows);
    if (c.sheet) useSheet();
    view.shadowStyle = c.style;
    const uint32_t rows = QVRender_drawPiece(&view, dest.get(), QV_PIECE_T, 0, 4 * CELL, 0, c.mode, CELL, CELL);
    // The return value is a mask of box rows: 0xC is rows 2 and 3, the two the T fills.
    EXPECT_EQ(rows, 0xCu) << c.name;
    EXPECT_TRUE(QVTest_near(boxCell(1, 3), c.expected, c.blended ? blendTolerance() : 0)) << c.name;
    for (int column = 0; column < 4; ++column) {
      for (int row = 0; row < 4; ++row) {
        // The T's shape: columns 0 to 2 of row 2, and column 1 of row 3. The other box cells must
        // keep the undrawn colour.
        const bool block = row == 2 ? column < 3 : row == 3 && column == 1;
        EXPECT_EQ(boxCell(column, row) != undrawn, block) << c.name << " box cell " << column << "," << row;
      }
    }
  }
}

TEST_P(DrawPieceTest, ScaledCellsAndTheEntryOrientation) {
  // Half-size cells: the blocks land on a 4-pixel grid.
  QVRender_drawPiece(&view, dest.get(), QV_PIECE_T, 0, 4 * CELL, 0, 0x60, CELL / 2, CELL / 2);
  // At size 4 the top block, box cell (1, 3), covers x 4 to 7 and y 16 to 19. Pixel (5, 17) is
  // inside it and (5, 15) just above it.
  EXPECT_EQ(getpixel(dest.get(), 4 + 1, 4 * CELL - 16 + 1), QVTest_blocksTile(6, 2));
  EXPECT_EQ(getpixel(dest.get(), 4 + 1, 4 * CELL - 16 - 1), QVTest_undrawn());
  // Orientation 4 is what the block query gives for the piece as it enters.
  clear_to_color(dest.get(), QVTest_undrawn());
  QVBlocks entry{};
  // With column and row 0 the query answers in box coordinates, so its rows can be compared
  // directly with the mask drawPiece returns.
  QVGame_getPieceBlocks(&entry, &game, QV_PIECE_L, 0, 0, 4);
  uint32_t expectedRows = 0;
  for (const QVBlock& b : entry) expectedRows |= 1u << b.row;
  EXPECT_EQ(QVRender_drawPiece(&view, dest.get(), QV_PIECE_L, 0, 4 * CELL, 4, 0x30, CELL, CELL), expectedRows);
  for (const QVBlock& b : entry) EXPECT_EQ(boxCell(b.column, b.row), QVTest_blocksTile(3, 2));
}

TEST_P(DrawPieceTest, WhatHoldsNoPieceOrNoTileDrawsNothing) {
  for (int piece : {-1, 0xFE, 0x0A, 300}) {
    QVRender_drawPiece(&view, dest.get(), piece, 0, 4 * CELL, 0, 0x60, CELL, CELL);
    for (int row = 0; row < 4; ++row) EXPECT_EQ(boxCell(1, row), QVTest_undrawn()) << piece;
  }
  EXPECT_EQ(QVRender_drawPiece(&view, dest.get(), -1, 0, 4 * CELL, 0, 0x60, CELL, CELL), 0u);
  // A skin's blocks image with only the well rows has no piece tiles to
  // read; one smaller than a tile has none at all.
  for (int rows : {2, 0}) {
    // reset() frees the image that skin.blocks still points to, so the pointer is replaced before
    // the next draw. The sizes are 64 x 16, two tile rows, and 3 x 3, less than one 8-pixel tile.
    blocks.reset(create_bitmap(rows ? 8 * CELL : 3, rows ? rows * CELL : 3));
    clear_to_color(blocks.get(), makecol(1, 2, 3));
    skin.blocks = blocks.get();
    for (uint8_t style : {QV_SHADOW_COLOR, QV_SHADOW_FAINT}) {
      view.shadowStyle = style;
      for (int mode : {0x60, 0, -132}) QVRender_drawPiece(&view, dest.get(), QV_PIECE_T, 0, 4 * CELL, 0, mode, CELL, CELL);
    }
    // One check after all the styles and modes is enough: dest isn't cleared in between, so a
    // block drawn by one of them would still show.
    EXPECT_EQ(boxCell(1, 3), QVTest_undrawn()) << rows;
  }
}

// Blocks partly or wholly outside the target, at the cell size or scaled,
// from the sheet or the blocks image, are cut at its edges and clip
// rectangle, and nothing interrupts the game to say so.
TEST_P(DrawPieceTest, BlocksOutsideTheTargetAreClippedSilently) {
  struct Case {
    const char* name;
    bool sheet;
    int size;
    int x, y;
    int clipBottom;  // last row of the clip rectangle; -1 = the whole target
  };
  constexpr int TALL = 700;
  const Case cases[] = {
      {"scaled sheet blocks low on a tall target", true, CELL / 2, 0, TALL, -1},
      {"scaled sheet blocks across the bottom edge", true, CELL / 2, 0, TALL + 10, -1},
      {"scaled sheet blocks below the target", true, CELL / 2, 0, TALL + 900, -1},
      {"scaled sheet blocks across the right edge", true, CELL / 2, 4 * CELL - 6, 200, -1},
      {"scaled sheet blocks left of and above the target", true, CELL / 2, -6, 10, -1},
      {"sheet blocks across the bottom edge", true, CELL, 0, TALL + 20, -1},
      {"blocks image across the bottom edge", false, CELL, 0, TALL + 20, -1},
      {"scaled sheet blocks across the clip rectangle", true, CELL / 2, 0, 320, 305},
  };
  // Collects messages for the whole test; the last check expects none.
  QVMessageCapture capture;
  QVTestBitmap tall(create_bitmap(4 * CELL, TALL));
  QVTestBitmap expected(create_bitmap(4 * CELL, TALL));
  for (const Case& c : cases) {
    SetUp();
    if (c.sheet) useSheet();
    for (BITMAP* b : {tall.get(), expected.get()}) {
      // Both bitmaps serve all cases, so the clip rectangle is set anew each time, back to the
      // whole bitmap for -1. As the expected picture has the same clip, rectfill cuts its blocks
      // just where the renderer should.
      set_clip_rect(b, 0, 0, b->w - 1, c.clipBottom < 0 ? b->h - 1 : c.clipBottom);
      clear_to_color(b, QVTest_undrawn());
    }
    QVBlocks placed{};
    QVGame_getPieceBlocks(&placed, &game, QV_PIECE_T, 0, 0, 0);
    for (const QVBlock& b : placed) {
      const int v = 0x60 | (b.cell & 0x0F);
      const int color = c.sheet ? QVTest_sheetTile(v & 0x0F, 6) : QVTest_blocksTile(6, 2);
      const int px = c.x + b.column * c.size;
      const int py = c.y - (b.row + 1) * c.size;
      rectfill(expected.get(), px, py, px + c.size - 1, py + c.size - 1, color);
    }
    QVRender_drawPiece(&view, tall.get(), QV_PIECE_T, c.x, c.y, 0, 0x60, c.size, c.size);
    // Compares the whole target, so a stray pixel far from the piece fails the case as well as a
    // missing one.
    int differing = 0;
    for (int y = 0; y < TALL; ++y) {
      for (int x = 0; x < 4 * CELL; ++x) differing += getpixel(tall.get(), x, y) != getpixel(expected.get(), x, y);
    }
    EXPECT_EQ(differing, 0) << c.name;
  }
  EXPECT_EQ(capture.messages, std::vector<std::string>{});
}

// ---- The piece in the well ---------------------------------------------------

TEST_P(RenderTest, PieceRowsMarkWhatItCovers) {
  // The O fills box rows 2 and 3 in columns 1 and 2.
  game.queue[0] = QV_PIECE_O;
  struct Case {
    int32_t row;
    uint32_t marked;
  };
  // At row 5 the O covers rows 7 and 8, which is 0x180; any fraction adds the row above, 0x380. At
  // -3 only box row 3 is in the well, as row 0. At 17 only bit 19 is marked although the O reaches
  // row 20, while 17.5 marks bits 19 and 20.
  const Case cases[] = {
      {QVRow_toFixed(5), 0x180},           {QVRow_toFixed(5) + 0x8000, 0x380},  {QVRow_toFixed(-3), 0x1},
      {QVRow_toFixed(-2) + 1, 0x7},        {QVRow_toFixed(17), 0x80000},      {QVRow_toFixed(17) + 0x8000, 0x180000},
      {QVRow_toFixed(18), 0},              {INT32_MAX, 0},                      {INT32_MIN, 0},
      {QVRow_toFixed(-40), 0},
      // A mask shifted by 32 places or more is empty, not a shift past the word.
      {QVRow_toFixed(31), 0},              {QVRow_toFixed(32), 0},              {QVRow_toFixed(32) + 0x8000, 0},
      {QVRow_toFixed(-31), 0},             {QVRow_toFixed(-32), 0},             {QVRow_toFixed(-33) + 0x8000, 0},
  };
  for (const Case& c : cases) {
    view.drawRows = 0;
    // Starts with a flag that is no well row, to show that marking rows adds to copyRows and
    // doesn't replace it.
    view.copyRows = QV_REDRAW_SCORE;
    QVRender_drawPieceAtRow(&view, 3, c.row, 0, 0x40);
    EXPECT_EQ(static_cast<uint32_t>(view.drawRows), c.marked) << std::hex << c.row;
    EXPECT_EQ(view.copyRows, c.marked | QV_REDRAW_SCORE) << std::hex << c.row;
  }
}

TEST_P(RenderTest, SmoothRowsDrawBetweenCells) {
  game.queue[0] = QV_PIECE_O;
  // Row 5.5: the box's bottom at 20 * 8 - 44 = 116, its row 2 from 92 to 99.
  QVRender_drawPieceAtRow(&view, 3, QVRow_toFixed(5) + 0x8000, 0, 0x40);
  EXPECT_EQ(getpixel(back.get(), 4 * CELL, 92), QVTest_blocksTile(4, 2));
  // Box row 3 covers y 84 to 91, so y 83 is the first bare line above the piece, as 100 is the
  // first below it.
  EXPECT_EQ(getpixel(back.get(), 4 * CELL, 91 - CELL), QVTest_undrawn());
  EXPECT_EQ(getpixel(back.get(), 4 * CELL, 91), QVTest_blocksTile(4, 2));  // row 3 of the box
  EXPECT_EQ(getpixel(back.get(), 4 * CELL, 100), QVTest_undrawn());
}

TEST_P(RenderTest, FallingPieceFadesWhileItsLockDelayRuns) {
  game.queue[0] = QV_PIECE_O;
  game.x = 3;
  game.y = QVRow_toFixed(5);
  const int tile = QVTest_blocksTile(4, 2);
  struct Case {
    const char* name;
    uint32_t state;
    int timer;
    uint8_t lockDelay;
    int darkening;
  };
  // The darkening grows as the timer runs down from the lock delay and stays within 0 to 255, even
  // when the timer is above the delay or far below 0.
  const Case cases[] = {
      {"falling", QV_STATE_FALLING, 0, 30, 0},
      {"just landed", QV_STATE_LANDED, 30, 30, 0},
      {"about to lock", QV_STATE_LANDED, 0, 30, 124},
      {"never locks by itself", QV_STATE_LANDED, 127, 127, 0},
      {"timer past the delay", QV_STATE_LANDED, 127, 0, 0},
      {"timer far below 0", QV_STATE_LANDED, -128, 0, 255},
  };
  for (const Case& c : cases) {
    clear_to_color(back.get(), QVTest_undrawn());
    game.state = c.state;
    game.timer = static_cast<int8_t>(c.timer);
    game.lockDelay = c.lockDelay;
    QVRender_drawFallingPiece(&view);
    // With x = 3 and y = 5 the O covers columns 4 and 5, rows 7 and 8; two opposite corners are
    // sampled.
    EXPECT_TRUE(QVTest_near(backCell(4, 7), QVTest_darken(tile, c.darkening), blendTolerance())) << c.name;
    EXPECT_TRUE(QVTest_near(backCell(5, 8), QVTest_darken(tile, c.darkening), blendTolerance())) << c.name;
  }
}

TEST_P(RenderTest, ShadowAtTheLandingRow) {
  game.queue[0] = QV_PIECE_O;
  game.x = 3;
  // The landing row is that of the box, whose two lowest rows are empty here, so -2 puts the O on
  // well rows 0 and 1. They take the solid shadow tile of colour 4 and are marked as 0x3.
  game.landingRow = -2;
  view.drawRows = 0;
  QVRender_drawShadow(&view);
  EXPECT_EQ(backCell(4, 0), QVTest_blocksTile(4, 4));
  EXPECT_EQ(backCell(4, 1), QVTest_blocksTile(4, 4));
  EXPECT_EQ(view.drawRows, 0x3);
}

TEST_P(RenderTest, DropTrailsFillEveryRowPassedInOnePass) {
  game.queue[0] = QV_PIECE_O;
  game.x = 3;
  struct Case {
    const char* name;
    int from, to;
    bool trails, smooth;
    int32_t fraction;
    uint32_t marked;
  };
  const Case cases[] = {
      {"hard drop", 18, 2, true, false, 0, 0xFFFF0},  // rows 4..19 (box rows 2, 3)
      {"no trails", 18, 2, false, false, 0, 0x30},
      {"moving up", 2, 6, true, false, 0, 0x3E0},   // drawn at 3..6: rows 5..9
      {"whole rows without smooth gravity", 5, 5, true, false, 0x8000, 0x180},
      {"fraction with smooth gravity", 5, 5, true, true, 0x8000, 0x380},
  };
  for (const Case& c : cases) {
    clear_to_color(back.get(), QVTest_undrawn());
    view.dropTrails = c.trails;
    view.smoothGravity = c.smooth;
    view.drawRows = 0;
    view.trailY = QVRow_toFixed(c.from);
    game.y = QVRow_toFixed(c.to) + c.fraction;
    QVRender_drawFallingPiece(&view);
    EXPECT_EQ(static_cast<uint32_t>(view.drawRows), c.marked) << c.name;
    // The trail's next start is the place just drawn: the exact y with smooth gravity, the whole
    // row without. At 5.5 without it, trailY becomes row 5.
    EXPECT_EQ(view.trailY, view.smoothGravity ? game.y : QVRow_toFixed(c.to)) << c.name;
    for (int row = 0; row < 20; ++row) {
      // Half a row up, the piece leaves the lower half of row 9 marked but bare.
      const bool covered = (c.marked >> row & 1) != 0 && !(c.smooth && row == 9);
      // Samples the fourth line of the cell. At row 5.5 the O covers y 84 to 99, so the sample of
      // row 9, y 83, is bare, while that of row 7, y 99, is the piece's last line.
      EXPECT_EQ(backCell(4, row, 1, CELL / 2 - 1) == QVTest_blocksTile(4, 2), covered) << c.name << " row " << row;
    }
  }
}

TEST_P(RenderTest, TrailFromADamagedStartEnds) {
  game.queue[0] = QV_PIECE_O;
  view.dropTrails = 1;
  view.smoothGravity = 1;
  // The distance between the two ends doesn't fit in an int32_t. The call has to return all the
  // same, with the trail caught up to the piece.
  view.trailY = INT32_MIN;
  game.y = INT32_MAX;
  QVRender_drawFallingPiece(&view);
  EXPECT_EQ(view.trailY, INT32_MAX);
}

// ---- Panel values and per-game set-up ----------------------------------------

TEST_P(RenderTest, PiecesPerMinuteOverTheLockHistory) {
  struct Case {
    const char* name;
    uint8_t count;
    uint32_t newest, oldest;
    int expected;
  };
  // The rate counts the gaps between locks at 3600 frames a minute: 10 locks are 9 gaps, and 9 *
  // 3600 / 1800 = 18. Where there is no gap or no positive time the answer is -1.
  const Case cases[] = {
      {"10 locks over 1800 frames", 10, 5000, 3200, 18},
      {"2 locks a second apart", 2, 160, 100, 60},
      {"one lock", 1, 5000, 0, -1},
      {"no time between", 3, 100, 100, -1},
      {"newest before oldest", 3, 100, 200, -1},
      {"damaged count reads the 10 kept", 200, 5000, 3200, 18},
  };
  for (const Case& c : cases) {
    view.lockTimes.fill(0);
    view.lockCount = c.count;
    view.lockTimes[0] = c.newest;
    // The newest lock is at index 0 and the oldest at count - 1, limited to the last slot of the
    // history: a count of 200 uses index 9. With one lock both share slot 0.
    view.lockTimes[std::min<int>(c.count, QV_LOCK_HISTORY) - 1] = c.oldest;
    EXPECT_EQ(QVRender_piecesPerMinute(&view), c.expected) << c.name;
  }
}

TEST_P(RenderTest, PrepareGameLimitsTheTopLayoutToThreePreviews) {
  struct Case {
    uint8_t nextPos, previewCount, expected;
  };
  const Case cases[] = {{QV_NEXT_TOP, 5, 3}, {QV_NEXT_TOP, 2, 2}, {QV_NEXT_RIGHT, 5, 5}, {QV_NEXT_RIGHT_TAPER, 8, 8}};
  for (const Case& c : cases) {
    skin.nextPos = c.nextPos;
    // Differs from the 40 that build() gives both fields, so wellX can only be 123 if prepareGame
    // copies it from the skin.
    skin.baseX = 123;
    view.previewCount = c.previewCount;
    display.echo1 = 3;
    display.echo2 = 4;
    QVRender_prepareGame(&view);
    EXPECT_EQ(view.previewCount, c.expected);
    EXPECT_EQ(display.wellX, 123);
    EXPECT_EQ(display.echo1 + display.echo2, 0);
  }
}

// Each suite needs its own instantiation, derived or not; the tests then run once at 16 and once
// at 32 bits.
INSTANTIATE_TEST_SUITE_P(Depth, RenderTest, testing::Values(16, 32), QVTest_depthName);
INSTANTIATE_TEST_SUITE_P(Depth, DrawPieceTest, testing::Values(16, 32), QVTest_depthName);

}  // namespace
