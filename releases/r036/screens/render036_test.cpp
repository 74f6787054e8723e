// Release 0.36's renderer on memory bitmaps: the well's rows over all 12
// columns with stripes only on Hotline's rows, the hold box and previews
// placed as for a 20-row well, and the panel's gimmick names.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "core/score.h"
#include "frontend/render/render.h"
#include "frontend/render/test_render_fixture.h"
#include "releases/r036/screens/skin036.h"

namespace {

// The literal 552 in the tests is the y of the well's bottom, so row r starts at 552 - (r + 1) *
// CELL and column c at WELL_X + c * CELL.
constexpr int CELL = 24;
constexpr int WELL_X = 40;

struct Render036 : QVRenderFixture {
  QVTestBitmap screenBitmap;

  static void SetUpTestSuite() {
    // No window is opened: the tests draw into memory bitmaps only. The colour depth has to be set
    // before the first create_bitmap, which uses the current one.
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
  }
  void SetUp() override { build(CELL, CELL); }
  // Runs again for each case of a looping test. Allegro's global screen has to be pointed at the
  // new bitmap every time, since the reset replaces the one it pointed at.
  void build(int w, int h) {
    QVRenderFixture::build(w, h, 800, 600);
    screenBitmap.reset(create_bitmap(800, 600));
    clear_to_color(screenBitmap.get(), QVTest_undrawn());
    screen = screenBitmap.get();
  }
  // The bitmap belongs to the fixture, so the global must not outlive it.
  void TearDown() override { screen = nullptr; }
  // Whether the screen rectangle (x, y, w, h) was restored from the
  // background and its outline just outside it was left alone.
  static bool restoredExactly(int x, int y, int w, int h) {
    // Four corners inside, then one pixel beyond each edge. For (64, 32, 64, 32) the corners lie
    // at x 64 and 127, y 32 and 63, and the outer samples at x 63 and 128, y 31 and 64.
    for (const auto& [px, py] : {std::pair{x, y}, {x + w - 1, y}, {x, y + h - 1}, {x + w - 1, y + h - 1}}) {
      if (getpixel(screen, px, py) != QVTest_backgroundAt(px, py)) return false;
    }
    for (const auto& [px, py] : {std::pair{x - 1, y}, {x + w, y}, {x, y - 1}, {x, y + h}}) {
      if (getpixel(screen, px, py) != QVTest_undrawn()) return false;
    }
    return true;
  }
};

TEST_F(Render036, RowsCoverAllTwelveColumnsAndOnlyHotlineRowsAreStriped) {
  const int white = makecol(255, 255, 255);
  struct Case {
    const char* what;
    int row;
    int column;
    uint8_t scoring;
    bool clearing;
    bool transparent;
    bool striped;
    int tile;  // under any stripes; -1: the background
  };
  const Case cases[] = {
      {"left of the walls, empty", 3, 0, QV_LSCO_QV, false, false, false, QVTest_blocksTile(0, 0)},
      {"right of the walls, empty", 3, 11, QV_LSCO_QV, false, false, false, QVTest_blocksTile(0, 0)},
      {"a row being cleared is not striped", 3, 5, QV_LSCO_QV, true, false, false, QVTest_blocksTile(0, 0)},
      {"a Hotline row is, outside the walls too", 4, 0, QV_LSCO_HOTLINE, false, false, true, QVTest_blocksTile(0, 0)},
      {"transparent Hotline row: tile and stripes", 9, 5, QV_LSCO_HOTLINE, false, true, true, QVTest_blocksTile(0, 0)},
      {"transparent empty cell: the background", 3, 5, QV_LSCO_QV, false, true, false, -1},
  };
  for (const Case& c : cases) {
    // Without a fresh back buffer the last case, which draws row 3, would find row 4 still holding
    // what the fourth case drew.
    SetUp();
    game.lineScoring = c.scoring;
    skin.transparentPF = c.transparent;
    if (c.clearing) {
      // Striping depends only on the row and the line scoring, so this state must leave the row
      // plain.
      game.state = QV_STATE_CLEARING;
      game.timer = 5;
      game.checkRows = 1u << c.row;
    }
    QVRender_drawWellRows036(&view, 1u << c.row);
    const int tile = c.tile >= 0 ? c.tile : QVTest_backgroundAt(WELL_X + c.column * CELL + 1, 552 - (c.row + 1) * CELL + 1);
    EXPECT_TRUE(QVTest_near(backCell(c.column, c.row), tile)) << c.what;
    // Stripes cover only part of a cell: the sample above must still show the tile while this one,
    // halfway along the cell, is white.
    EXPECT_EQ(backCell(c.column, c.row, 1, CELL / 2) == white, c.striped) << c.what;
    EXPECT_EQ(backCell(c.column, c.row + 1), QVTest_undrawn()) << c.what << ": a row not asked for";
  }
}

TEST_F(Render036, ColumnsOutsideTheWallsAreNotCopied) {
  // The high four bits, 3, choose the tile, hence blocksTile(3, 0) below.
  game.cells[2][0] = 0x35;  // only a damaged record holds a block there
  view.drawRows = 0;
  QVRender_drawWellRows036(&view, 1u << 2);
  view.copyRows = 1u << 2;
  QVRender_copyDirtyRows(&view);
  const int y = 552 - 3 * CELL + 1;
  EXPECT_EQ(backCell(0, 2), QVTest_blocksTile(3, 0));
  EXPECT_EQ(getpixel(screen, WELL_X + 1, y), QVTest_undrawn()) << "column 0 reached the screen";
  // Column 1 is the first inside the walls. It proves that the row was copied at all; a copy that
  // did nothing would pass the check above.
  EXPECT_EQ(getpixel(screen, WELL_X + CELL + 1, y), QVTest_blocksTile(0, 0));
}

TEST_F(Render036, HoldAndPreviewsStandAsForATwentyRowWell) {
  struct Case {
    uint8_t height;
    uint8_t nextPos;
  };
  // The places come from the well's bottom and the block size, never from its height, so 8 and 13
  // rows must give the rectangles of 20.
  for (const Case c : {Case{20, QV_NEXT_RIGHT}, Case{8, QV_NEXT_RIGHT}, Case{13, QV_NEXT_TOP}}) {
    SetUp();
    game.wellHeight = c.height;
    QVSkin_setWellShift036(&view);
    display.nextPos = c.nextPos;
    view.previewCount = 1;
    view.hidePreviews = 1;  // the areas restored, no piece over their corners
    view.copyRows = QV_REDRAW_PREVIEWS;
    QVRender_drawPreviews036(&view);
    // 552 - 19 * 24 - 64: the hold box of 16-pixel cells.
    EXPECT_TRUE(restoredExactly(WELL_X + CELL, 32, 64, 32)) << int{c.height};
    if (c.nextPos == QV_NEXT_RIGHT) {
      EXPECT_TRUE(restoredExactly(WELL_X + 12 * CELL, 552 - 20 * CELL, 4 * CELL, 2 * CELL)) << int{c.height};
    } else {
      EXPECT_TRUE(restoredExactly(WELL_X + 4 * CELL, 552 - 22 * CELL - 8, 8 * CELL, 2 * CELL)) << int{c.height};
    }
    // Drawing the previews uses up the request. QVRender_drawPanel036 tests the same bit for the
    // gimmick's name, so it has to draw the name first.
    EXPECT_EQ(view.copyRows & QV_REDRAW_PREVIEWS, 0u);
  }
}

TEST_F(Render036, HoldPiecesHaveSixteenPixelCellsWhateverTheSkin) {
  // Blocks of 20 pixels differ from the hold box's 16, so a mix-up of the two sizes would show.
  build(20, 20);
  game.holdPiece = QV_PIECE_O;
  view.copyRows = QV_REDRAW_PREVIEWS;
  QVRender_drawPreviews036(&view);
  // The box's bottom at 552 - 19 * 20; the O fills box columns 1 and 2 of
  // rows 2 and 3 in its entry orientation.
  const int left = WELL_X + 20, bottom = 552 - 19 * 20;
  const int color = QV_PIECE_COLORS[QV_PIECE_O] >> 4;
  // A held piece takes its tile two rows below the one a well cell of the same colour uses.
  const int piece = QVTest_blocksTile(color % 8, color / 8 % 2 + 2);
  // With left 60 and bottom 172 the O covers x 76 to 107 and y 108 to 139: its first and last
  // pixels, then one just to the right and one just below.
  EXPECT_EQ(getpixel(screen, left + 16, bottom - 64), piece);
  EXPECT_EQ(getpixel(screen, left + 47, bottom - 33), piece);
  EXPECT_NE(getpixel(screen, left + 48, bottom - 33), piece);
  EXPECT_NE(getpixel(screen, left + 47, bottom - 31), piece);
}

TEST_F(Render036, ThePanelNamesRelease036sGimmicks) {
  struct Case {
    uint8_t gimmick;
    const char* name;  // null: the strip stays blank
  };
  const Case cases[] = {{QV_GIMMICK_ITEMS, "Vs. w/Items"}, {QV_GIMMICK_BABOO, "Baboo!"},
                        {QV_GIMMICK_DRILL_ATTACK, nullptr}, {QV_GIMMICK_TIME, "180 seconds"}};
  for (const Case& c : cases) {
    SetUp();
    game.gimmick = c.gimmick;
    view.copyRows = QV_REDRAW_PREVIEWS;
    QVRender_drawPanel036(&view);
    const int x = WELL_X + 6 * CELL;
    bool drawn = false;
    // Any pixel in the text colour within the strip under the well counts as a name. The wording
    // is not compared; the table's names only tell whether one is expected.
    for (int px = x - 60; px < x + 60 && !drawn; ++px) {
      for (int py = 560; py < 568 && !drawn; ++py) drawn = getpixel(screen, px, py) == textColor;
    }
    EXPECT_EQ(drawn, c.name != nullptr) << int{c.gimmick};
  }
}

}  // namespace
